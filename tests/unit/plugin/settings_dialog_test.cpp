// settings_dialog_test.cpp: the Settings and About dialogs, driven by the scripted presenter
// over the plug-in's own compiled templates and the real profile services.
#include <resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "settings_fixture.h"

namespace {

using tolven_test::SettingsTest;
namespace fs = std::filesystem;

// These tests drive the Settings dialog through the plug-in's configuration call and judge it from
// the presenter's records, the keys read back from the settings file, and the scripted engine's
// log. A test first queues its input with Settings(), which adds one script per call, along with
// any answers for message boxes or file choices. Open() then runs the dialog to its end, so
// whatever it needs must be queued beforehand, and a test that opens twice queues two scripts.
// Records are numbered in order of opening, so an About box comes after the Settings dialog that
// opened it.
class SettingsDialogTest : public SettingsTest {
  protected:
    // The dictionary file matters to tests that press OK on the default path: if it did not exist,
    // OK would stop to ask about a missing dictionary. The stream is a temporary, so the file is
    // closed before the test body runs.
    void SetUp() override {
        SettingsTest::SetUp();
        DllEntryPoint(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr);
        // The default main dictionary exists, as an installed plug-in has it.
        std::ofstream(root / "Mail" / "Plugins" / "AMERICAN.VTD") << "dictionary";
    }
    ui::DialogScript& Settings() { return presenter.OnDialog("Spell Check Settings"); }
    void Open() { EXPECT_EQ(ems_plugin_config(nullptr, nullptr), 0); }
    // A function that returns a reference cannot use ASSERT, so a missing record is reported by
    // EXPECT_GT and then stopped by at(), which throws instead of reading past the end.
    const ui::DialogRecord& Record(size_t i = 0) {
        EXPECT_GT(presenter.Dialogs().size(), i);
        return presenter.Dialogs().at(i);
    }
    // Gives the text as it was when the dialog opened, before any scripted typing; what was typed
    // is checked through Stored().
    std::string Shown(int id, size_t i = 0) { return Record(i).shown.Control(id)->text; }
};

TEST_F(SettingsDialogTest, NoSettingsFileShowsTheDefaultPaths) {
    Settings().Escape();
    Open();
    // The directories come back in upper case although the fixture passes C:\Mail\Plugins, so the
    // expected text must be upper case too.
    EXPECT_EQ(Shown(kStandardDictEditID), "C:\\MAIL\\PLUGINS\\AMERICAN.VTD");
    EXPECT_EQ(Shown(kCustomDictEditID), "C:\\MAIL\\custom.vtc");
    EXPECT_EQ(Record().result, 0);
    EXPECT_FALSE(fs::exists(IniOnDisk()));
}

TEST_F(SettingsDialogTest, OkWithoutChangeWritesBothKeys) {
    Settings().Press(IDOK);
    Open();
    // The result is 1 when OK has stored the settings and 0 when the dialog was cancelled.
    EXPECT_EQ(Record().result, 1);
    EXPECT_EQ(Stored("StandardDictPath"), "C:\\MAIL\\PLUGINS\\AMERICAN.VTD");
    EXPECT_EQ(Stored("CustomDictPath"), "C:\\MAIL\\custom.vtc");
}

TEST_F(SettingsDialogTest, EnterIsOk) {
    Settings().Type(kCustomDictEditID, "C:\\Mail\\mine.vtc").Enter();
    Open();
    EXPECT_EQ(Record().result, 1);
    EXPECT_EQ(Stored("CustomDictPath"), "C:\\Mail\\mine.vtc");
}

TEST_F(SettingsDialogTest, EmptiedFieldIsStoredEmptyAndShownEmptyNextTime) {
    // Two scripts for two openings: the first stores the emptied field, the second only looks at
    // what is shown and leaves.
    Settings().Type(kStandardDictEditID, "").Press(IDOK);
    Settings().Escape();
    Open();
    Open();
    // Stored() tells an empty value from an absent key, which would be nullopt. The key must exist
    // and be empty, since an absent key brings the default path back.
    EXPECT_EQ(Stored("StandardDictPath"), "");
    EXPECT_EQ(Shown(kStandardDictEditID, 1), "");
    EXPECT_EQ(Shown(kCustomDictEditID, 1), "C:\\MAIL\\custom.vtc");
}

TEST_F(SettingsDialogTest, CancelAfterEditingLeavesTheFileAsItWas) {
    const std::string before = "; my settings\r\n[Config]\r\nStandardDictPath=C:\\A.VTD\r\n";
    WriteIni(before);
    // The unary plus turns each lambda into a plain function pointer. Without it the three
    // closures have different types and the list in the loop would not compile.
    for (auto cancel :
         {+[](ui::DialogScript& s) { s.Press(IDCANCEL); }, +[](ui::DialogScript& s) { s.Escape(); },
          +[](ui::DialogScript& s) { s.Close(); }}) {
        cancel(Settings().Type(kStandardDictEditID, "C:\\B.VTD").Type(kCustomDictEditID, "x"));
        Open();
        EXPECT_EQ(ReadFile(IniOnDisk()), before);
    }
    Settings().Escape();
    Open();
    // The three cancelled openings are records 0 to 2, so this fourth one is record 3.
    EXPECT_EQ(Shown(kStandardDictEditID, 3), "C:\\A.VTD");
}

TEST_F(SettingsDialogTest, CommandsAreToldByTheLow16BitsAlone) {
    // IDOK is 1, so wParam is 0x03000001; only the low word may decide the command.
    Settings().Do([](HWND dlg) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, 0x0300), 0); });
    Open();
    EXPECT_EQ(Record().result, 1);
    EXPECT_TRUE(Stored("StandardDictPath").has_value());

    // SendMessage returns only when the command has been handled, so the About box has opened and
    // closed before the IDCANCEL is sent.
    Settings().Do([](HWND dlg) {
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(kAboutButtonID, 0x0123), 0);
        SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0xFFFF), 0);
    });
    presenter.OnDialog("About").Enter();
    Open();
    // Record 0 is the first Settings dialog, record 1 the second, and record 2 the About box
    // opened from it.
    ASSERT_EQ(presenter.Dialogs().size(), 3u);
    EXPECT_EQ(Record(2).shown.caption, "About");
    EXPECT_EQ(Record(2).result, 1);
    EXPECT_EQ(Record(1).result, 0);
}

