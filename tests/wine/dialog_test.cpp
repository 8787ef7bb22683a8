// dialog_test.cpp: the plug-in's Settings and About dialogs as Wine's dialog manager builds them
// from the module's templates, driven by the WH_CBT hook: the compiled templates against the
// shared tables, the live controls, and what OK, Cancel, About... and Options... do.
#include <resource.h>

#include <algorithm>

#include "../scenarios/dialog_tables.h"
#include "cbt_driver.h"
#include "plugin_fixture.h"

namespace {

using tolven_tables::PluginDialogs;
using tolven_tables::TemplateReader;
using wine_test::CbtDriver;
using wine_test::DialogScript;
using wine_test::DialogStep;
using wine_test::FileText;

// Matches a table text with '*' standing for any run of characters.
bool Matches(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    if (*pattern == '*')
        return Matches(pattern + 1, text) || (*text != '\0' && Matches(pattern, text + 1));
    return *pattern == *text && Matches(pattern + 1, text + 1);
}

std::string Text(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// The question OK asks about a main dictionary that does not exist, answered.
DialogScript Answer(int button) {
    return {DialogStep::Click(button)};
}

class DialogTest : public wine_test::PluginTest {
  protected:
    // Opens the Settings dialog through ems_plugin_config with the given scripts.
    std::vector<wine_test::DialogSeen> Configure(std::vector<DialogScript> scripts) {
        CbtDriver driver(std::move(scripts));
        EXPECT_TRUE(driver.Installed());
        EXPECT_EQ(config(nullptr, nullptr), 0);
        EXPECT_EQ(driver.ScriptsLeft(), 0u) << "every scripted dialog opened";
        return driver.Seen();
    }
};

TEST_F(DialogTest, CompiledTemplatesMatchTheTables) {
    for (const auto& expected : PluginDialogs()) {
        SCOPED_TRACE(expected.caption);
        HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(expected.resourceId), RT_DIALOG);
        ASSERT_NE(info, nullptr);
        auto dialog =
            TemplateReader(LockResource(LoadResource(module, info)), SizeofResource(module, info))
                .Read();
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->style, expected.style);
        EXPECT_EQ(dialog->caption, expected.caption);
        EXPECT_EQ(dialog->cx, expected.cx);
        EXPECT_EQ(dialog->cy, expected.cy);
        EXPECT_EQ(dialog->font, expected.font);
        ASSERT_EQ(dialog->controls.size(), expected.controls.size());
        for (size_t i = 0; i < expected.controls.size(); ++i) {
            SCOPED_TRACE("control " + std::to_string(i + 1));
            EXPECT_EQ(dialog->controls[i].id, expected.controls[i].id);
            EXPECT_EQ(dialog->controls[i].style, expected.controls[i].style);
        }
    }
}

// Every control of the table in the live dialog, in the template's order, with its class, id,
// text and place (dialog units mapped by the dialog's own font); and none beyond them.
void ExpectLiveControls(HWND dialog, const tolven_tables::DialogRow& expected) {
    // The window manager adds WS_CLIPSIBLINGS to every top-level window.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              expected.style);
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const auto& want : expected.controls) {
        SCOPED_TRACE(want.text + " " + std::to_string(want.id));
        ASSERT_NE(child, nullptr);
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof(cls));
        EXPECT_STRCASEEQ(cls, want.cls.c_str());
        EXPECT_EQ(static_cast<WORD>(GetDlgCtrlID(child)), static_cast<WORD>(want.id));
        if (want.cls != "Edit") {
            EXPECT_TRUE(Matches(want.text.c_str(), Text(child).c_str())) << Text(child);
        }
        // Position and size are mapped apart, as the dialog manager maps them.
        RECT units{want.x, want.y, want.cx, want.cy};
        MapDialogRect(dialog, &units);
        RECT got{};
        GetWindowRect(child, &got);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
        EXPECT_EQ(got.left, units.left);
        EXPECT_EQ(got.top, units.top);
        EXPECT_EQ(got.right - got.left, units.right);
        EXPECT_EQ(got.bottom - got.top, units.bottom);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "no control beyond the table";
}

