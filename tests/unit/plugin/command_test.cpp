// command_test.cpp: the spell-check command: the record checks, the search for the editor
// under the active window, and the life of the speller instance on every path.
#include <tolven.h>

#include "editor_fixture.h"
#include "settings_fixture.h"

namespace {

using tolven_test::EditorTest;
using tolven_test::EditorText;
using Words = std::vector<std::string>;

// Matches a whole log entry, so a line logged with an argument has to be given with that argument.
bool Contains(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Compares whole entries as Contains does; the cast lets tests compare the result with plain int
// literals.
int Count(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// The compose window and the editor on a temporary drive C: holding the host's directories.
class CommandTest : public EditorTest {
  protected:
    // The base SetUp goes first, so the engine script is reset and the compose window is active
    // before the drive and the plug-in's directories are set.
    void SetUp() override {
        EditorTest::SetUp();
        char pattern[] = "/tmp/tolven-command-XXXXXX";
        // mkdtemp replaces the X's in place, which is why the pattern is a writable array. A
        // failure here leaves SetUp at once and the test body is skipped.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "Mail" / "Plugins");
        winapi::SetDriveRoot('C', root.string());
        SetPluginDirectories("C:\\Mail\\Plugins");
        // Held in an optional so that the scope begins here and ends in TearDown, not with the
        // life of the fixture object.
        installed.emplace(presenter);
    }
    // Undoes SetUp in reverse: the presenter goes first, drive C: is unmapped before its directory
    // is deleted, and the windows go last.
    void TearDown() override {
        installed.reset();
        winapi::test_hooks::ResetDriveRoots();
        std::filesystem::remove_all(root);
        EditorTest::TearDown();
    }
    // Calls the hook with a record for one menu item. The default 1 is the only id the tests
    // expect to start a check; the result is the hook's own, 0 or 1.
    LONG Run(LONG id = 1) {
        emsMenu menu{12, id, nullptr};
        return ems_special_hook(nullptr, &menu);
    }
    std::filesystem::path root;
    ui::ScriptedPresenter presenter;
    // Declared after presenter, so that it is destroyed before the presenter it was built on.
    std::optional<ui::ScopedPresenter> installed;

    // Counts over the whole log since SetUp. Equal counts also hold when no instance was opened,
    // so a test that needs one must check for VSInit itself.
    static void ExpectBalancedInstances() {
        EXPECT_EQ(Count(scripted::Log(), "VSInit"), Count(scripted::Log(), "VSShutdown"));
        EXPECT_EQ(scripted::LiveInstances(), 0);
    }
};

TEST_F(CommandTest, NullRecordDoesNothing) {
    // A made-up handle as a marker: any write to ghEditWnd, even of null, would show.
    ghEditWnd = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(ems_special_hook(nullptr, nullptr), 1);
    EXPECT_EQ(ghEditWnd, reinterpret_cast<HWND>(0x1234));
    EXPECT_TRUE(scripted::Log().empty());
}

TEST_F(CommandTest, OtherItemIdsDoNothing) {
    // 0 and 2 are the neighbours of the valid id 1. An unknown id gives 0, unlike the null record,
    // which gives 1.
    for (LONG id : {0, 2, -1, 77}) {
        SCOPED_TRACE(id);
        ghEditWnd = reinterpret_cast<HWND>(0x1234);
        EXPECT_EQ(Run(id), 0);
        EXPECT_EQ(ghEditWnd, reinterpret_cast<HWND>(0x1234));
        EXPECT_TRUE(scripted::Log().empty());
    }
}

TEST_F(CommandTest, ChecksAndCorrectsTheMessage) {
    // Only "teh" has a scripted answer, code 0 with a replacement, so "teh cat" becomes "the cat"
    // and "cat" stays as it is.
    scripted::CurrentScript().answers = {{"teh", {0, "the"}}};
    SetText("teh cat");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ghEditWnd, editor);
    EXPECT_EQ(EditorText(editor), "the cat");
    const auto& log = scripted::Log();
    EXPECT_EQ(log.front(), "VSInit");
    EXPECT_EQ(log.back(), "VSShutdown");
    EXPECT_TRUE(Contains(log, "VSSetWordMisspelledTitle Tolven - Powered by VisualSpeller"));
    ExpectBalancedInstances();
}

TEST_F(CommandTest, NoEditorUnderTheActiveWindow) {
    // The fixture's compose window and its RICHEDIT still exist here, so finding nothing shows
    // that the search stays under the active window.
    HWND other = CreateWindowExA(0, "TolvenTestCompose", "Address Book", WS_OVERLAPPEDWINDOW, 0, 0,
                                 10, 10, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "TolvenTestCompose", "list", WS_CHILD, 0, 0, 10, 10, other, nullptr, nullptr,
                    nullptr);
    SetActiveWindow(other);
    EXPECT_EQ(Run(), 1);
    DestroyWindow(other);
    // SetUp does not assign this global, so a handle left by an earlier test in the same process
    // would fail here.
    EXPECT_EQ(ghEditWnd, nullptr);
    // An empty log means that not even VSInit was called: the editor is looked for before an
    // instance is opened.
    EXPECT_TRUE(scripted::Log().empty());
}

TEST_F(CommandTest, FirstRicheditInEnumerationOrderIsScanned) {
    // A panel created before the editor holds a RICHEDIT of its own: depth first, it comes first.
    DestroyWindow(editor);
    HWND panel = CreateWindowExA(0, "TolvenTestCompose", "", WS_CHILD, 0, 0, 10, 10, compose,
                                 nullptr, nullptr, nullptr);
    HWND inner = CreateWindowExA(0, "RICHEDIT", "inner text", WS_CHILD, 0, 0, 10, 10, panel,
                                 nullptr, nullptr, nullptr);
    // A direct child of compose, created after the panel. A search by levels would reach it before
    // the nested one and check "outer text" instead.
    editor = CreateWindowExA(0, "RICHEDIT", "outer text", WS_CHILD, 0, 0, 10, 10, compose, nullptr,
                             nullptr, nullptr);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ghEditWnd, inner);
    EXPECT_EQ(scripted::CheckedWords(), (Words{"inner", "text"}));
}

TEST_F(CommandTest, ClassNamesMustMatchExactly) {
    // The fixture's real RICHEDIT would match and hide the result for the near misses below.
    DestroyWindow(editor);
    // Classes of the test's own module, so that one may differ from "RICHEDIT" in case alone.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7E57);
    // These differ by case, by a suffix, by a missing last letter and by a trailing space, so a
    // comparison that ignores case or looks at a prefix alone would be caught.
    for (const char* name : {"RichEdit", "RICHEDIT20A", "RICHEDI", "RICHEDIT "}) {
        SCOPED_TRACE(name);
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = name;
        wc.hInstance = module;
        RegisterClassA(&wc);
        HWND w =
            CreateWindowExA(0, name, "", WS_CHILD, 0, 0, 10, 10, compose, nullptr, module, nullptr);
        // Window class lookup ignores case, so "RichEdit" could have resolved to the existing
        // "RICHEDIT" class; reading the name back proves the window has the spelling under test.
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof cls);
        ASSERT_STREQ(cls, name);
    }
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(ghEditWnd, nullptr);
}

