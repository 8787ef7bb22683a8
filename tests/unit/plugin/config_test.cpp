// config_test.cpp: preparing a speller instance from the settings file, and writing the
// instance's settings back; the scripted engine's log shows the operations and their values.
#include "settings_fixture.h"

namespace {

using tolven_test::SettingsTest;
namespace fs = std::filesystem;
using Words = std::vector<std::string>;

class ConfigTest : public SettingsTest {
protected:
    int Configure(int failOnError) {
        SpellerHandle hvs = VSInit();
        scripted::ClearLog();
        int result = ConfigSpellChecker(hvs, failOnError);
        log = scripted::Log();
        VSShutdown(hvs);
        return result;
    }
    void WriteBack(unsigned short options, unsigned short limit, unsigned short cache) {
        SpellerHandle hvs = VSInit();
        scripted::SetInstanceSettings(hvs, options, limit, cache);
        WriteBackSpellCheckerSettings(hvs);
        VSShutdown(hvs);
    }
    std::vector<std::string> log;
};

TEST_F(ConfigTest, NoSettingsFileUsesTheDefaultsAndTheEnginesOwnValues) {
    EXPECT_EQ(Configure(1), 1);
    EXPECT_EQ(log, (Words{"VSOpenStandard C:\\MAIL\\PLUGINS\\AMERICAN.VTD 1",
                          "VSOpenCustom C:\\MAIL\\custom.vtc 1", "VSGetSpellOptions",
                          "VSEnableSpellOptions 7", "VSGetSuggestionsLimit",
                          "VSSetSuggestionsLimit 10", "VSGetCacheSize", "VSSetCacheSize 64",
                          "VSClearCounts"}));
    EXPECT_EQ(ReadFile(root / "Mail" / "custom.vtc"), "") << "created empty";
    EXPECT_TRUE(presenter.MessageBoxes().empty());
}

TEST_F(ConfigTest, BareNameIsTriedWhenTheStoredPathFails) {
    WriteIni("[Config]\r\nStandardDictPath=D:\\Gone\\X.VTD\r\n");
    scripted::CurrentScript().openStandardResults = {0, 1};
    EXPECT_EQ(Configure(1), 1);
    EXPECT_EQ(Words(log.begin(), log.begin() + 2),
              (Words{"VSOpenStandard D:\\Gone\\X.VTD 1", "VSOpenStandard AMERICAN.VTD 1"}));
    EXPECT_TRUE(presenter.MessageBoxes().empty());
}

TEST_F(ConfigTest, BothAttemptsFailingIsReportedWithTheFirstPath) {
    scripted::CurrentScript().openStandardResults = {0, 0};
    HWND owner = CreateWindowExA(0, "RICHEDIT", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);
    SetActiveWindow(owner);
    EXPECT_EQ(Configure(1), 0);
    SetActiveWindow(nullptr);
    DestroyWindow(owner);
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    const auto& box = presenter.MessageBoxes()[0];
    EXPECT_EQ(box.text, "C:\\MAIL\\PLUGINS\\AMERICAN.VTD");
    EXPECT_EQ(box.caption, "Dictionary Not Found");
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(log, (Words{"VSOpenStandard C:\\MAIL\\PLUGINS\\AMERICAN.VTD 1",
                          "VSOpenStandard AMERICAN.VTD 1"}));
    EXPECT_FALSE(fs::exists(root / "Mail" / "custom.vtc"));
}

TEST_F(ConfigTest, BothAttemptsFailingWithoutReportingGoesOn) {
    scripted::CurrentScript().openStandardResults = {0, 0};
    EXPECT_EQ(Configure(0), 1);
    EXPECT_TRUE(presenter.MessageBoxes().empty());
    EXPECT_TRUE(fs::exists(root / "Mail" / "custom.vtc"));
    EXPECT_EQ(log.back(), "VSClearCounts");
}

TEST_F(ConfigTest, PresentEmptyPathIsUsedAsItStands) {
    WriteIni("[Config]\r\nStandardDictPath=\r\n");
    EXPECT_EQ(Configure(1), 1);
    EXPECT_EQ(log[0], "VSOpenStandard  1");
}

TEST_F(ConfigTest, StoredPathsAreCutTo258Characters) {
    std::string longPath = "C:\\" + std::string(297, 'p');
    WriteIni("[Config]\r\nStandardDictPath=" + longPath + "\r\nCustomDictPath=" + longPath +
             "\r\n");
    EXPECT_EQ(Configure(1), 1);
    EXPECT_EQ(log[0], "VSOpenStandard " + longPath.substr(0, 258) + " 1");
    EXPECT_EQ(log[1], "VSOpenCustom " + longPath.substr(0, 258) + " 1");
}

struct NumberCase {
    const char* stored;  // the text of the three numeric keys
    Words calls;         // the setter calls that follow
};

class NumberTable : public ConfigTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTable, OnlyTheLow16BitsReachTheEngine) {
    std::string v = GetParam().stored;
    WriteIni("[Config]\r\nSpell Options=" + v + "\r\nSuggestions Limit=" + v + "\r\nCache Size=" +
             v + "\r\n");
    EXPECT_EQ(Configure(1), 1);
    Words setters;
    for (const auto& line : log)
        if (line.rfind("VSEnable", 0) == 0 || line.rfind("VSSet", 0) == 0)
            setters.push_back(line);
    EXPECT_EQ(setters, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTable,
    ::testing::Values(
        NumberCase{"65537", {"VSEnableSpellOptions 1", "VSSetSuggestionsLimit 1", "VSSetCacheSize 1"}},
        NumberCase{"65536", {"VSEnableSpellOptions 0"}},
        NumberCase{"0", {"VSEnableSpellOptions 0"}},
        NumberCase{"-1", {"VSEnableSpellOptions 65535", "VSSetSuggestionsLimit 65535",
                          "VSSetCacheSize 65535"}},
        NumberCase{"abc", {"VSEnableSpellOptions 0"}},
        NumberCase{"12abc", {"VSEnableSpellOptions 12", "VSSetSuggestionsLimit 12", "VSSetCacheSize 12"}},
        NumberCase{"99999999999999999999", {"VSEnableSpellOptions 65535", "VSSetSuggestionsLimit 65535",
                                            "VSSetCacheSize 65535"}},
        NumberCase{"", {"VSEnableSpellOptions 7", "VSSetSuggestionsLimit 10", "VSSetCacheSize 64"}}));

TEST_F(ConfigTest, StoredCacheSizeNeverChangesTheLimit) {
    WriteIni("[Config]\r\nCache Size=500\r\n");
    EXPECT_EQ(Configure(1), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "VSSetSuggestionsLimit 10"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "VSSetCacheSize 500"), log.end());
}