TEST_F(DialogTest, LiveSettingsAndAboutDialogsHoldTheTablesControls) {
    Init();
    const auto dialogs = PluginDialogs();
    auto seen =
        Configure({{DialogStep::Call([&](HWND dialog) { ExpectLiveControls(dialog, dialogs[0]); }),
                    DialogStep::Click(kAboutButtonID), DialogStep::Click(IDCANCEL)},
                   {DialogStep::Call([&](HWND dialog) { ExpectLiveControls(dialog, dialogs[1]); }),
                    DialogStep::Click(IDOK)}});
    std::string captions;
    for (const auto& dialog : seen)
        captions += "\"" + dialog.caption + (dialog.scripted ? "\" " : "\" (unscripted) ");
    ASSERT_EQ(seen.size(), 2u) << captions;
    EXPECT_EQ(seen[0].caption, "Spell Check Settings");
    EXPECT_EQ(seen[1].caption, "About");
}

TEST_F(DialogTest, FieldsShowTheDefaultPathsAndOkStoresTheEditedOnes) {
    Init();
    auto seen = Configure(
        {{DialogStep::Read(kStandardDictEditID), DialogStep::Read(kCustomDictEditID),
          DialogStep::SetText(kStandardDictEditID, "D:\\Dict\\BRITISH.VTD"),
          DialogStep::SetText(kCustomDictEditID, "D:\\Dict\\mine.vtc"), DialogStep::Click(IDOK)},
         Answer(IDYES),
         Answer(IDYES)});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].caption, "Spell Check Settings") << "the question about the missing file";
    EXPECT_EQ(seen[2].caption, "Spell Check Settings") << "the question about the missing folder";
    std::string plugins = configDir, host = hostDir;
    CharUpperA(plugins.data());
    CharUpperA(host.data());
    EXPECT_EQ(seen[0].reads,
              (std::vector<std::string>{plugins + "AMERICAN.VTD", host + "custom.vtc"}));
    EXPECT_EQ(IniValue("StandardDictPath"), "D:\\Dict\\BRITISH.VTD");
    EXPECT_EQ(IniValue("CustomDictPath"), "D:\\Dict\\mine.vtc");

    seen = Configure({{DialogStep::Read(kStandardDictEditID), DialogStep::Read(kCustomDictEditID),
                       DialogStep::Click(IDCANCEL)}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].reads,
              (std::vector<std::string>{"D:\\Dict\\BRITISH.VTD", "D:\\Dict\\mine.vtc"}));
}

TEST_F(DialogTest, CancelWritesNothing) {
    Init();
    Configure(
        {{DialogStep::SetText(kStandardDictEditID, "X:\\lost.vtd"), DialogStep::Click(IDCANCEL)}});
    EXPECT_EQ(FileText(IniPath()), "<absent>");
}

TEST_F(DialogTest, AboutButtonOpensTheAboutBoxOverTheSettings) {
    Init();
    auto seen = Configure({{DialogStep::Click(kAboutButtonID), DialogStep::Click(IDCANCEL)},
                           {DialogStep::Call([](HWND about) {
                                EXPECT_NE(GetWindow(about, GW_OWNER), nullptr);
                                char owner[64] = {};
                                GetWindowTextA(GetWindow(about, GW_OWNER), owner, sizeof(owner));
                                EXPECT_STREQ(owner, "Spell Check Settings");
                            }),
                            DialogStep::Click(IDOK)}});
    std::string captions;
    for (const auto& dialog : seen)
        captions += "\"" + dialog.caption + (dialog.scripted ? "\" " : "\" (unscripted) ");
    ASSERT_EQ(seen.size(), 2u) << captions;
    EXPECT_EQ(seen[1].caption, "About");
    EXPECT_EQ(FileText(IniPath()), "<absent>");
}

// Options... prepares an instance of the (scripted) engine, shows its options and writes its
// settings back at once, even when the Settings dialog is then cancelled.
TEST_F(DialogTest, OptionsButtonWritesTheEngineSettingsAtOnce) {
    Init();
    Configure({{DialogStep::Click(kOptionsButtonID), DialogStep::Click(IDCANCEL)}});
    EXPECT_EQ(IniValue("Spell Options"), "7");
    EXPECT_EQ(IniValue("Suggestions Limit"), "10");
    EXPECT_EQ(IniValue("Cache Size"), "64");
    EXPECT_EQ(IniValue("StandardDictPath"), "<absent>");
}

