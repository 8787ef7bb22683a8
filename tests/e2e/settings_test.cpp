// settings_test.cpp: `tolven settings` in a real terminal: the plug-in's Settings dialog shows
// the default paths on a first run with where each is on this machine, OK stores what the
// fields hold, Cancel stores nothing, the Options dialog's numbers take digits only.
#include "tmux_session.h"
#include "workspace.h"

namespace e2e {
namespace {

// Drives the settings dialogs by keystrokes in a tmux pane and checks the screen text, the exit
// code and the stored TOLVEN32.INI. Each terminal test waits for the text that shows a dialog or
// field is ready before sending the keys meant for it, since keys are sent without waiting for the
// program to react. The file is read only after WaitForExit, when the program has finished
// writing.
class SettingsTest : public Workspace {
  protected:
    std::unique_ptr<TmuxSession> Settings(std::map<std::string, std::string> env = {}) const {
        std::map<std::string, std::string> all = Env();
        // Entries given by the test replace those of the same name from Env().
        for (const auto& [name, value] : env) all[name] = value;
        return std::make_unique<TmuxSession>(std::vector<std::string>{TolvenProgram(), "settings"},
                                             all);
    }
};

TEST_F(SettingsTest, OkStoresBothPaths) {
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("== Spell Check Settings ==")) << t->lastScreen;
    ASSERT_TRUE(t->WaitFor("[C:\\custom.vtc]")) << t->lastScreen;
    // Looks at the snapshot that satisfied the last WaitFor, without waiting again.
    EXPECT_NE(t->lastScreen.find("[C:\\PLUGINS\\AMERICAN.VTD]"), std::string::npos);
    t->Keys({"Enter"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    std::string ini = Read(DataDir() / "TOLVEN32.INI");
    EXPECT_NE(ini.find("StandardDictPath=C:\\PLUGINS\\AMERICAN.VTD"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CustomDictPath=C:\\custom.vtc"), std::string::npos) << ini;
}

TEST_F(SettingsTest, EachPathShowsItsPlaceOnThisMachine) {
    auto t = Settings({{"XDG_DATA_HOME", (root_ / "home" / ".local" / "share").string()}});
    ASSERT_TRUE(
        t->WaitFor("C:\\PLUGINS\\AMERICAN.VTD = ~/.local/share/tolven/plugins/AMERICAN.VTD"))
        << t->lastScreen;
    // WaitFor searches the whole log from its start, so the order in which the two lines were
    // drawn does not matter.
    ASSERT_TRUE(t->WaitFor("C:\\custom.vtc = ~/.local/share/tolven/custom.vtc")) << t->lastScreen;
    t->Keys({"Escape"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
}

TEST_F(SettingsTest, AnEditedPathStoredWithOkIsUsedByTheNextCheck) {
    std::filesystem::path words = Write("mine/words.txt", "Zorblax\n");
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("<u> [C:\\custom.vtc]")) << t->lastScreen;
    t->Keys({"u"});
    ASSERT_TRUE(t->WaitFor("Custom Dictionary C:\\custom.vtc")) << t->lastScreen;
    // Empties the field first; otherwise the typed path would be added to C:\custom.vtc.
    t->Keys({"C-u"});
    t->Type(words.string());
    t->Keys({"Enter"});
    ASSERT_TRUE(t->WaitFor("[" + words.string() + "]")) << t->lastScreen;
    // The first Enter ended the edit of the field; this one is the dialog's OK.
    t->Keys({"Enter"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_NE(Read(DataDir() / "TOLVEN32.INI").find("CustomDictPath=" + words.string()),
              std::string::npos);
    // This is a new process, so it can learn the path only from what was stored. Its input is the
    // one word that words.txt holds.
    EXPECT_EQ(Tolven({"list"}, "Zorblax\n").status, 0);
}

TEST_F(SettingsTest, CancelAfterEditingStoresNothing) {
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("<u> [C:\\custom.vtc]")) << t->lastScreen;
    t->Keys({"u", "C-u"});
    t->Type("/somewhere/else.txt");
    t->Keys({"Enter"});
    // Seeing the new path in brackets proves the edit was accepted, so Escape cancels the dialog
    // and not the open field.
    ASSERT_TRUE(t->WaitFor("[/somewhere/else.txt]")) << t->lastScreen;
    t->Keys({"Escape"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    // No file at all is expected, not merely an unchanged one: Cancel must not write even the
    // defaults.
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "TOLVEN32.INI"));
}

TEST_F(SettingsTest, TheSuggestionsLimitTakesDigitsOnly) {
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("<o> Options...")) << t->lastScreen;
    t->Keys({"o"});
    ASSERT_TRUE(t->WaitFor("== Spelling Options ==")) << t->lastScreen;
    ASSERT_TRUE(t->WaitFor("<l> [")) << t->lastScreen;
    t->Keys({"l", "C-u"});
    t->Type("a");
    ASSERT_TRUE(t->WaitFor("(digits only)")) << t->lastScreen;
    t->Type("7");
    t->Keys({"Enter"});
    // Exactly [7] shows both that the letter was dropped and that the old number was cleared.
    ASSERT_TRUE(t->WaitFor("<l> [7]")) << t->lastScreen;
    // The log keeps everything drawn so far, and the first dialog already showed "Custom
    // Dictionary". Searching from this length, taken before Escape, accepts only a redraw.
    size_t seen = t->Output().size();
    t->Keys({"Escape"});
    ASSERT_TRUE(t->WaitFor("Custom Dictionary", 30, seen)) << t->lastScreen;
    // The first Escape left the Options dialog; this one closes Settings.
    t->Keys({"Escape"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
}

TEST_F(SettingsTest, BrowseNamesTheFileTypesOnce) {
    auto t = Settings();
    ASSERT_TRUE(t->WaitFor("<b> Browse...")) << t->lastScreen;
    t->Keys({"b"});
    ASSERT_TRUE(t->WaitFor("File name (Enter alone or Esc cancels): ")) << t->lastScreen;
    std::string screen = t->Output();
    size_t first = screen.find("Files of type:");
    EXPECT_NE(first, std::string::npos) << screen;
    // Starts one past the first match, so any hit is a second copy. If there was no first match,
    // npos + 1 wraps to 0 and this search finds nothing either, leaving only the check above to
    // fail.
    EXPECT_EQ(screen.find("Files of type:", first + 1), std::string::npos) << screen;
    size_t seen = screen.size();
    t->Keys({"Escape"});
    ASSERT_TRUE(t->WaitFor("Custom Dictionary", 30, seen)) << t->lastScreen;
    t->Keys({"Escape"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
}

TEST_F(SettingsTest, WithoutATerminalItRefuses) {
    // Runs without a TmuxSession, so the program has no terminal to draw on and must say so on
    // standard error.
    ProcessResult r = Tolven({"settings"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("terminal"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace e2e
