// config_test.cpp: the plug-in's configuration of a speller instance (ConfigSpellChecker and
// WriteBackSpellCheckerSettings of TOLVEN32) against the real VSPELL32 and the real
// AMERICAN.VTD, on a temporary drive C: laid out like the mail client's.
#include <tolven.h>

#include <filesystem>

#include "engine_plugin_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine_test::ReadBytes;
using engine_test::ScratchDir;
using engine_test::WriteBytes;

// Each test has its own drive C: in a scratch directory, with the dictionary in Eudora\Plugins and
// the INI file and custom.vtc one level up in Eudora. A test changes those files before it calls
// ConfigSpellChecker, which reads them.
class PluginConfig : public ::testing::Test {
  protected:
    void SetUp() override {
        american = engine_test::AmericanVtd();
        // The skip leaves SetUp here, but TearDown still runs. hvs is then null and installed
        // empty, which is why TearDown tests the handle first.
        if (american.empty()) GTEST_SKIP() << "no AMERICAN.VTD in this build (no SCOWL lists)";
        fs::create_directories(dir.File("Eudora/Plugins"));
        // A copy, so that tests can remove, rename or damage the dictionary without touching the
        // one in the build.
        fs::copy_file(american, dir.File("Eudora/Plugins/American.vtd"));
        winapi::SetDriveRoot('C', dir.File(""));
        SetPluginDirectories("C:\\Eudora\\Plugins\\");
        installed.emplace(presenter);
        hvs = VSInit();
    }
    // The speller is closed first, while its drive and presenter are still in place. The drive
    // mapping is global to the process and must be reset for the next test.
    void TearDown() override {
        if (hvs) VSShutdown(hvs);
        installed.reset();
        winapi::test_hooks::ResetDriveRoots();
    }
    void WriteIni(const std::string& text) { WriteBytes(dir.File("Eudora/TOLVEN32.INI"), text); }

    ScratchDir dir;
    std::string american;
    SpellerHandle hvs = nullptr;
    ui::ScriptedPresenter presenter;
    std::optional<ui::ScopedPresenter> installed;
};

TEST_F(PluginConfig, WithoutSettingsTheEngineDefaultsHold) {
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 1);
    EXPECT_EQ(VSGetSpellOptions(hvs), VS_OPTIONS_DEFAULT);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), VS_DEFAULT_SUGGESTIONS_LIMIT);
    EXPECT_EQ(VSGetCacheSize(hvs), VS_DEFAULT_CACHE_SIZE);
    EXPECT_EQ(VSIsWordCorrect(hvs, "receive"), 1);
    EXPECT_EQ(VSIsWordCorrect(hvs, "recieve"), 0);
    EXPECT_TRUE(fs::exists(dir.File("Eudora/custom.vtc")));  // created empty
    EXPECT_EQ(ReadBytes(dir.File("Eudora/custom.vtc")), "");
    EXPECT_TRUE(presenter.MessageBoxes().empty());
}

TEST_F(PluginConfig, StoredSettingsReachTheEngine) {
    // 65537 is 0x10001, and only its low 16 bits reach the engine, so the options read back as 1.
    WriteIni("[Config]\r\nSpell Options=65537\r\nSuggestions Limit=5\r\nCache Size=300\r\n");
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 1);
    EXPECT_EQ(VSGetSpellOptions(hvs), 1);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), 5);
    EXPECT_EQ(VSGetCacheSize(hvs), 300);
    char buffer[512];
    EXPECT_LE(VSGetSuggestions(hvs, "recieve", buffer, sizeof buffer), 5);
}

TEST_F(PluginConfig, ZeroOrOutOfRangeNumbersLeaveTheEngineValues) {
    // 65536 is one more than 16 bits can hold. Cut down like the options it would become a cache
    // size of 0; instead the number is passed over and the default stays.
    WriteIni("[Config]\r\nSuggestions Limit=0\r\nCache Size=65536\r\n");
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 1);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), VS_DEFAULT_SUGGESTIONS_LIMIT);
    EXPECT_EQ(VSGetCacheSize(hvs), VS_DEFAULT_CACHE_SIZE);
}

