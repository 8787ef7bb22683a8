// vtd_builder_test.cpp: the writer's limits: a trie whose subtrees outgrow the 16-bit skips
// (their ends go to the far-skip table) reads back whole, and words beyond the pool's size
// give no file at all.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "dictionary.h"
#include "engine_fixture.h"
#include "vtd_format.h"

namespace {

// `count` distinct lower-case words of `length` letters after `prefix`, in byte order.
std::vector<std::string> Words(const std::string& prefix, size_t count, size_t length) {
    std::vector<std::string> out;
    for (size_t n = 0; n < count; ++n) {
        std::string w(length, 'a');
        for (size_t k = length, v = n; k-- > 0; v /= 26) w[k] = static_cast<char>('a' + v % 26);
        out.push_back(prefix + w);
    }
    return out;
}

TEST(VtdBuilder, SubtreesPastTheShortSkipsReadBackWhole) {
    // Under "q" alone some 73,000 nodes: the root's and q's ends do not fit 16 bits.
    std::vector<std::string> words = Words("q", 70000, 4);
    words.push_back("zebra");
    std::vector<vspell::BuildEntry> entries;
    for (const auto& w : words) entries.push_back({w, 1});
    const std::vector<unsigned char> bytes = vspell::BuildVtd(entries);
    ASSERT_FALSE(bytes.empty());
    vspell::vtd::Header h;
    std::memcpy(&h, bytes.data(), sizeof h);
    EXPECT_GE(h.farSkips, 2u);

    engine_test::ScratchDir dir;
    const std::string path = dir.File("FAR.VTD");
    engine_test::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(path.c_str()));
    std::vector<std::string> spelled;
    std::string prefix;
    std::function<void(uint32_t)> walk = [&](uint32_t node) {
        for (uint32_t child = node + 1; child < dict.SubtreeEnd(node);
             child = dict.SubtreeEnd(child)) {
            prefix.push_back(dict.Label(child));
            if (dict.Terminal(child)) spelled.push_back(prefix);
            walk(child);
            prefix.pop_back();
        }
    };
    walk(0);
    EXPECT_EQ(spelled, words);
    EXPECT_TRUE(dict.Find("zebra").found);
    EXPECT_TRUE(dict.Find(words[12345]).found);
}

TEST(VtdBuilder, WordsBeyondThePoolGiveNoFile) {
    // The pool's pad byte, 63-letter words and one shorter word fill it to the last byte.
    const size_t room = vspell::vtd::kMaxPool - 1;
    std::vector<vspell::BuildEntry> entries;
    for (const auto& w : Words(std::string(59, 'w'), room / 63, 4)) entries.push_back({w, 2});
    entries.push_back({std::string(room % 63, 'x'), 2});
    EXPECT_FALSE(vspell::BuildVtd(entries).empty());
    entries.push_back({"a", 0});  // one byte more
    EXPECT_TRUE(vspell::BuildVtd(entries).empty());
}

}  // namespace
