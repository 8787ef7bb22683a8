// engine_test.cpp: the real VSPELL32.dll and AMERICAN.VTD under Wine, linked through the import
// library as the plug-in links it: dictionary lookups, suggestions and the custom dictionary;
// then the real plug-in checking a real rich-edit control, the engine's misspelled-word dialog
// driven by the CBT hook (Change, Change All, Add, Ignore, Cancel), and a French letter with
// FRENCH.VTD.
#include <vspell.h>

#include <module_export.h>
#include <functional>

#include "../../engine/vspell_res.h"
#include "cbt_driver.h"
#include "editor_subclass.h"
#include "plugin_fixture.h"
#include "rich_edit_fixture.h"

namespace {

using wine_test::CbtDriver;
using wine_test::DialogScript;
using wine_test::DialogStep;
using wine_test::FileText;
using wine_test::ProgramDir;

std::string AmericanVtd() {
    return ProgramDir() + "AMERICAN.VTD";
}

std::string TempFile(const std::string& name) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    std::string path =
        std::string(dir) + "tolven-engine-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    DeleteFileA(path.c_str());
    return path;
}

// The suggestions for a word, best first.
std::vector<std::string> Suggestions(SpellerHandle hvs, const char* word) {
    char buffer[1024] = {};
    short n = VSGetSuggestions(hvs, word, buffer, sizeof(buffer));
    std::vector<std::string> list;
    for (const char* p = buffer; n-- > 0 && *p; p += strlen(p) + 1) list.push_back(p);
    return list;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hvs = VSInit();
        ASSERT_NE(hvs, nullptr);
        ASSERT_NE(VSOpenStandard(hvs, AmericanVtd().c_str(), 1), 0) << AmericanVtd();
    }
    void TearDown() override {
        if (hvs != nullptr) VSShutdown(hvs);
    }
    SpellerHandle hvs = nullptr;
};

TEST_F(EngineTest, LooksUpWordsOfTheAmericanDictionary) {
    struct {
        const char* word;
        short correct;
    } const kCases[] = {{"hello", 1}, {"Hello", 1}, {"isn't", 1}, {"color", 1},
                        {"helo", 0},  {"teh", 0},   {"thsi", 0},  {"NASA", 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(VSIsWordCorrect(hvs, c.word), c.correct);
    }
}

TEST_F(EngineTest, SuggestsTheIntendedWordFirstForCommonSlips) {
    struct {
        const char* word;
        const char* first;
    } const kCases[] = {{"teh", "the"}, {"recieve", "receive"}, {"definately", "definitely"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.word);
        auto list = Suggestions(hvs, c.word);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list[0], c.first);
    }
}

