// vtdc_hunspell_test.cpp: `vtdc --hunspell`, the program run as the build runs it: a Hunspell
// dictionary compiled into a language's .VTD, the one line it prints, and what it does with a
// missing or malformed dictionary and a command line that mixes it with word lists.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary.h"
#include "vtdc_fixture.h"

namespace {

namespace fs = std::filesystem;

class VtdcHunspell : public vtdc_test::VtdcTest {};

TEST_F(VtdcHunspell, CompilesTheStemsAndRulesAndSaysWhatWentIn) {
    // "Œuvre" is Windows-1252's 0x8C; "mĳn" holds a letter the code page lacks.
    Write("fr_FR.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
    Write("fr_FR.dic", "4\nmaison/S\n\xC5\x92uvre\nm\xC4\xB3n/S\nchat/S\n");
    const vtdc_test::VtdcRun r = Vtdc({"--hunspell", File("fr_FR"), "--out", File("FR.VTD")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string head =
        "FR.VTD (fr_FR): 3 stems, 1 left out outside Windows-1252, 2 flag "
        "sets, 0.0 MB (";
    EXPECT_TRUE(r.out.starts_with(head)) << r.out;
    EXPECT_TRUE(r.out.ends_with(" bytes)\n")) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(r.out.substr(head.size(), r.out.size() - head.size() - 8),
              std::to_string(fs::file_size(File("FR.VTD"))));

    vspell::Dictionary dict;
    ASSERT_TRUE(dict.Open(File("FR.VTD").c_str()));
    EXPECT_EQ(dict.Language(), "fr_FR");
    EXPECT_EQ(dict.WordCount(), 3u);
    EXPECT_TRUE(dict.Find("maison").found);
    EXPECT_TRUE(dict.Find("\x8Cuvre").found);
    ASSERT_EQ(dict.Rules().suffixes.size(), 1u);
    EXPECT_EQ(dict.Rules().suffixes[0].add, "s");
}

TEST_F(VtdcHunspell, AMissingOrMalformedDictionaryIsToldAndWritesNothing) {
    Write("bad.aff", "SFX A Y 2\nSFX A 0 s .\n");
    Write("bad.dic", "1\nx\n");
    Write("nodic.aff", "SET UTF-8\n");
    struct Case {
        std::string source;
        std::string error;
    };
    const Case cases[] = {
        {File("missing"), "vtdc: " + File("missing.aff") + ": cannot be read\n"},
        {File("nodic"), "vtdc: " + File("nodic.dic") + ": cannot be read\n"},
        {File("bad"),
         "vtdc: " + File("bad.aff") + ":1: SFX announces 2 lines, and the file ends after 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Write("KEPT.VTD", "the dictionary of an earlier build");
        const vtdc_test::VtdcRun r = Vtdc({"--hunspell", c.source, "--out", File("KEPT.VTD")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.error);
        EXPECT_EQ(Read("KEPT.VTD"), "the dictionary of an earlier build");
        EXPECT_FALSE(fs::exists(File("KEPT.VTD.tmp")));
    }
}

TEST_F(VtdcHunspell, TakesNoWordListsBesideIt) {
    Write("x.aff", "");
    Write("x.dic", "1\nx\n");
    Write("words.txt", "word\n");
    for (const char* list : {"--list", "--scowl", "--suggest-only", "--exclude", "--context"}) {
        SCOPED_TRACE(list);
        const vtdc_test::VtdcRun r =
            Vtdc({"--hunspell", File("x"), list, File("words.txt"), "--out", File("X.VTD")});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("vtdc --hunspell DIC --out FILE"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(File("X.VTD")));
    }
}

}  // namespace