TEST_F(SettingsDialogTest, AboutBoxResultsAndTheSettingsDialogStaysOpen) {
    // Each press opens one About box, and each box takes the next About script queued below: OK,
    // Escape, then Close.
    Settings().Press(kAboutButtonID).Press(kAboutButtonID).Press(kAboutButtonID).Escape();
    presenter.OnDialog("About").Press(IDOK);
    presenter.OnDialog("About").Escape();
    presenter.OnDialog("About").Close();
    Open();
    ASSERT_EQ(presenter.Dialogs().size(), 4u);
    EXPECT_EQ(Record(1).result, 1);
    EXPECT_EQ(Record(2).result, 0);
    EXPECT_EQ(Record(3).result, 0);
    EXPECT_EQ(Record(1).request.owner, Record(0).shown.hwnd) << "owned by the Settings dialog";
    // A control id of -1, usual for static text, reads as 0xFFFF in 16 bits.
    EXPECT_EQ(Record(1).shown.Control(0xFFFF)->text, "Tolven");
    EXPECT_EQ(Record(0).result, 0);
    EXPECT_FALSE(fs::exists(IniOnDisk()));
}

TEST_F(SettingsDialogTest, OptionsWritesTheEngineSettingsAtOnceEvenWhenCancelled) {
    // Plays the user changing options inside the engine's own dialog; the values set here are what
    // the plug-in must read back and store.
    scripted::CurrentScript().onPopupOptions = [](void* hvs) {
        scripted::SetInstanceSettings(hvs, 0x0102, 33, 0);
    };
    Settings().Press(kOptionsButtonID).Press(IDCANCEL);
    Open();
    // 0x0102 is 258, stored as decimal text.
    EXPECT_EQ(Stored("Spell Options"), "258");
    EXPECT_EQ(Stored("Suggestions Limit"), "33");
    // The cache size was set to 0, and in that case no key is written.
    EXPECT_EQ(Stored("Cache Size"), std::nullopt);
    EXPECT_EQ(Stored("StandardDictPath"), std::nullopt);
    EXPECT_EQ(scripted::LiveInstances(), 0);
}