// The export with the words beside a word, found by name as the pipe finds it: the buffer's
// rules of VSGetSuggestions, and the same list where the dictionary has no counts.
TEST_F(EngineTest, SuggestionsInContextAreExportedWithTheRulesOfSuggestions) {
    using InContext =
        short(VSAPI*)(SpellerHandle, const char*, const char*, const char*, char*, int);
    HMODULE engine = GetModuleHandleA("VSPELL32.dll");
    ASSERT_NE(engine, nullptr);
    auto inContext = tolven_host::ModuleExport<InContext>(engine, "VSGetSuggestionsInContext");
    ASSERT_NE(inContext, nullptr);
    char buffer[1024] = {};
    // Neighbours the counts never saw: the list is the word's own.
    const short n = inContext(hvs, "zorp", "recieve", "blick", buffer, sizeof(buffer));
    std::vector<std::string> list;
    for (const char* p = buffer; list.size() < static_cast<size_t>(n); p += strlen(p) + 1)
        list.push_back(p);
    EXPECT_EQ(list, Suggestions(hvs, "recieve"));
    ASSERT_GT(inContext(hvs, "will", "recieve", "the", buffer, sizeof(buffer)), 0);
    EXPECT_STREQ(buffer, "receive");
    EXPECT_EQ(inContext(hvs, nullptr, nullptr, nullptr, buffer, sizeof(buffer)), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(inContext(hvs, "I", "recieve", "the", buffer, 1), 0);
}

TEST_F(EngineTest, OpeningAMissingOrForeignDictionaryFails) {
    SpellerHandle other = VSInit();
    EXPECT_EQ(VSOpenStandard(other, "C:\\no\\such\\file.vtd", 1), 0);
    std::string foreign = TempFile("foreign.vtd");
    HANDLE f = CreateFileA(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, "not a dictionary", 16, &written, nullptr);
    CloseHandle(f);
    EXPECT_EQ(VSOpenStandard(other, foreign.c_str(), 1), 0);
    VSShutdown(other);
    DeleteFileA(foreign.c_str());
}

TEST_F(EngineTest, AddedWordsLiveInTheCustomDictionaryFile) {
    std::string custom = TempFile("custom.vtc");
    CloseHandle(CreateFileA(custom.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_NE(VSOpenCustom(hvs, custom.c_str(), 1), 0) << "an empty file, as the plug-in makes";
    EXPECT_EQ(VSIsWordCorrect(hvs, "Tolvenish"), 0);
    EXPECT_NE(VSAddWord(hvs, "Tolvenish"), 0);
    EXPECT_EQ(VSIsWordCorrect(hvs, "Tolvenish"), 1);
    EXPECT_NE(FileText(custom).find("Tolvenish"), std::string::npos) << FileText(custom);

    SpellerHandle next = VSInit();
    ASSERT_NE(VSOpenStandard(next, AmericanVtd().c_str(), 1), 0);
    ASSERT_NE(VSOpenCustom(next, custom.c_str(), 1), 0);
    EXPECT_EQ(VSIsWordCorrect(next, "Tolvenish"), 1) << "a new instance reads the file";
    VSShutdown(next);
    DeleteFileA(custom.c_str());
}

// The plug-in and the engine together on a real rich-edit control.
class CheckTest : public wine_test::PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        if (HasFatalFailure()) return;
        // The dictionary stays beside the engine; the settings file says where.
        std::string ini = IniPath();
        WritePrivateProfileStringA("Config", "StandardDictPath", Dictionary().c_str(), ini.c_str());
        Init();
        ASSERT_TRUE(editorHost.Open());
        ASSERT_TRUE(tolvhost::SubclassEditor(editorHost.editor));
    }
    void TearDown() override {
        editorHost.Close();
        PluginTest::TearDown();
    }

    // Checks `text`; `ready` runs once it is in the editor, before the check starts.
    std::vector<wine_test::DialogSeen> Check(const std::string& text,
                                             std::vector<DialogScript> scripts,
                                             const std::function<void()>& ready = {}) {
        editorHost.SetText(text);
        if (ready) ready();
        CbtDriver driver(std::move(scripts));
        EXPECT_TRUE(driver.Installed());
        emsMenu menu{sizeof(emsMenu), 1, nullptr};
        EXPECT_EQ(specialHook(nullptr, &menu), 0);
        EXPECT_EQ(driver.ScriptsLeft(), 0u) << "every scripted dialog opened";
        return driver.Seen();
    }
    std::string Text() { return wine_test::EditorText(editorHost.editor); }
    virtual std::string Dictionary() const { return AmericanVtd(); }

    wine_test::ComposeWindow editorHost;
};

TEST_F(CheckTest, ChangeChangeAllAddAndIgnore) {
    auto seen =
        Check("Thsi tset has teh words, teh Zorbly and Qwxz.\r\n",
              {{DialogStep::Read(kWordTextID), DialogStep::Read(kChangeToEditID),
                DialogStep::Click(kChangeButtonID)},
               {DialogStep::SetText(kChangeToEditID, "test"), DialogStep::Click(kChangeButtonID)},
               {DialogStep::Read(kWordTextID), DialogStep::Click(kChangeAllButtonID)},
               {DialogStep::Read(kWordTextID), DialogStep::Click(kAddButtonID)},
               {DialogStep::Read(kWordTextID), DialogStep::Click(kIgnoreButtonID)}});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].caption, "Tolven - Powered by VisualSpeller");
    EXPECT_EQ(seen[0].reads, (std::vector<std::string>{"Thsi", "This"}));
    EXPECT_EQ(seen[2].reads, (std::vector<std::string>{"teh"}));
    EXPECT_EQ(seen[3].reads, (std::vector<std::string>{"Zorbly"}));
    EXPECT_EQ(seen[4].reads, (std::vector<std::string>{"Qwxz"}));
    EXPECT_EQ(Text(), "This test has the words, the Zorbly and Qwxz.\r\n");
    EXPECT_NE(FileText(hostDir + "custom.vtc").find("Zorbly"), std::string::npos);
    EXPECT_EQ(wine_test::UndoAll(editorHost.editor), 4) << "each replacement is one undo step";
    EXPECT_EQ(Text(), "Thsi tset has teh words, teh Zorbly and Qwxz.\r\n");
}

