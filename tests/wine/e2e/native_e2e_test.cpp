// native_e2e_test.cpp: the native half of the end-to-end check. A host program in the mail
// client's place loads the real TOLVEN32.dll (with the real VSPELL32.dll and AMERICAN.VTD)
// through LoadLibraryA, checks the scenario's message in a compose window's RICHEDIT, answers
// the engine's dialog with the scripted presenter, and gets exactly the scenario's results;
// the Wine half gets the same ones from tolvhost.exe.
#include <ems-win.h>
#include <gtest/gtest.h>
#include <winapi/paths.h>
#include <winapi/scripted_presenter.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario.h"

namespace {

namespace fs = std::filesystem;

// The build's output directory, which holds both the TOLVEN32.dll that the test loads and the
// dictionary that SetUp links to.
const fs::path kBin = TOLVEN_BIN_DIR;

template <typename F>
F Entry(HMODULE module, const char* name) {
    // The detour through void (*)() keeps compilers from warning about a cast between unlike
    // function types. A name the module doesn't export comes out as a null pointer, which the
    // test's ASSERT_TRUE on the five entries catches before any call.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened reads as a marker text, so a settings file or dictionary that
    // was never written shows up differently from one written empty.
    if (!in) return "<absent>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct LineEndCase {
    const char* name;
    bool crlf;
};

class NativeEndToEnd : public ::testing::TestWithParam<LineEndCase> {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/tolven-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "Mail" / "Plugins");
        fs::create_symlink(kBin / "AMERICAN.VTD", root / "Mail" / "Plugins" / "AMERICAN.VTD");
        // With C: mapped to the temporary root, the path C:\Mail\Plugins given to the plug-in
        // leads to root/Mail/Plugins, where the dictionary link is.
        winapi::SetDriveRoot('C', root.string());
    }
    void TearDown() override {
        winapi::ResetDriveRoots();
        // remove_all deletes the symlink itself and doesn't follow it, so the dictionary in the
        // build directory survives.
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_P(NativeEndToEnd, CheckGivesTheScenarioResults) {
    const bool crlf = GetParam().crlf;
    // Applied to the message going in and to the corrected text expected back, so one set of
    // scenario constants serves both line-end styles.
    auto lineEnds = [crlf](std::string_view text) {
        return crlf ? e2e::WithCrLf(text) : std::string(text);
    };

    HMODULE module = LoadLibraryA((kBin / "TOLVEN32.dll").c_str());
    ASSERT_NE(module, nullptr);
    auto init = Entry<decltype(&ems_plugin_init)>(module, "ems_plugin_init");
    auto specialInfo = Entry<decltype(&ems_special_info)>(module, "ems_special_info");
    auto specialHook = Entry<decltype(&ems_special_hook)>(module, "ems_special_hook");
    auto finish = Entry<decltype(&ems_plugin_finish)>(module, "ems_plugin_finish");
    auto freeBlock = Entry<decltype(&ems_free)>(module, "ems_free");
    ASSERT_TRUE(init && specialInfo && specialHook && finish && freeBlock);

    char configDir[] = "C:\\Mail\\Plugins";
    HWND mainWindow = nullptr;
    emsMailConfig mailConfig{28, &mainWindow, configDir, {16, nullptr, nullptr, nullptr}};
    emsPluginInfo info{};
    void* globals = nullptr;
    ASSERT_EQ(init(&globals, 3, &mailConfig, &info), 0);
    // Blocks that the plug-in hands out go back through its own ems_free, not the test's
    // allocator.
    freeBlock(info.desc);
    freeBlock(info.icon);
    emsMenu item{12, 1, nullptr};
    ASSERT_EQ(specialInfo(globals, &item), 0);

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "E2ECompose";
    RegisterClassA(&wc);
    HWND compose = CreateWindowExA(0, "E2ECompose", "letter.txt", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                   440, nullptr, nullptr, nullptr, nullptr);
    const std::string message = lineEnds(e2e::kMessage);
    HWND editor = CreateWindowExA(0, "RICHEDIT", message.c_str(), WS_CHILD | ES_MULTILINE, 0, 0,
                                  640, 440, compose, nullptr, nullptr, nullptr);
    // mainWindow is null and the hook's arguments carry no compose window handle, so the window is
    // made active before the call.
    SetActiveWindow(compose);

    winapi::ScriptedPresenter presenter;
    for (const e2e::Answer& answer : e2e::kAnswers) {
        // One script per expected opening, in scenario order. The typing step comes before the
        // button press, because the press is what ends the answer.
        winapi::DialogScript& script = presenter.OnDialog(std::string(e2e::kDialogCaption));
        if (answer.changeTo != nullptr) script.Type(kChangeToEditID, answer.changeTo);
        script.Press(answer.button);
    }
    LONG result;
    {
        winapi::ScopedPresenter installed(presenter);
        result = specialHook(globals, &item);
    }
    EXPECT_EQ(result, 0);

    // Fatal on a mismatch, since the loop below indexes Dialogs() by the scenario's count and
    // would run past the end if fewer dialogs had opened.
    ASSERT_EQ(presenter.Dialogs().size(), std::size(e2e::kAnswers));
    for (size_t i = 0; i < std::size(e2e::kAnswers); ++i) {
        SCOPED_TRACE(i);
        const winapi::DialogRecord& dialog = presenter.Dialogs()[i];
        EXPECT_EQ(dialog.shown.caption, e2e::kDialogCaption);
        const winapi::ControlState* word = dialog.shown.Control(kWordTextID);
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->text, e2e::kAnswers[i].word);
        EXPECT_FALSE(dialog.ranOutOfInput);
        EXPECT_EQ(dialog.failedSteps, 0);
    }

    LRESULT n = SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXTLENGTH leaves out the terminating null, but WM_GETTEXT takes a size that includes
    // it and returns the count without it. For "ab", n is 2, the buffer is 3, and resize trims it
    // back to 2.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(editor, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    EXPECT_EQ(text, lineEnds(e2e::kCorrected));
    // Both files are expected in Mail, the parent of the Plugins folder, and are read before
    // finish runs, so the check itself must have written them.
    EXPECT_EQ(FileBytes(root / "Mail" / "TOLVEN32.INI"), e2e::kSettingsFile);
    EXPECT_EQ(FileBytes(root / "Mail" / "custom.vtc"), e2e::kCustomDictionary);

    SetActiveWindow(nullptr);
    DestroyWindow(compose);
    EXPECT_EQ(finish(globals), 0);
    // freeBlock points into the module, so the menu text has to be released before FreeLibrary
    // unloads it.
    freeBlock(item.desc);
    FreeLibrary(module);
}

// The lambda names the runs by their line ends, so a failure reads CheckGivesTheScenarioResults/Lf
// or /CrLf instead of a bare index.
INSTANTIATE_TEST_SUITE_P(LineEnds, NativeEndToEnd,
                         ::testing::Values(LineEndCase{"Lf", false}, LineEndCase{"CrLf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
