// language_test.cpp: each language's table of cases (tests/scenarios/language_cases.h) under
// Wine, through VSPELL32.dll's operations on the .VTD file that the build made from the same
// Debian dictionary and put beside the engine (the file of the table of dictionaries' row that
// names it; a row whose file was not built is skipped).
#include <windows.h>
#include <vspell.h>

#include <shipped_dictionaries.h>

#include <cstring>
#include <string>
#include <vector>

#include "../scenarios/language_cases.h"
#include "plugin_fixture.h"

namespace language_scenarios {
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.dictionary;
}
}  // namespace language_scenarios

namespace {

using language_scenarios::LanguageCase;

// The file of the shipped dictionary that goes by `name` ("de_DE" -> "GERMAN.VTD"), or "".
std::string ShippedFile(const char* name) {
    for (const tolven::ShippedDictionary& d : tolven::kShippedDictionaries)
        for (const char* const* alias = d.aliases; *alias; ++alias)
            if (strcmp(*alias, name) == 0) return d.file;
    return "";
}

class WineLanguageTest : public ::testing::TestWithParam<LanguageCase> {
  protected:
    void SetUp() override {
        const std::string file = ShippedFile(GetParam().dictionary);
        ASSERT_FALSE(file.empty())
            << "no row of the table of dictionaries names " << GetParam().dictionary;
        const std::string path = wine_test::ProgramDir() + file;
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << file << " was not built (" << GetParam().package
                         << " is not installed)";
        hvs = VSInit();
        ASSERT_NE(hvs, nullptr);
        ASSERT_NE(VSOpenStandard(hvs, path.c_str(), 1), 0) << path << ": " << GetLastError();
    }
    void TearDown() override {
        if (hvs != nullptr) VSShutdown(hvs);
    }

    // The engine as the table's checks drive it.
    language_scenarios::LanguageSpeller Driven() {
        return {[this](const std::string& w) { return VSIsWordCorrect(hvs, w.c_str()) == 1; },
                [this](const std::string& w) {
                    char buffer[4096] = {};
                    short n = VSGetSuggestions(hvs, w.c_str(), buffer, sizeof(buffer));
                    std::vector<std::string> list;
                    for (const char* p = buffer; n-- > 0 && *p; p += strlen(p) + 1)
                        list.push_back(p);
                    return list;
                },
                [this](unsigned short options) { VSEnableSpellOptions(hvs, options); }};
    }

    SpellerHandle hvs = nullptr;
};

TEST_P(WineLanguageTest, AcceptsFlagsAndSuggestsAsTheTableSays) {
    language_scenarios::CheckTheTable(GetParam(), Driven());
}

TEST_P(WineLanguageTest, OptionsApplyToTheLanguagesWords) {
    language_scenarios::CheckTheOptions(GetParam(), Driven());
}

INSTANTIATE_TEST_SUITE_P(Debian, WineLanguageTest,
                         ::testing::ValuesIn(language_scenarios::kLanguageCases),
                         [](const auto& info) { return std::string(info.param.dictionary); });

}  // namespace