TEST_F(CheckTest, CancelStopsTheCheckAndLeavesTheRest) {
    auto seen = Check("teh one, teh two\r\nand teh three",
                      {{DialogStep::Click(kChangeButtonID)}, {DialogStep::Click(IDCANCEL)}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(Text(), "the one, teh two\r\nand teh three");
    CHARRANGE sel = wine_test::Selection(editorHost.editor);
    EXPECT_EQ(sel.cpMin, 9) << "the word the check stopped at stays selected";
    EXPECT_EQ(sel.cpMax, 12);
}

TEST_F(CheckTest, SettingsWrittenBackAfterTheCheck) {
    Check("fine words only", {});
    EXPECT_EQ(IniValue("Spell Options"), std::to_string(VS_OPTIONS_DEFAULT));
    EXPECT_EQ(IniValue("Suggestions Limit"), std::to_string(VS_DEFAULT_SUGGESTIONS_LIMIT));
    EXPECT_EQ(IniValue("Cache Size"), std::to_string(VS_DEFAULT_CACHE_SIZE));
    EXPECT_EQ(FileText(hostDir + "custom.vtc"), "") << "an empty custom dictionary is made";
}

// A French letter with FRENCH.VTD: the scan hands the engine "l" and "\xe9cole" for
// "l\x92\xe9cole", which raise no dialog; a misspelled noun after the article is asked about
// alone, and its correction keeps the article and its apostrophe.
class FrenchCheckTest : public CheckTest {
  protected:
    void SetUp() override {
        if (GetFileAttributesA(Dictionary().c_str()) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "FRENCH.VTD was not built (hunspell-fr is not installed)";
        CheckTest::SetUp();
    }
    std::string Dictionary() const override { return ProgramDir() + "FRENCH.VTD"; }
};

TEST_F(FrenchCheckTest, ElidedArticlesRaiseNoAlarmAndACorrectionKeepsThem) {
    const std::string e = "\xe9";  // e acute
    const std::string text =
        "Bonjour, l\x92" + e + "cole de l'ann" + e + "e et l\x92" + e + "colle d\x92" + e + "t" + e;
    auto seen = Check(
        text, {{DialogStep::Read(kWordTextID), DialogStep::SetText(kChangeToEditID, e + "cole"),
                DialogStep::Click(kChangeButtonID)}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].reads, std::vector<std::string>{e + "colle"});
    EXPECT_EQ(Text(), "Bonjour, l\x92" + e + "cole de l'ann" + e + "e et l\x92" + e + "cole d\x92" +
                          e + "t" + e);
    EXPECT_EQ(wine_test::UndoAll(editorHost.editor), 1);
    EXPECT_EQ(Text(), text);
}

}  // namespace

namespace {

std::string WindowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// How long a person has had the dialog before a key of theirs answers it: more than the time in
// which the dialog takes no key.
constexpr DWORD kReadTime = 400;

// A key pressed in the live dialog, as the keyboard gives it: a message to the focused control,
// which the dialog's own loop handles (Enter and Escape as the default button and Cancel).
void PostKey(HWND dialog, UINT message, WPARAM key) {
    HWND focus = GetFocus();
    PostMessageA(focus ? focus : dialog, message, key, 1);
}

// Enter pressed once the user has read the dialog.
DialogStep PressEnter() {
    return DialogStep::Call([](HWND dialog) {
        Sleep(kReadTime);
        PostKey(dialog, WM_KEYDOWN, VK_RETURN);
    });
}

// The default button's id as DM_GETDEFID tells it, after checking that it has one.
DialogStep RecordDefault(std::vector<int>& ids) {
    return DialogStep::Call([&ids](HWND dialog) {
        LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        EXPECT_EQ(HIWORD(defId), DC_HASDEFID);
        ids.push_back(LOWORD(defId));
        HWND button = GetDlgItem(dialog, LOWORD(defId));
        EXPECT_EQ(GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    });
}

}  // namespace

TEST_F(CheckTest, EnterChangesOnceChangeToDiffersFromTheWord) {
    std::vector<int> ids;
    auto seen =
        Check("teh one, teh two, teh three",
              {{RecordDefault(ids), PressEnter()},
               {DialogStep::SelectListItem(kSuggestionsListID, 1), RecordDefault(ids),
                DialogStep::SetText(kChangeToEditID, "tea"), RecordDefault(ids), PressEnter()},
               {DialogStep::SetText(kChangeToEditID, "teh"), RecordDefault(ids), PressEnter()}});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(ids, (std::vector<int>{kChangeButtonID, kChangeButtonID, kChangeButtonID,
                                     kIgnoreButtonID}));
    EXPECT_EQ(Text(), "the one, tea two, teh three");
}

// Keys pressed while the text was being scanned do not answer the dialog that the scan then
// opens: Escape typed ahead (as the keyboard gives it, and as messages already waiting in the
// editor's queue) leaves the dialog waiting for the user's own answer.
TEST_F(CheckTest, KeysTypedBeforeTheDialogDoNotAnswerIt) {
    SetForegroundWindow(editorHost.compose);
    SetFocus(editorHost.editor);
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_ESCAPE;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    PostMessageA(editorHost.editor, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(editorHost.editor, WM_CHAR, VK_ESCAPE, 1);
    PostMessageA(editorHost.editor, WM_KEYDOWN, VK_RETURN, 1);
    auto seen =
        Check("teh one", {{DialogStep::Read(kWordTextID), DialogStep::Click(kChangeButtonID)}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].scripted);
    EXPECT_EQ(seen[0].reads, std::vector<std::string>{"teh"});
    EXPECT_EQ(Text(), "the one");
}

namespace {

// A rectangle of the editor's client area on the screen.
RECT ClientToScreenRect(HWND window, RECT rect) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Intersect(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Maximises the compose window with its editor filling it; `client` is the compose window's
// client area, `work` the screen's work area.
bool MaximiseCompose(const wine_test::ComposeWindow& host, RECT& client, RECT& work) {
    ShowWindow(host.compose, SW_MAXIMIZE);
    GetClientRect(host.compose, &client);
    MoveWindow(host.editor, 0, 0, client.right, client.bottom, TRUE);
    return SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0) != FALSE;
}

}  // namespace

// The misspelled-word dialog opens beside the word's line in a maximized compose window: below a
// word near the top or in the middle, above one near the bottom; never over the word or the
// caret, always inside the work area. The word is the only misspelled one, mid-line on the last
// line of the text, with the caret put at it before the check (a selected word keeps the
// rich-edit control's caret where it was).
TEST_F(CheckTest, DialogOpensBesideTheWordNotOverIt) {
    RECT client{}, work{};
    ASSERT_TRUE(MaximiseCompose(editorHost, client, work));

    // The lines that fit in the editor, measured on a text longer than it shows.
    std::string filler;
    for (int i = 0; i < 200; ++i) filler += "fine\r\n";
    editorHost.SetText(filler);
    auto lineTop = [&](int line) {
        LRESULT index = SendMessageA(editorHost.editor, EM_LINEINDEX, line, 0);
        POINTL at{};
        SendMessageA(editorHost.editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), index);
        return at.y;
    };
    const LONG lineHeight = lineTop(1) - lineTop(0);
    ASSERT_GT(lineHeight, 0);
    int lastLine = 0;
    while (lastLine < 199 && lineTop(lastLine + 1) + lineHeight <= client.bottom) ++lastLine;
    ASSERT_GT(lastLine, 20) << "a maximized editor shows many lines";

    const struct {
        const char* where;
        int line;
        bool below;  // the dialog opens below the word's line
    } cases[] = {{"top", 0, true}, {"middle", lastLine / 2, true}, {"bottom", lastLine, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::string text;
        for (int i = 0; i < c.line; ++i) text += "fine\r\n";
        // The word towards the middle of its line, where a centred dialog would sit.
        for (int i = 0; i < 20; ++i) text += "fine ";
        const LONG start = static_cast<LONG>(text.size());
        text += "teh fine";
        RECT caret{}, word{}, dialog{};
        auto placeCaret = [&] {
            SetForegroundWindow(editorHost.compose);
            SetFocus(editorHost.editor);
            SendMessageA(editorHost.editor, EM_SETSEL, start, start);
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
            ASSERT_EQ(info.hwndCaret, editorHost.editor);
            caret = ClientToScreenRect(info.hwndCaret, info.rcCaret);
            POINTL from{}, to{};
            SendMessageA(editorHost.editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&from), start);
            SendMessageA(editorHost.editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&to),
                         start + 3);
            word =
                ClientToScreenRect(editorHost.editor, {from.x, from.y, to.x, from.y + lineHeight});
        };
        auto seen = Check(text,
                          {{DialogStep::Read(kWordTextID),
                            DialogStep::Call([&](HWND d) { GetWindowRect(d, &dialog); }),
                            DialogStep::Click(kIgnoreButtonID)}},
                          placeCaret);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].reads, std::vector<std::string>{"teh"});
        EXPECT_FALSE(Intersect(dialog, caret)) << Describe(dialog) << " " << Describe(caret);
        EXPECT_FALSE(Intersect(dialog, word)) << Describe(dialog) << " " << Describe(word);
        if (c.below)
            EXPECT_GE(dialog.top, word.bottom) << Describe(dialog) << " " << Describe(word);
        else
            EXPECT_LE(dialog.bottom, word.top) << Describe(dialog) << " " << Describe(word);
        EXPECT_GE(dialog.left, work.left) << Describe(dialog);
        EXPECT_LE(dialog.right, work.right) << Describe(dialog);
        EXPECT_GE(dialog.top, work.top) << Describe(dialog);
        EXPECT_LE(dialog.bottom, work.bottom) << Describe(dialog);
    }
}

