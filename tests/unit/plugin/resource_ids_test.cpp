// resource_ids_test.cpp: src/resource.h as a reader meets it: the ranges its top comment
// gives do not overlap, and every id lies in the range of the group it stands in.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Range {
    long first, last;
    std::string group;  // "dialogs", "controls of the Settings dialog", ...
};

TEST(ResourceIds, RangesAreDisjointAndHoldTheirGroupsIds) {
    std::ifstream in(TOLVEN_SOURCE_DIR "/src/resource.h");
    ASSERT_TRUE(in);
    std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // The top comment: "grouped in ranges: 1-99 dialogs, 100-129 controls of ..., 130-139 icons."
    std::smatch list;
    ASSERT_TRUE(std::regex_search(header, list, std::regex(R"(grouped in ranges:([^.]*)\.)")));
    std::string text = list[1];
    std::vector<Range> ranges;
    const std::regex item(R"((\d+)-(\d+) ([^,]+))");
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it) {
        std::string group = std::regex_replace((*it)[3].str(), std::regex(R"(\s+)"), " ");
        ranges.push_back({std::stol((*it)[1]), std::stol((*it)[2]), group});
    }
    ASSERT_FALSE(ranges.empty());
    for (size_t i = 0; i < ranges.size(); ++i)
        for (size_t j = i + 1; j < ranges.size(); ++j)
            EXPECT_TRUE(ranges[i].last < ranges[j].first || ranges[j].last < ranges[i].first)
                << ranges[i].group << " and " << ranges[j].group << " overlap";

    // Each "/* Group. */" heading and the ids defined under it.
    std::string group;
    int ids = 0;
    std::istringstream lines(header);
    const std::regex heading(R"(^/\* ([^.]+)\. \*/$)");
    const std::regex define(R"(^#define (k\w+ID) (\d+)$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, heading)) {
            group = m[1];  // "Icons" heads the group that the top comment calls "icons"
            group[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(group[0])));
        } else if (std::regex_match(line, m, define)) {
            ++ids;
            long id = std::stol(m[2]);
            bool inside = false;
            for (const Range& r : ranges)
                if (r.first <= id && id <= r.last) {
                    inside = true;
                    EXPECT_EQ(r.group, group) << m[1] << " " << id;
                }
            EXPECT_TRUE(inside) << m[1] << " " << id << " lies in no range";
        }
    }
    EXPECT_GT(ids, 0);
}

}  // namespace