// A path longer than the field's width can be typed whole: each field scrolls as the user
// types (ES_AUTOHSCROLL); without it the control refuses characters past its width.
TEST_F(DialogTest, TypedPathsLongerThanTheFieldAreKeptWhole) {
    Init();
    std::string path = "C:\\Program Files\\Mail\\Plugins\\";
    while (path.size() < 116) path += "Sub\\";
    path = path.substr(0, 116) + ".VTD";
    ASSERT_EQ(path.size(), 120u);
    auto typeInto = [&](int id) {
        return DialogStep::Call([id, &path](HWND dialog) {
            HWND field = GetDlgItem(dialog, id);
            SetWindowTextA(field, "");
            SetFocus(field);
            for (char c : path) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
        });
    };
    auto seen = Configure({{typeInto(kStandardDictEditID), typeInto(kCustomDictEditID),
                            DialogStep::Read(kStandardDictEditID),
                            DialogStep::Read(kCustomDictEditID), DialogStep::Click(IDOK)},
                           Answer(IDYES),
                           Answer(IDYES)});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].reads, (std::vector<std::string>{path, path}));
    EXPECT_EQ(IniValue("StandardDictPath"), path);
    EXPECT_EQ(IniValue("CustomDictPath"), path);
}

// OK when the settings file cannot be written (its folder does not exist): a message box names
// the file and the reason, and the Settings dialog stays open until the user cancels it.
TEST_F(DialogTest, OkThatCannotStoreTheSettingsSaysWhyAndKeepsTheDialogOpen) {
    hostDir += "Gone\\";
    configDir = hostDir + "Plugins\\";
    Init();
    std::string boxText;
    auto seen =
        Configure({{DialogStep::SetText(kCustomDictEditID, "C:\\mine.vtc"), DialogStep::Click(IDOK),
                    DialogStep::Read(kCustomDictEditID), DialogStep::Click(IDCANCEL)},
                   Answer(IDYES),
                   {DialogStep::Call([&](HWND box) {
                        char text[1024] = {};
                        GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                        boxText = text;
                    }),
                    DialogStep::Click(IDOK)}});
    std::string captions;
    for (const auto& dialog : seen)
        captions += "\"" + dialog.caption + (dialog.scripted ? "\" " : "\" (unscripted) ");
    ASSERT_EQ(seen.size(), 3u) << captions;
    EXPECT_EQ(seen[2].caption, "Settings Not Saved");
    EXPECT_EQ(seen[0].reads, std::vector<std::string>{"C:\\mine.vtc"})
        << "the Settings dialog was still open after the message box";
    std::string ini = IniPath();
    CharUpperA(ini.data());
    EXPECT_NE(boxText.find(ini), std::string::npos) << boxText;
    char reason[256] = {};
    ASSERT_NE(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             ERROR_PATH_NOT_FOUND, 0, reason, sizeof(reason), nullptr),
              0u);
    std::string why = reason;
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
    EXPECT_NE(boxText.find(why), std::string::npos) << boxText;
}

// OK with a main dictionary that does not exist asks first, in a message box naming the path:
// No keeps the Settings dialog open with the field focused and selected, and stores nothing;
// Yes then stores the path and closes the dialog.
TEST_F(DialogTest, OkWithAMissingMainDictionaryAsksFirst) {
    Init();
    const std::string missing = configDir + "NONE.VTD";
    std::string boxText;
    bool selected = false;
    auto seen = Configure({{DialogStep::SetText(kStandardDictEditID, missing),
                            DialogStep::Click(IDOK), DialogStep::Call([&](HWND dialog) {
                                HWND field = GetDlgItem(dialog, kStandardDictEditID);
                                DWORD from = 0, to = 0;
                                SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                             reinterpret_cast<LPARAM>(&to));
                                selected = GetFocus() == field && from == 0 && to == missing.size();
                            }),
                            DialogStep::Click(IDOK)},
                           {DialogStep::Call([&](HWND box) {
                                char text[1024] = {};
                                GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                                boxText = text;
                                EXPECT_EQ(FileText(IniPath()), "<absent>")
                                    << "nothing stored while it asks";
                            }),
                            DialogStep::Click(IDNO)},
                           Answer(IDYES)});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].caption, "Spell Check Settings");
    std::string unbroken = boxText;  // the path may be broken into lines after a backslash
    unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
    EXPECT_NE(unbroken.find(missing), std::string::npos) << boxText;
    EXPECT_NE(boxText.find("does not exist"), std::string::npos) << boxText;
    EXPECT_TRUE(selected) << "No leaves the field focused and selected";
    EXPECT_EQ(IniValue("StandardDictPath"), missing);
}