// With no caret in the thread (the editor has not the focus), the dialog opens centred in the
// work area.
TEST_F(CheckTest, DialogOpensCentredWithoutACaret) {
    RECT work{}, dialog{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    auto noCaret = [] {
        SetFocus(nullptr);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &info));
        ASSERT_EQ(info.hwndCaret, nullptr);
    };
    auto seen = Check("teh one",
                      {{DialogStep::Call([&](HWND d) { GetWindowRect(d, &dialog); }),
                        DialogStep::Click(kIgnoreButtonID)}},
                      noCaret);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR((dialog.left + dialog.right) / 2, (work.left + work.right) / 2, 2)
        << Describe(dialog);
    EXPECT_NEAR((dialog.top + dialog.bottom) / 2, (work.top + work.bottom) / 2, 2)
        << Describe(dialog);
}

// A compose window running off the bottom of the screen, with the word low in it: on the last
// line above the screen's bottom edge, and on one below it. The dialog lies wholly inside the
// work area, off the word's line.
TEST_F(CheckTest, DialogOverAWindowOffTheBottomOfTheScreenStaysInTheWorkArea) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    MoveWindow(editorHost.compose, work.left + 40, work.bottom - 240, 640, 720, TRUE);
    RECT client{};
    GetClientRect(editorHost.compose, &client);
    MoveWindow(editorHost.editor, 0, 0, client.right, client.bottom, TRUE);

    // The screen rectangle of each line that the editor shows, measured on a longer text.
    std::string filler;
    for (int i = 0; i < 200; ++i) filler += "fine\r\n";
    editorHost.SetText(filler);
    auto lineTop = [&](int line) {
        LRESULT index = SendMessageA(editorHost.editor, EM_LINEINDEX, line, 0);
        POINTL at{};
        SendMessageA(editorHost.editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), index);
        return ClientToScreenRect(editorHost.editor, {at.x, at.y, at.x, at.y}).top;
    };
    const LONG lineHeight = lineTop(1) - lineTop(0);
    ASSERT_GT(lineHeight, 0);
    const LONG editorBottom = ClientToScreenRect(editorHost.editor, client).bottom;
    int lastShown = 0;  // the last line wholly in the editor, and the last wholly on the screen
    while (lastShown < 199 && lineTop(lastShown + 1) + lineHeight <= editorBottom) ++lastShown;
    int lastOnScreen = 0;
    while (lastOnScreen < 199 && lineTop(lastOnScreen + 1) + lineHeight <= work.bottom)
        ++lastOnScreen;
    ASSERT_GT(lineTop(lastShown), work.bottom) << "the window's last lines are off the screen";

    for (int line : {lastOnScreen, lastShown}) {
        SCOPED_TRACE("line " + std::to_string(line));
        std::string text;
        for (int i = 0; i < line; ++i) text += "fine\r\n";
        text += "fine fine teh fine";
        RECT word{}, dialog{};
        auto look = DialogStep::Call([&](HWND d) {
            CHARRANGE sel = wine_test::Selection(editorHost.editor);
            POINTL from{}, to{};
            SendMessageA(editorHost.editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&from),
                         sel.cpMin);
            SendMessageA(editorHost.editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&to),
                         sel.cpMax);
            word =
                ClientToScreenRect(editorHost.editor, {from.x, from.y, to.x, from.y + lineHeight});
            GetWindowRect(d, &dialog);
        });
        auto focusEditor = [&] {
            SetForegroundWindow(editorHost.compose);
            SetFocus(editorHost.editor);
        };
        auto seen = Check(text, {{look, DialogStep::Click(kIgnoreButtonID)}}, focusEditor);
        ASSERT_EQ(seen.size(), 1u);
        SCOPED_TRACE("word " + Describe(word) + ", dialog " + Describe(dialog) + ", work area " +
                     Describe(work));
        EXPECT_GE(dialog.left, work.left);
        EXPECT_LE(dialog.right, work.right);
        EXPECT_GE(dialog.top, work.top);
        EXPECT_LE(dialog.bottom, work.bottom);
        EXPECT_FALSE(Intersect(dialog, word));
    }
}

