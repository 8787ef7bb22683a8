// vtdc_context_test.cpp: `vtdc --context`, the counts of words and word pairs stored in an
// English dictionary as the build stores them: the dictionary's own words kept, the line it
// prints, and a counts file that is missing or of another shape told, with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dictionary.h"
#include "vtdc_fixture.h"

namespace {

class VtdcContext : public vtdc_test::VtdcTest {};

TEST_F(VtdcContext, StoresTheCountsOfTheDictionarysWords) {
    Write("words.txt", "the\nwill\nreceive\nParis\nin\n");
    Write("counts.txt",
          "500\t\n40\tthe\n6\twill\n3\treceive\n4\tparis\n9\tin\n7\tzorp\n"
          "3\twill receive\n2\treceive the\n4\tin paris\n5\tthe zorp\n");
    const vtdc_test::VtdcRun r = Vtdc(
        {"--list", File("words.txt"), "--context", File("counts.txt"), "--out", File("X.VTD")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("X.VTD: counts of 5 words and 3 pairs (", 0), 0u) << r.out;
    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(File("X.VTD").c_str()));
    const vspell::ContextCounts* counts = dict.Context();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->TotalWords(), 500u);
    EXPECT_EQ(counts->PairCount("in", "Paris"), 4u);
    EXPECT_EQ(counts->WordCount("zorp"), 0u);
    EXPECT_EQ(counts->PairCount("the", "zorp"), 0u);
}

TEST_F(VtdcContext, AMissingOrMalformedCountsFileIsToldAndWritesNothing) {
    Write("words.txt", "the\n");
    Write("bad.txt", "the 40\n");
    struct Case {
        const char* counts;
        const char* told;
    } cases[] = {{"missing.txt", "cannot read"}, {"bad.txt", "is no file of counts"}};
    for (const Case& c : cases) {
        const vtdc_test::VtdcRun r = Vtdc(
            {"--list", File("words.txt"), "--context", File(c.counts), "--out", File("X.VTD")});
        EXPECT_EQ(r.status, 1) << c.counts;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(File("X.VTD"))) << c.counts;
    }
}

}  // namespace