// A main dictionary path as long as the field takes, which names nothing: the question fits the
// work area (the path broken into lines), and Enter answers No, its default: nothing is stored
// and the Settings dialog stays open.
TEST_F(DialogTest, TheQuestionAboutAMissingMainDictionaryFitsTheScreenAndEnterSaysNo) {
    Init();
    std::string missing = "C:\\";
    while (missing.size() < 280) missing += "Mail Folders\\Dictionaries of mine\\";
    missing.resize(249);
    missing += "\\NONE.VTD";  // 258 characters: the longest path that OK reads from the field
    RECT box{}, work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    std::string boxText;
    bool stillOpen = false;
    auto seen =
        Configure({{DialogStep::SetText(kStandardDictEditID, missing), DialogStep::Click(IDOK),
                    DialogStep::Call([&](HWND dialog) { stillOpen = IsWindow(dialog); }),
                    DialogStep::Click(IDCANCEL)},
                   {DialogStep::Call([&](HWND question) {
                       GetWindowRect(question, &box);
                       char text[1024] = {};
                       GetDlgItemTextA(question, 0xFFFF, text, sizeof(text));
                       boxText = text;
                       HWND focus = GetFocus();
                       PostMessageA(focus ? focus : question, WM_KEYDOWN, VK_RETURN, 1);
                   })}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].caption, "Spell Check Settings");
    std::string unbroken = boxText;
    unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
    EXPECT_NE(unbroken.find(missing), std::string::npos) << boxText;
    EXPECT_GE(box.left, work.left);
    EXPECT_LE(box.right, work.right) << "the box is " << box.right - box.left << " px wide";
    EXPECT_GE(box.top, work.top);
    EXPECT_LE(box.bottom, work.bottom);
    EXPECT_TRUE(stillOpen) << "Enter said No";
    EXPECT_EQ(FileText(IniPath()), "<absent>") << "nothing stored";
}

// The lines of a message box's text as its text control shows them: each line of the text, and
// where one is wider than the control, the box's own wrapping breaks it again.
struct ShownLines {
    std::vector<std::string> lines;    // the text's own lines
    std::vector<std::string> wrapped;  // those the control is too narrow for
};