// A key that arrives while the dialog is being made, or just after it shows (a second Enter on
// the menu command, a letter typed on), does not answer it: the early Enter would have changed
// the word. A key pressed once the word can have been read does: here Escape, which cancels.
TEST_F(CheckTest, KeysArrivingAsTheDialogOpensDoNotAnswerIt) {
    auto seen = Check("recieve one", {{DialogStep::Call([](HWND dialog) {
                                           PostKey(dialog, WM_KEYDOWN, VK_RETURN);
                                           PostKey(dialog, WM_CHAR, 'Z');
                                       }),
                                       DialogStep::Call([](HWND dialog) {
                                           Sleep(kReadTime);
                                           PostKey(dialog, WM_KEYDOWN, VK_ESCAPE);
                                       })}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Text(), "recieve one") << "the early keys changed the word";
}

// Change To opens with the focus and its whole text selected (after the suggestions have filled
// it), so that a typed word takes its place.
TEST_F(CheckTest, ChangeToOpensFocusedWithItsTextSelected) {
    bool selected = false;
    std::string shown;
    auto seen = Check("recieve one",
                      {{DialogStep::Call([&](HWND dialog) {
                            HWND field = GetDlgItem(dialog, kChangeToEditID);
                            shown = WindowText(field);
                            DWORD from = 1, to = 0;
                            SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                                         reinterpret_cast<LPARAM>(&to));
                            selected = GetFocus() == field && from == 0 && to == shown.size();
                            for (char c : std::string("Zeal"))
                                SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
                        }),
                        DialogStep::Click(kChangeButtonID)}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(shown, "receive");
    EXPECT_TRUE(selected) << "Change To focused and all of it selected";
    EXPECT_EQ(Text(), "Zeal one");
}

namespace {

// Delivers what waits in this thread's queue as the dialog's own loop does: through the dialog
// manager, which takes a letter that the focused control does not want as a button's access key.
void DeliverQueued(HWND dialog) {
    MSG msg;
    while (IsWindow(dialog) && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Letters typed on the keyboard: each goes to the control that has the focus when it is typed.
void TypeLetters(HWND dialog, const std::string& letters) {
    for (char c : letters) {
        HWND focus = GetFocus();
        PostMessageA(focus ? focus : dialog, WM_CHAR, static_cast<unsigned char>(c), 1);
        DeliverQueued(dialog);
    }
}

// Alt and a letter: a button's access key.
void PressAltKey(HWND dialog, char letter) {
    HWND focus = GetFocus();
    PostMessageA(focus ? focus : dialog, WM_SYSCHAR, static_cast<unsigned char>(letter),
                 1 | (1 << 29));
    DeliverQueued(dialog);
}

// A click with the mouse: the button takes the focus, then acts.
void ClickButton(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    DeliverQueued(dialog);
}

}  // namespace

// Letters typed after Suggest or after the Options dialog closes, reached by its access key or
// by a click, go into Change To in place of its text: none of them is taken for a button's
// access key (c for Change, a for Add, o for Options).
TEST_F(CheckTest, LettersTypedAfterSuggestOrOptionsGoIntoChangeTo) {
    const struct {
        const char* what;
        std::function<void(HWND)> press;
        bool options;  // the Options dialog opens, and its OK closes it
        const char* typed;
    } cases[] = {
        {"Alt+S", [](HWND d) { PressAltKey(d, 's'); }, false, "reccomended"},
        {"a click on Suggest", [](HWND d) { ClickButton(d, kSuggestButtonID); }, false, "Bjorn"},
        {"Alt+O", [](HWND d) { PressAltKey(d, 'o'); }, true, "accord"},
        {"a click on Options", [](HWND d) { ClickButton(d, kMisspelledOptionsButtonID); }, true,
         "Renee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DialogScript> scripts{{DialogStep::Call([&](HWND dialog) {
                                               Sleep(kReadTime);
                                               c.press(dialog);
                                               TypeLetters(dialog, c.typed);
                                           }),
                                           DialogStep::Read(kChangeToEditID),
                                           DialogStep::Click(kIgnoreButtonID)}};
        if (c.options) scripts.push_back({DialogStep::Click(IDOK)});
        auto seen = Check("recieve one", scripts);
        EXPECT_EQ(seen.size(), c.options ? 2u : 1u) << "no other dialog opened";
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0].reads, std::vector<std::string>{c.typed});
        EXPECT_EQ(Text(), "recieve one") << "nothing changed";
        EXPECT_EQ(FileText(hostDir + "custom.vtc").find("recieve"), std::string::npos)
            << "nothing added";
    }
}