TEST_F(ConfigTest, ExistingCustomDictionaryKeepsItsContents) {
    std::ofstream(root / "Mail" / "custom.vtc", std::ios::binary) << "tolven\r\nvelmora\n";
    EXPECT_EQ(Configure(1), 1);
    EXPECT_EQ(ReadFile(root / "Mail" / "custom.vtc"), "tolven\r\nvelmora\n");
}

TEST_F(ConfigTest, UnwritableCustomDictionaryIsNotReported) {
    WriteIni("[Config]\r\nCustomDictPath=C:\\No\\Such\\Dir\\custom.vtc\r\n");
    EXPECT_EQ(Configure(1), 1);
    EXPECT_EQ(log[1], "VSOpenCustom C:\\No\\Such\\Dir\\custom.vtc 1");
    EXPECT_TRUE(presenter.MessageBoxes().empty());
}

TEST_F(ConfigTest, WriteBackOfZerosWritesOnlyTheOptions) {
    WriteIni("[Config]\r\nSuggestions Limit=9\r\n");
    WriteBack(0, 0, 0);
    EXPECT_EQ(Stored("Spell Options"), "0");
    EXPECT_EQ(Stored("Suggestions Limit"), "9");
    EXPECT_EQ(Stored("Cache Size"), std::nullopt);
}

TEST_F(ConfigTest, WriteBackWritesUnsignedDecimals) {
    WriteBack(65535, 1, 65535);
    EXPECT_EQ(Stored("Spell Options"), "65535");
    EXPECT_EQ(Stored("Suggestions Limit"), "1");
    EXPECT_EQ(Stored("Cache Size"), "65535");
    EXPECT_EQ(Stored("StandardDictPath"), std::nullopt) << "paths are never written here";
}

TEST_F(ConfigTest, WhatOneInstanceEndsWithTheNextStartsWith) {
    WriteBack(0x0123, 25, 300);
    EXPECT_EQ(Configure(1), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "VSEnableSpellOptions 291"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "VSSetSuggestionsLimit 25"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "VSSetCacheSize 300"), log.end());
}

}  // namespace