TEST_F(CommandTest, ConfigurationFailureClosesTheInstanceAndScansNothing) {
    // Two zeros make both attempts to open the standard dictionary fail; a single zero would leave
    // the second attempt to the script's default.
    scripted::CurrentScript().openStandardResults = {0, 0};
    SetText("teh cat");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(EditorText(editor), "teh cat");
    const auto& log = scripted::Log();
    // The title is set only after configuration has succeeded, so its absence shows that the
    // command stopped before that step.
    EXPECT_FALSE(Contains(log, "VSSetWordMisspelledTitle Tolven - Powered by VisualSpeller"));
    EXPECT_TRUE(scripted::CheckedWords().empty());
    EXPECT_EQ(Count(log, "VSGetSpellOptions"), 0) << "the settings are neither read nor written";
    EXPECT_FALSE(std::filesystem::exists(root / "Mail" / "TOLVEN32.INI"));
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    EXPECT_EQ(presenter.MessageBoxes()[0].caption, "Dictionary Not Found");
    EXPECT_EQ(presenter.MessageBoxes()[0].text, "C:\\MAIL\\PLUGINS\\AMERICAN.VTD");
    EXPECT_EQ(presenter.MessageBoxes()[0].owner, compose);
    ExpectBalancedInstances();
}

TEST_F(CommandTest, StopFromTheEngineStillSavesAndCloses) {
    // The answer -3 to the first word ends the scan, so "two" never reaches the engine, yet the
    // command still returns 0.
    scripted::CurrentScript().answers = {{"one", {-3, ""}}};
    SetText("one two");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(scripted::CheckedWords(), Words{"one"});
    auto log = scripted::Log();
    // Guards the iterator arithmetic below, which needs at least four entries.
    ASSERT_GE(log.size(), 4u);
    // The three reads have to come before VSShutdown, since they take the settings from the
    // instance that it closes.
    EXPECT_EQ(Words(log.end() - 4, log.end()), (Words{"VSGetSpellOptions", "VSGetSuggestionsLimit",
                                                      "VSGetCacheSize", "VSShutdown"}));
    ExpectBalancedInstances();
}

TEST_F(CommandTest, EmptyEditorStillSavesTheSettings) {
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(scripted::CheckedWords().empty());
    // The temporary drive starts with folders only, so the file's presence means that this run
    // wrote it.
    EXPECT_TRUE(std::filesystem::exists(root / "Mail" / "TOLVEN32.INI"));
    auto log = scripted::Log();
    EXPECT_EQ(Words(log.end() - 4, log.end()), (Words{"VSGetSpellOptions", "VSGetSuggestionsLimit",
                                                      "VSGetCacheSize", "VSShutdown"}));
    ExpectBalancedInstances();
}

TEST_F(CommandTest, TwoChecksInARowEachFindTheEditorAndOpenAnInstance) {
    SetText("aa bb");
    EXPECT_EQ(Run(), 0);
    HWND second = CreateWindowExA(0, "TolvenTestCompose", "Compose 2", WS_OVERLAPPEDWINDOW, 0, 0,
                                  10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND secondEditor = CreateWindowExA(0, "RICHEDIT", "cc dd", WS_CHILD, 0, 0, 10, 10, second,
                                        nullptr, nullptr, nullptr);
    // The first compose window stays open with its own editor; only the change of active window
    // leads the second check to the new one.
    SetActiveWindow(second);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ghEditWnd, secondEditor);
    // The log is not cleared between the runs, so this count and the word list below cover both
    // checks.
    EXPECT_EQ(Count(scripted::Log(), "VSInit"), 2);
    EXPECT_EQ(scripted::CheckedWords(), (Words{"aa", "bb", "cc", "dd"}));
    ExpectBalancedInstances();
    // TearDown destroys compose alone, so this window has to be closed here.
    DestroyWindow(second);
}

}  // namespace