// What is typed into Change To selects the suggestion it spells, exactly, or none: never a word
// that no longer stands in the field, nor one that merely begins with what was typed.
TEST_F(CheckTest, TheSuggestionListFollowsWhatIsTypedIntoChangeTo) {
    std::vector<std::string> items;
    std::vector<LRESULT> selections;
    auto typeAndLook = [&](const std::string& typed) {
        return DialogStep::Call([&, typed](HWND dialog) {
            HWND field = GetDlgItem(dialog, kChangeToEditID);
            SetFocus(field);
            SendMessageA(field, EM_SETSEL, 0, -1);
            std::string letters = typed == "<second>" ? items.at(1) : typed;
            TypeLetters(dialog, letters);
            selections.push_back(
                SendDlgItemMessageA(dialog, kSuggestionsListID, LB_GETCURSEL, 0, 0));
        });
    };
    auto seen = Check("recieve one",
                      {{DialogStep::Call([&](HWND dialog) {
                            Sleep(kReadTime);
                            HWND list = GetDlgItem(dialog, kSuggestionsListID);
                            for (LRESULT i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                                char item[256] = {};
                                SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
                                items.push_back(item);
                            }
                        }),
                        typeAndLook("uniform"), typeAndLook("<second>"), typeAndLook("rec"),
                        typeAndLook("receive"), DialogStep::Click(kIgnoreButtonID)}});
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], "receive");
    EXPECT_EQ(selections, (std::vector<LRESULT>{LB_ERR, 1, LB_ERR, 0}));
}