TEST_F(SettingsDialogTest, OptionsConfiguresFromTheStoredPathsNotTheFields) {
    WriteIni("[Config]\r\nStandardDictPath=C:\\Stored.VTD\r\n");
    Settings().Type(kStandardDictEditID, "C:\\Typed.VTD").Press(kOptionsButtonID).Escape();
    Open();
    const auto& log = scripted::Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "VSInit");
    // The typed path never reached the file, so the engine must be given the stored one.
    EXPECT_EQ(log[1], "VSOpenStandard C:\\Stored.VTD 1");
    EXPECT_NE(std::find(log.begin(), log.end(), "VSPopupOptions"), log.end());
    // The settings file has no CustomDictPath, so the default path in the Mail folder is used.
    EXPECT_TRUE(fs::exists(root / "Mail" / "custom.vtc")) << "the custom dictionary is created";
    EXPECT_TRUE(presenter.MessageBoxes().empty());
}

TEST_F(SettingsDialogTest, OptionsWithNoDictionaryStillOpensTheEnginesDialog) {
    scripted::CurrentScript().openStandardResults = {0, 0};
    Settings().Press(kOptionsButtonID).Escape();
    Open();
    EXPECT_TRUE(presenter.MessageBoxes().empty());
    const auto& log = scripted::Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "VSPopupOptions"), log.end());
    // The engine instance must be closed even though no dictionary could be opened for it.
    EXPECT_EQ(log.back(), "VSShutdown");
}

TEST_F(SettingsDialogTest, StoredPathsOf258And300Characters) {
    // "C:\" is 3 characters, so the lengths are 3 + 255 = 258, which just fits, and 3 + 297 = 300,
    // which loses its last 42.
    const std::string exact = "C:\\" + std::string(255, 'a');
    const std::string longer = "C:\\" + std::string(297, 'b');
    WriteIni("[Config]\r\nStandardDictPath=" + exact + "\r\nCustomDictPath=" + longer + "\r\n");
    Settings().Press(IDOK);
    Open();
    EXPECT_EQ(Shown(kStandardDictEditID), exact);
    EXPECT_EQ(Shown(kCustomDictEditID), longer.substr(0, 258));
    // OK writes back what the fields hold, so the longer path is now cut in the file as well.
    EXPECT_EQ(Stored("StandardDictPath"), exact);
    EXPECT_EQ(Stored("CustomDictPath"), longer.substr(0, 258));
}

TEST_F(SettingsDialogTest, TypedTextIsStoredCutTo258Characters) {
    const std::string typed = "C:\\" + std::string(400, 'c');
    Settings().Type(kStandardDictEditID, typed).Press(IDOK);
    Open();
    EXPECT_EQ(Stored("StandardDictPath"), typed.substr(0, 258));
}

TEST_F(SettingsDialogTest, BrowsePutsTheChosenPathInTheFieldBesideIt) {
    // The answers are used in order: the chosen file goes to the standard dictionary's button, the
    // cancellation to the custom one's.
    presenter.AnswerOpenFile("C:\\Dicts\\BRITISH.VTD");
    presenter.CancelOpenFile();
    // BRITISH.VTD is not created here and no message box answer is queued, so the test relies on
    // the presenter's own answer letting OK store the path.
    Settings().Press(kBrowseStandardButtonID).Press(kBrowseCustomButtonID).Press(IDOK);
    Open();
    ASSERT_EQ(presenter.OpenFileRequests().size(), 2u);
    EXPECT_EQ(presenter.OpenFileRequests()[0].initialFile, "C:\\MAIL\\PLUGINS\\AMERICAN.VTD");
    EXPECT_EQ(Stored("StandardDictPath"), "C:\\Dicts\\BRITISH.VTD");
    EXPECT_EQ(Stored("CustomDictPath"), "C:\\MAIL\\custom.vtc")
        << "a cancelled choice changes nothing";
}