TEST_F(PluginConfig, TheCustomDictionaryIsReadAndKept) {
    // One line ends with CR LF and the other with LF alone. Both must be read, and the later Add
    // must append its own line without rewriting these bytes.
    const std::string words = "Tolven\r\nVelmora\n";
    WriteBytes(dir.File("Eudora/custom.vtc"), words);
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 1);
    EXPECT_EQ(VSIsWordCorrect(hvs, "Tolven"), 1);
    EXPECT_EQ(VSIsWordCorrect(hvs, "VELMORA"), 1);
    EXPECT_NE(VSAddWord(hvs, "Zorbly"), 0);
    EXPECT_EQ(ReadBytes(dir.File("Eudora/custom.vtc")), words + "Zorbly\r\n");
}

TEST_F(PluginConfig, AMissingDictionaryIsReportedByItsPath) {
    fs::remove(dir.File("Eudora/Plugins/American.vtd"));
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 0);
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    EXPECT_EQ(presenter.MessageBoxes()[0].caption, "Dictionary Not Found");
    // The path is reported in capitals, although the folders and the file were created in mixed
    // case.
    EXPECT_EQ(presenter.MessageBoxes()[0].text, "C:\\EUDORA\\PLUGINS\\AMERICAN.VTD");
}

TEST_F(PluginConfig, ACorruptDictionaryIsReportedAsDamagedByItsPath) {
    std::string bytes = ReadBytes(american);
    // A byte of the words, which opening reads and checks (the parts that suggestions and the
    // counts read are checked when first read).
    bytes[bytes.size() / 5] ^= 1;
    WriteBytes(dir.File("Eudora/Plugins/American.vtd"), bytes);
    EXPECT_EQ(ConfigSpellChecker(hvs, 1), 0);
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    EXPECT_EQ(presenter.MessageBoxes()[0].caption, "Dictionary Damaged");
    EXPECT_EQ(presenter.MessageBoxes()[0].text, "C:\\EUDORA\\PLUGINS\\AMERICAN.VTD");
    EXPECT_EQ(presenter.MessageBoxes()[0].style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(ConfigSpellChecker(hvs, 0), 1);  // the Options button's way: silent
    EXPECT_EQ(presenter.MessageBoxes().size(), 1u);
}

TEST_F(PluginConfig, AStoredDictionaryPathIsUsed) {
    fs::create_directories(dir.File("Dict"));
    // The default place is now empty, so success can come only from the stored path. Its case
    // differs from the names on disk, which must not matter.
    fs::rename(dir.File("Eudora/Plugins/American.vtd"), dir.File("Dict/MY.VTD"));
    WriteIni("[Config]\r\nStandardDictPath=C:\\DICT\\my.vtd\r\n");
    EXPECT_EQ(ConfigSpellChecker(hvs, 1), 1);
    EXPECT_EQ(VSIsWordCorrect(hvs, "the"), 1);
}

TEST_F(PluginConfig, SettingsWrittenBackComeBackInTheNextInstance) {
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 1);
    VSEnableSpellOptions(hvs, VS_OPT_IGNORE_CAPS | VS_OPT_SUGGEST_TYPING);
    VSSetSuggestionsLimit(hvs, 4);
    VSSetCacheSize(hvs, 999);
    // The settings are read from the instance, so they must be written before it is shut down. The
    // new handle goes into hvs so that TearDown closes it.
    WriteBackSpellCheckerSettings(hvs);
    VSShutdown(hvs);
    hvs = VSInit();
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 1);
    EXPECT_EQ(VSGetSpellOptions(hvs), VS_OPT_IGNORE_CAPS | VS_OPT_SUGGEST_TYPING);
    EXPECT_EQ(VSGetSuggestionsLimit(hvs), 4);
    EXPECT_EQ(VSGetCacheSize(hvs), 999);
}

TEST_F(PluginConfig, TheOptionsDialogChangesWhatIsWrittenBack) {
    ASSERT_EQ(ConfigSpellChecker(hvs, 1), 1);
    presenter.OnDialog(kOptionsDialogID).Check(kOptionIgnoreCaseID, true).Press(IDOK);
    VSPopupOptions(hvs);
    WriteBackSpellCheckerSettings(hvs);
    char value[32];
    // Reads the INI file directly instead of asking the engine. A missing key gives an empty
    // string, which atoi turns into 0, and the comparison fails.
    GetPrivateProfileStringA("Config", "Spell Options", "", value, sizeof value, gszIniFilePath);
    EXPECT_EQ(std::atoi(value), VS_OPTIONS_DEFAULT | VS_OPT_IGNORE_CASE);
}

}  // namespace