namespace {

// A letter of 40 lines in a maximised compose window with 13 misspellings, from its first line
// to its last, some at the start of a line and some towards its end.
std::string FortyLineLetter() {
    const char* const kWrong[] = {"teh",     "recieve",    "mesage",    "wierd",  "tommorow",
                                  "untill",  "seperate",   "beleive",   "freind", "goverment",
                                  "acheive", "accomodate", "neccessary"};
    std::string text;
    for (int line = 0; line < 40; ++line) {
        std::string words[] = {"Thank",   "you", "for", "the",   "letter", "about", "the",
                               "meeting", "and", "the", "plans", "for",    "next",  "week"};
        if (line % 3 == 0) words[(line * 5) % std::size(words)] = kWrong[line / 3];
        for (const std::string& w : words) text += w + " ";
        text.back() = '\r';
        text += "\n";
    }
    return text;
}

}  // namespace

// In a maximised window no dialog of a 40-line letter covers its word, whether the words before
// were ignored or changed (Wine's rich-edit control leaves its hidden caret at the start of the
// text after an Ignore and at the last correction after a Change): the word is in view, and the
// dialog below its line or, low in the window, above it, inside the work area.
TEST_F(CheckTest, NoDialogOfAMaximisedLetterCoversItsWord) {
    RECT client{}, work{};
    ASSERT_TRUE(MaximiseCompose(editorHost, client, work));
    auto focusEditor = [&] {
        SetForegroundWindow(editorHost.compose);
        SetFocus(editorHost.editor);
    };
    for (int button : {kIgnoreButtonID, kChangeButtonID}) {
        SCOPED_TRACE(button == kIgnoreButtonID ? "Ignore" : "Change");
        struct Shown {
            std::string word;
            RECT word_rect, dialog, editor;
        };
        std::vector<Shown> shown;
        auto look = DialogStep::Call([&](HWND dialog) {
            HWND editor = editorHost.editor;
            CHARRANGE sel = wine_test::Selection(editor);
            POINTL from{}, to{}, next{};
            SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&from), sel.cpMin);
            SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&to), sel.cpMax);
            LRESULT line = SendMessageA(editor, EM_EXLINEFROMCHAR, 0, sel.cpMin);
            LRESULT nextStart = SendMessageA(editor, EM_LINEINDEX, line + 1, 0);
            SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&next), nextStart);
            LONG bottom = next.y > from.y ? next.y : from.y + 16;
            Shown s;
            s.word = WindowText(GetDlgItem(dialog, kWordTextID));
            s.word_rect = ClientToScreenRect(editor, {from.x, from.y, to.x, bottom});
            GetClientRect(editor, &s.editor);
            s.editor = ClientToScreenRect(editor, s.editor);
            GetWindowRect(dialog, &s.dialog);
            shown.push_back(s);
        });
        std::vector<DialogScript> scripts(13, {look, DialogStep::Click(button)});
        auto seen = Check(FortyLineLetter(), scripts, focusEditor);
        ASSERT_EQ(shown.size(), 13u);
        int covered = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            const Shown& s = shown[i];
            SCOPED_TRACE(std::to_string(i) + " " + s.word + " at " + Describe(s.word_rect) +
                         ", dialog " + Describe(s.dialog));
            EXPECT_TRUE(s.word_rect.top >= s.editor.top && s.word_rect.bottom <= s.editor.bottom)
                << "the word is in view in " << Describe(s.editor);
            if (Intersect(s.dialog, s.word_rect)) ++covered;
            EXPECT_FALSE(Intersect(s.dialog, s.word_rect));
            EXPECT_TRUE(s.dialog.top >= s.word_rect.bottom || s.dialog.bottom <= s.word_rect.top)
                << "the dialog is below or above the word's line";
            EXPECT_GE(s.dialog.left, work.left);
            EXPECT_LE(s.dialog.right, work.right);
            EXPECT_GE(s.dialog.top, work.top);
            EXPECT_LE(s.dialog.bottom, work.bottom);
        }
        EXPECT_EQ(covered, 0) << "of " << shown.size() << " dialogs";
    }
}