// OK when the settings file cannot be written: a message box names the file and the reason,
// and the dialog stays open, so that the user can put it right and press OK again, or cancel.
TEST_F(SettingsDialogTest, OkThatCannotStoreTheSettingsSaysWhyAndKeepsTheDialogOpen) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> repair;  // what the user puts right while the dialog is open
        const char* reason;
    };
    const fs::path mail = root / "Mail";
    const char* kDictionary = "C:\\Mail\\Plugins\\AMERICAN.VTD";
    const Case cases[] = {
        {"read-only file",
         [&] {
             WriteIni("[Config]\r\n");
             chmod(IniOnDisk().c_str(), 0444);
         },
         [&] { chmod(IniOnDisk().c_str(), 0644); }, "Access is denied."},
        {"read-only folder", [&] { chmod(mail.c_str(), 0555); }, [&] { chmod(mail.c_str(), 0755); },
         "Access is denied."},
        {"missing folder",
         [&] {
             fs::remove_all(root / "Gone");
             SetPluginDirectories("C:\\Gone\\Plugins");
         },
         [&] { fs::create_directories(root / "Gone"); },
         "The system cannot find the path specified."},
    };
    size_t opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only folder" && geteuid() == 0)
            continue;  // root may write into a read-only folder
        SetPluginDirectories("C:\\Mail\\Plugins");
        c.prepare();
        const std::string ini = gszIniFilePath;
        const size_t boxes = presenter.MessageBoxes().size();
        Settings()
            .Type(kStandardDictEditID, kDictionary)
            .Type(kCustomDictEditID, "C:\\mine.vtc")
            .Press(IDOK)
            .Do([&](HWND) { c.repair(); })
            .Press(IDOK);
        Open();
        ASSERT_EQ(presenter.MessageBoxes().size(), boxes + 1);
        const auto& box = presenter.MessageBoxes().back();
        EXPECT_EQ(box.caption, "Settings Not Saved");
        EXPECT_NE(box.text.find(ini), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
        EXPECT_EQ(box.style & MB_ICONSTOP, UINT{MB_ICONSTOP});
        EXPECT_EQ(Record(opened).result, 1) << "the second OK, after the repair, ends the dialog";
        EXPECT_EQ(Stored("CustomDictPath"), "C:\\mine.vtc");
        ++opened;

        // Not repaired: the dialog stays open until it is cancelled, and nothing is stored.
        c.prepare();
        Settings()
            .Type(kStandardDictEditID, kDictionary)
            .Type(kCustomDictEditID, "C:\\Other.vtc")
            .Press(IDOK)
            .Escape();
        Open();
        EXPECT_EQ(presenter.MessageBoxes().size(), boxes + 2);
        EXPECT_EQ(Record(opened).result, 0);
        c.repair();
        EXPECT_NE(Stored("CustomDictPath"), "C:\\Other.vtc");
        ++opened;
    }
}

