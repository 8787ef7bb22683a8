// config_test.cpp: preparing a speller instance from the settings file, and writing the
// instance's settings back; the scripted engine's log shows the operations and their values.
#include <sys/stat.h>

#include "scenarios/speller_config_cases.h"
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

class ConfigCases : public ConfigTest, public ::testing::WithParamInterface<config_cases::Case> {};

TEST_P(ConfigCases, GiveTheCasesCallsAndFiles) {
    config_cases::Run(GetParam(), root, [this](SpellerHandle hvs, bool reportMissing) {
        config_cases::Outcome outcome;
        outcome.ready = ConfigSpellChecker(hvs, reportMissing ? 1 : 0) != 0;
        for (const auto& box : presenter.MessageBoxes())
            outcome.reported = outcome.reported ? "more than one message" : box.text;
        return outcome;
    });
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigCases, ::testing::ValuesIn(config_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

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

// A write-back that fails is reported once per session (per plug-in start), naming the file
// and the reason; the check itself goes on.
TEST_F(ConfigTest, FailedWriteBackIsReportedOncePerSession) {
    WriteIni("[Config]\r\nSpell Options=5\r\n");
    chmod(IniOnDisk().c_str(), 0444);
    WriteBack(7, 10, 64);
    WriteBack(7, 10, 64);
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    EXPECT_EQ(presenter.MessageBoxes()[0].caption, "Settings Not Saved");
    EXPECT_NE(presenter.MessageBoxes()[0].text.find(gszIniFilePath), std::string::npos);
    EXPECT_NE(presenter.MessageBoxes()[0].text.find("Access is denied."), std::string::npos);
    EXPECT_EQ(Stored("Spell Options"), "5");

    SetPluginDirectories("C:\\Mail\\Plugins");  // the plug-in started again
    WriteBack(7, 10, 64);
    EXPECT_EQ(presenter.MessageBoxes().size(), 2u);
    chmod(IniOnDisk().c_str(), 0644);
    WriteBack(7, 10, 64);
    EXPECT_EQ(presenter.MessageBoxes().size(), 2u);
    EXPECT_EQ(Stored("Spell Options"), "7");
}

// A settings file that is a link to a file not there yet (a setup that keeps the settings
// elsewhere): the write goes to the link's target, and the link stays. A link into a folder
// that does not exist cannot be written, which is reported, and the link stays as well.
TEST_F(ConfigTest, WriteBackThroughADanglingLinkWritesItsTarget) {
    fs::create_directories(root / "kept");
    fs::create_symlink("../kept/tolven.ini", IniOnDisk());
    WriteBack(7, 10, 64);
    EXPECT_TRUE(fs::is_symlink(IniOnDisk()));
    EXPECT_NE(ReadFile(root / "kept" / "tolven.ini").value_or("").find("Spell Options=7"),
              std::string::npos);
    EXPECT_TRUE(presenter.MessageBoxes().empty());

    fs::remove(IniOnDisk());
    fs::create_symlink(root / "gone" / "tolven.ini", IniOnDisk());
    WriteBack(7, 10, 64);
    EXPECT_TRUE(fs::is_symlink(IniOnDisk()));
    EXPECT_FALSE(fs::exists(root / "gone"));
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    EXPECT_NE(presenter.MessageBoxes()[0].text.find("The system cannot find the path specified."),
              std::string::npos);
}

}  // namespace
