// ini_test.cpp: every case of tests/scenarios/ini_cases.txt against Wine's profile services, the
// real GetPrivateProfileStringA, GetPrivateProfileIntA and WritePrivateProfileStringA. A case
// marked wine-differs is expected to fail here (known_gap.h): it passes and prints its reason
// while it fails, and one that passes after all is an error, so that a stale mark does not linger.
#include <windows.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "../scenarios/ini_cases.h"
#include "known_gap.h"
#include "source_paths.h"

namespace ini_scenarios {
// A failing case is named by its line and title, not dumped as bytes.
inline void PrintTo(const Case& c, std::ostream* os) {
    *os << "line " << c.line << ": " << c.name;
}
}  // namespace ini_scenarios

namespace {

std::vector<ini_scenarios::Case> LoadIniCases(std::string* error = nullptr) {
    std::vector<ini_scenarios::Case> cases;
    std::string why;
    ini_scenarios::LoadCases(wine_test::SourcePath("tests/scenarios/ini_cases.txt"), cases, why);
    if (error) *error = why;
    return cases;
}

TEST(IniCasesFile, Loads) {
    std::string error;
    EXPECT_FALSE(LoadIniCases(&error).empty());
    EXPECT_EQ(error, "");
}

// A fresh file in the prefix's temporary directory for each case.
std::string CaseFile(int line) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "tolven-ini-case-" + std::to_string(line) + ".ini";
}

class WineIniCaseTest : public ::testing::TestWithParam<ini_scenarios::Case> {};

TEST_P(WineIniCaseTest, BehavesAsTheTableSays) {
    const ini_scenarios::Case& c = GetParam();
    SCOPED_TRACE("ini_cases.txt line " + std::to_string(c.line) + ": " + c.name);
    std::string failure = ini_scenarios::RunCase(c, CaseFile(c.line));
    if (c.wineDiffers.empty())
        EXPECT_EQ(failure, "");
    else
        wine_test::ExpectKnownGap("wine-differs: " + c.wineDiffers, failure);
}

// The mark holds only while the gap does: a marked check that passes fails the test.
TEST(KnownGap, PassesWhileTheGapStandsAndFailsOnceItIsGone) {
    wine_test::ExpectKnownGap("a gap", "answers 0");
    EXPECT_NONFATAL_FAILURE(wine_test::ExpectKnownGap("a gap", ""), "known gap (a gap) is gone");
}

INSTANTIATE_TEST_SUITE_P(Table, WineIniCaseTest, ::testing::ValuesIn(LoadIniCases()),
                         [](const ::testing::TestParamInfo<ini_scenarios::Case>& info) {
                             return "line" + std::to_string(info.param.line);
                         });

}  // namespace