// OK with a dictionary path that the engine could not open as it stands asks first: a main
// dictionary that names no file, a custom one whose folder does not exist (or that names a
// folder). Yes stores it and closes the dialog; No, the default, keeps the dialog open with the
// field selected and the settings file as it was. The paths after them are stored without a
// question: an empty one, a file that exists, and for the custom dictionary a file the engine
// makes at the first Add (in an existing folder, or a bare name).
TEST_F(SettingsDialogTest, OkWithADictionaryThatCannotBeOpenedAsksFirst) {
    fs::create_directories(root / "Dicts");
    struct Case {
        int field;
        const char* key;
        const char* before;
        std::vector<const char*> asked, stored;
    } cases[] = {
        {kStandardDictEditID,
         "StandardDictPath",
         "[Config]\r\nStandardDictPath=C:\\Mail\\Plugins\\AMERICAN.VTD\r\n",
         {"C:\\Dicts\\NONE.VTD", "C:\\Dicts", "C:\\Nowhere\\x.vtd"},
         {"", "C:\\Mail\\Plugins\\AMERICAN.VTD"}},
        {kCustomDictEditID,
         "CustomDictPath",
         "[Config]\r\nCustomDictPath=C:\\Mail\\custom.vtc\r\n",
         {"C:\\Nowhere\\custom.vtc", "C:\\Dicts", "X:\\custom.vtc"},
         {"C:\\Dicts\\new.vtc", "C:\\mine.vtc", "mine.vtc", ""}},
    };
    for (const Case& c : cases) {
        for (const char* missing : c.asked) {
            SCOPED_TRACE(missing);
            WriteIni(c.before);
            const size_t boxes = presenter.MessageBoxes().size();
            const size_t opened = presenter.Dialogs().size();
            bool selected = false;
            presenter.AnswerMessageBox(IDNO);
            Settings()
                .Type(c.field, missing)
                .Press(IDOK)
                .Do([&](HWND dlg) {
                    HWND field = GetDlgItem(dlg, c.field);
                    DWORD from = 0, to = 0;
                    SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                 reinterpret_cast<LPARAM>(&to));
                    // SetFocus gives back the window that had the focus.
                    selected = SetFocus(field) == field && from == 0 && to == strlen(missing);
                })
                .Escape();
            Open();
            ASSERT_EQ(presenter.MessageBoxes().size(), boxes + 1);
            const auto& box = presenter.MessageBoxes().back();
            EXPECT_EQ(box.caption, "Spell Check Settings");
            std::string unbroken = box.text;
            unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
            EXPECT_NE(unbroken.find(missing), std::string::npos) << box.text;
            EXPECT_NE(box.text.find("does not exist.\n\nStore it anyway?"), std::string::npos)
                << box.text;
            EXPECT_EQ(box.style, UINT{MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2})
                << "No is the default";
            EXPECT_TRUE(selected) << "No leaves the field focused and selected";
            EXPECT_EQ(Record(opened).result, 0) << "No keeps the dialog open until it is cancelled";
            EXPECT_EQ(ReadFile(IniOnDisk()), c.before);

            presenter.AnswerMessageBox(IDYES);
            Settings().Type(c.field, missing).Press(IDOK);
            Open();
            EXPECT_EQ(presenter.MessageBoxes().size(), boxes + 2);
            EXPECT_EQ(Record(opened + 1).result, 1) << "Yes stores and closes";
            EXPECT_EQ(Stored(c.key), missing);
        }
        const size_t boxes = presenter.MessageBoxes().size();
        for (const char* stored : c.stored) {
            Settings().Type(c.field, stored).Press(IDOK);
            Open();
            EXPECT_EQ(Stored(c.key), stored);
        }
        EXPECT_EQ(presenter.MessageBoxes().size(), boxes) << c.key << ": no question for these";
    }
}

// The question breaks a long path only after its backslashes, so that the box never cuts a name
// or starts a line with a backslash: the lines read back as the path, and each name shorter than
// a line lies whole on one. Names of every length around a line's, and one longer than a line,
// which alone may be cut (never before a backslash).
TEST_F(SettingsDialogTest, TheQuestionBreaksThePathAtItsBackslashes) {
    for (size_t length = 4; length <= 80; length += 3) {
        std::string name(length, 'N');
        const std::string missing = "C:\\Mail Folders\\" + name + "\\AMERICAN-MISSING.VTD";
        SCOPED_TRACE(missing);
        presenter.AnswerMessageBox(IDNO);
        Settings().Type(kStandardDictEditID, missing).Press(IDOK).Escape();
        Open();
        const std::string text = presenter.MessageBoxes().back().text;
        const size_t from = text.find("C:\\"), to = text.find("\ndoes not exist");
        ASSERT_NE(from, std::string::npos) << text;
        ASSERT_NE(to, std::string::npos) << text;
        std::vector<std::string> lines;
        std::string joined;
        std::istringstream in(text.substr(from, to - from));
        for (std::string line; std::getline(in, line);) {
            EXPECT_NE(line.front(), '\\') << "a line begins with a backslash:\n" << text;
            lines.push_back(line);
            joined += line;
        }
        EXPECT_EQ(joined, missing);
        size_t longest = 0;
        for (const std::string& line : lines) longest = std::max(longest, line.size());
        for (const std::string& whole :
             {std::string("Mail Folders\\"), name + "\\", std::string("AMERICAN-MISSING.VTD")}) {
            if (whole.size() > longest) continue;  // longer than a line: cut where it must be
            EXPECT_TRUE(std::any_of(
                lines.begin(), lines.end(),
                [&](const std::string& l) { return l.find(whole) != std::string::npos; }))
                << whole << " is cut:\n"
                << text;
        }
    }
}

}  // namespace