// Puts a file where the Settings dialog's main dictionary path points by default, so that only
// the custom dictionary is asked about.
void MakeTheDefaultMainDictionary(const std::string& configDir) {
    HANDLE file = CreateFileA((configDir + "AMERICAN.VTD").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

ShownLines LinesOf(HWND box) {
    ShownLines shown;
    HWND text = GetDlgItem(box, 0xFFFF);
    char buffer[1024] = {};
    GetWindowTextA(text, buffer, sizeof(buffer));
    RECT client{};
    GetClientRect(text, &client);
    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
    std::string all = buffer;
    for (size_t from = 0; from <= all.size();) {
        size_t end = all.find('\n', from);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(from, end - from);
        SIZE size{};
        GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
        shown.lines.push_back(line);
        if (size.cx > client.right) shown.wrapped.push_back(line);
        from = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    return shown;
}

// The question about a dictionary path that names nothing breaks the path only after its
// backslashes and into lines that the box never wraps again, so no name is cut and no line
// begins with a backslash; for a main and for a custom dictionary alike.
TEST_F(DialogTest, TheQuestionBreaksAPathOnlyAtItsBackslashes) {
    Init();
    MakeTheDefaultMainDictionary(configDir);
    const std::string folders = configDir +
                                "Documents and Settings\\Administrator\\Application "
                                "Data\\Qualcomm\\Eudora Mail\\Dictionaries\\";
    const struct {
        int field;
        std::string path;
    } cases[] = {
        {kStandardDictEditID, folders + "AMERICAN-MISSING.VTD"},
        {kStandardDictEditID, configDir + "WWWWWWWW WWWWWWWW\\MMMMMMMMMMMM\\WWWWWWWWWW.VTD"},
        {kCustomDictEditID, folders + "Nowhere\\custom-words-of-mine.vtc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ShownLines shown;
        auto seen = Configure(
            {{DialogStep::SetText(c.field, c.path), DialogStep::Click(IDOK),
              DialogStep::Click(IDCANCEL)},
             {DialogStep::Call([&](HWND box) { shown = LinesOf(box); }), DialogStep::Click(IDNO)}});
        ASSERT_EQ(seen.size(), 2u);
        std::string unbroken;
        for (const std::string& line : shown.lines) {
            unbroken += line;
            EXPECT_NE(line.rfind('\\', 0), 0u) << "a line begins with a backslash: " << line;
        }
        EXPECT_NE(unbroken.find(c.path), std::string::npos) << unbroken;
        for (const std::string& line : shown.wrapped) ADD_FAILURE() << "the box wraps: " << line;
        // Each name after the test's own folder (whose names are longer than any line) is whole.
        for (size_t from = configDir.size(), at;
             (at = c.path.find('\\', from)) != std::string::npos; from = at + 1) {
            const std::string name = c.path.substr(from, at - from);
            EXPECT_TRUE(std::any_of(
                shown.lines.begin(), shown.lines.end(),
                [&](const std::string& l) { return l.find(name + "\\") != std::string::npos; }))
                << name << " is cut";
        }
        EXPECT_EQ(FileText(IniPath()), "<absent>") << "No stores nothing";
    }
}

// A custom dictionary in a folder that does not exist is asked about as the main dictionary is:
// the same question with its path, No (the default, Enter) keeps the dialog open with the custom
// field focused and selected and stores nothing, Yes stores it. One in a folder that exists is
// stored without a question: the engine makes the file at the first Add.
TEST_F(DialogTest, OkWithACustomDictionaryInAMissingFolderAsksFirst) {
    Init();
    MakeTheDefaultMainDictionary(configDir);
    const std::string missing = configDir + "Nowhere\\custom.vtc";
    std::string boxText;
    bool selected = false;
    auto seen = Configure({{DialogStep::SetText(kCustomDictEditID, missing),
                            DialogStep::Click(IDOK), DialogStep::Call([&](HWND dialog) {
                                HWND field = GetDlgItem(dialog, kCustomDictEditID);
                                DWORD from = 0, to = 0;
                                SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                             reinterpret_cast<LPARAM>(&to));
                                selected = GetFocus() == field && from == 0 && to == missing.size();
                            }),
                            DialogStep::Click(IDOK)},
                           {DialogStep::Call([&](HWND box) {
                               char text[1024] = {};
                               GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                               boxText = text;
                               HWND focus = GetFocus();
                               PostMessageA(focus ? focus : box, WM_KEYDOWN, VK_RETURN, 1);
                           })},
                           Answer(IDYES)});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].caption, "Spell Check Settings");
    std::string unbroken = boxText;
    unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '\n'), unbroken.end());
    EXPECT_NE(unbroken.find(missing), std::string::npos) << boxText;
    EXPECT_NE(boxText.find("does not exist"), std::string::npos) << boxText;
    EXPECT_NE(boxText.find("Store it anyway?"), std::string::npos) << boxText;
    EXPECT_TRUE(selected) << "No leaves the custom field focused and selected";
    EXPECT_EQ(IniValue("CustomDictPath"), missing);

    const std::string inAFolder = configDir + "mine.vtc";
    seen =
        Configure({{DialogStep::SetText(kCustomDictEditID, inAFolder), DialogStep::Click(IDOK)}});
    EXPECT_EQ(seen.size(), 1u) << "no question";
    EXPECT_EQ(IniValue("CustomDictPath"), inAFolder);
}

// A dialog that no script expects is recorded and cancelled: the call returns.
TEST_F(DialogTest, UnscriptedDialogIsCancelled) {
    Init();
    CbtDriver driver({});
    ASSERT_TRUE(driver.Installed());
    EXPECT_EQ(config(nullptr, nullptr), 0);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_FALSE(driver.Seen()[0].scripted);
    EXPECT_EQ(driver.Seen()[0].caption, "Spell Check Settings");
}

}  // namespace