namespace {

// Counts the EM_SETSEL requests that reach an editor, through a subclass of its own.
struct SelectionCounter {
    static inline WNDPROC next = nullptr;
    static inline int count = 0;
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == EM_SETSEL) ++count;
        return CallWindowProcA(next, window, msg, wParam, lParam);
    }
    explicit SelectionCounter(HWND editor) : editor(editor) {
        count = 0;
        next = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    ~SelectionCounter() {
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
    }
    HWND editor;
};

}  // namespace

// The scan neither selects nor draws the words that are not put to the user: the editor gets one
// selection for the word its dialog shows (scrolled into view and drawn before the dialog opens)
// and one when the check ends, for the last span examined; it is drawn as usual afterwards.
TEST_F(CheckTest, TheEditorIsSelectedAndDrawnOnlyForTheWordShown) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += i == 150 ? "these words are teh end\r\n" : "fine words\r\n";
    text += "last";
    bool inView = false, drawn = false;
    std::string selected;
    std::vector<wine_test::DialogSeen> seen;
    {
        SelectionCounter counter(editorHost.editor);
        seen = Check(text, {{DialogStep::Call([&](HWND) {
                                 HWND editor = editorHost.editor;
                                 CHARRANGE sel = wine_test::Selection(editor);
                                 selected = text.substr(sel.cpMin, sel.cpMax - sel.cpMin);
                                 POINTL at{};
                                 SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at),
                                              sel.cpMin);
                                 RECT client{};
                                 GetClientRect(editor, &client);
                                 inView = at.y >= 0 && at.y < client.bottom;
                                 drawn = (GetWindowLongPtrA(editor, GWL_STYLE) & WS_VISIBLE) != 0;
                             }),
                             DialogStep::Click(kIgnoreButtonID)}});
        EXPECT_EQ(SelectionCounter::count, 2) << "one for the word shown, one at the end";
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(selected, "teh");
    EXPECT_TRUE(inView) << "the word is scrolled into view";
    EXPECT_TRUE(drawn) << "the editor is drawn while the dialog shows";
    CHARRANGE sel = wine_test::Selection(editorHost.editor);
    EXPECT_EQ(text.substr(sel.cpMin, sel.cpMax - sel.cpMin), "last");
    EXPECT_NE(GetWindowLongPtrA(editorHost.editor, GWL_STYLE) & WS_VISIBLE, 0)
        << "drawn again after the check";
    EXPECT_EQ(Text(), text);
}
