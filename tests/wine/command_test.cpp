// command_test.cpp: the spell-check command of the loaded plug-in on real Windows windows: the
// editor search among the active window's descendants (real EnumChildWindows and class names),
// the message box when no dictionary opens, and the engine calls of a check, seen in the log of
// the scripted engine (the module that the plug-in imports is the one this program links).
#include "cbt_driver.h"
#include "editor_subclass.h"
#include "plugin_fixture.h"
#include "rich_edit_fixture.h"
#include "scripted_engine.h"

namespace {

using wine_test::CbtDriver;
using wine_test::DialogStep;
using Words = std::vector<std::string>;

class CommandTest : public wine_test::PluginTest {
  protected:
    void SetUp() override {
        PluginTest::SetUp();
        if (HasFatalFailure()) return;
        scripted::Reset();
        Init();
        ASSERT_TRUE(window.Open());
    }
    void TearDown() override {
        window.Close();
        PluginTest::TearDown();
    }
    LONG Hook(LONG id = 1) {
        emsMenu menu{sizeof(emsMenu), id, nullptr};
        return specialHook(nullptr, &menu);
    }

    wine_test::ComposeWindow window;
};

TEST_F(CommandTest, ChecksTheEditorOfTheActiveWindow) {
    window.SetText("teh cat");
    scripted::CurrentScript().answers = {{"teh", {0, "the"}}};
    EXPECT_EQ(Hook(), 0);
    EXPECT_EQ(wine_test::EditorText(window.editor), "the cat");
    EXPECT_EQ(scripted::CheckedWords(), (Words{"teh", "cat"}));
    EXPECT_EQ(scripted::LiveInstances(), 0);
}

TEST_F(CommandTest, FindsAnEditorNestedInAPane) {
    window.Close();
    ASSERT_TRUE(window.Open());
    HWND pane = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                window.compose, nullptr, nullptr, nullptr);
    SetParent(window.editor, pane);
    window.SetText("nested words");
    EXPECT_EQ(Hook(), 0);
    EXPECT_EQ(scripted::CheckedWords(), (Words{"nested", "words"}));
}

TEST_F(CommandTest, OtherEditorClassesAreNotTaken) {
    ASSERT_NE(LoadLibraryA("riched20.dll"), nullptr);
    DestroyWindow(window.editor);
    HWND other = CreateWindowExA(0, "RichEdit20A", "some words", WS_CHILD | WS_VISIBLE, 0, 0, 100,
                                 100, window.compose, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    HWND edit = CreateWindowExA(0, "EDIT", "more words", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                window.compose, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Hook(), 1) << "no window of class RICHEDIT";
    EXPECT_EQ(scripted::Log(), Words{}) << "no speller instance";
}

TEST_F(CommandTest, NoActiveWindowRunsNothing) {
    SetActiveWindow(nullptr);
    if (GetActiveWindow() != nullptr) GTEST_SKIP() << "the window manager keeps a window active";
    EXPECT_EQ(Hook(), 1);
    EXPECT_EQ(scripted::Log(), Words{});
}

TEST_F(CommandTest, OtherItemsAndANullRecord) {
    EXPECT_EQ(Hook(2), 0);
    EXPECT_EQ(specialHook(nullptr, nullptr), 1);
    EXPECT_EQ(scripted::Log(), Words{});
}

// Both opening attempts fail: the plug-in's one message box, owned by the active window, with
// the path of the first attempt; then the command ends with 1 and writes nothing back.
TEST_F(CommandTest, MissingDictionaryShowsTheMessageBox) {
    window.SetText("some words");
    scripted::CurrentScript().openStandardResults = {0, 0};
    HWND owner = nullptr;
    CbtDriver driver({{DialogStep::Call([&](HWND box) { owner = GetWindow(box, GW_OWNER); }),
                       DialogStep::Read(0xFFFF), DialogStep::Click(IDOK)}});
    EXPECT_EQ(Hook(), 1);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0].caption, "Dictionary Not Found");
    std::string path = configDir + "AMERICAN.VTD";
    CharUpperA(path.data());
    EXPECT_EQ(driver.Seen()[0].reads, (Words{path}));
    EXPECT_EQ(owner, window.compose);
    EXPECT_EQ(scripted::CheckedWords(), Words{});
    EXPECT_EQ(scripted::LiveInstances(), 0);
    EXPECT_EQ(wine_test::FileText(IniPath()), "<absent>") << "nothing written back";
}

}  // namespace
