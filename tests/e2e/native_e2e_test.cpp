// native_e2e_test.cpp: the native half of the end-to-end check. tolven's host session, in the
// mail client's place, loads the real TOLVEN32.dll (with the real VSPELL32.dll and AMERICAN.VTD)
// from the program's directory, checks the scenario's message in a compose window's RICHEDIT,
// the engine's dialog answered by the scripted presenter, and gets exactly the scenario's
// results; the Wine half gets the same ones from tolvhost.exe.
#include <gtest/gtest.h>
#include <ui/scripted_presenter.h>
#include <winapi/paths.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../scenarios/e2e_scenario.h"
#include "../unit/mail_drive.h"
#include "host_session.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBin = TOLVEN_BIN_DIR;

struct LineEndCase {
    const char* name;
    bool crlf;
};

// Each of the two line-end cases runs with a fixture object of its own, so the settings file and
// custom dictionary written by one check are not there for the other.
class NativeEndToEnd : public ::testing::TestWithParam<LineEndCase> {
  protected:
    void SetUp() override {
        // create_symlink throws when the link exists already or its directory is missing, which
        // fails the test before its body starts.
        fs::create_symlink(kBin / "AMERICAN.VTD", root / "Mail" / "Plugins" / "AMERICAN.VTD");
    }
    tolven_test::MailDrive drive;
    // Initialised from drive, so it has to stay declared after it.
    fs::path root = drive.root;
};

TEST_P(NativeEndToEnd, CheckGivesTheScenarioResults) {
    const bool crlf = GetParam().crlf;
    auto lineEnds = [crlf](std::string_view text) {
        return crlf ? e2e::WithCrLf(text) : std::string(text);
    };

    // An optional lets the constructor run inside ASSERT_NO_THROW while the session lives on to
    // the end of the test.
    std::optional<tolven::HostSession> session;
    ASSERT_NO_THROW(session.emplace("C:\\Mail\\Plugins"));

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "E2ECompose";
    RegisterClassA(&wc);
    HWND compose = CreateWindowExA(0, "E2ECompose", "letter.txt", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                   440, nullptr, nullptr, nullptr, nullptr);
    const std::string message = lineEnds(e2e::kMessage);
    HWND editor = CreateWindowExA(0, "RICHEDIT", message.c_str(), WS_CHILD | ES_MULTILINE, 0, 0,
                                  640, 440, compose, nullptr, nullptr, nullptr);
    // RunSpellCheck takes no window argument, so the compose window is made the active one before
    // the call.
    SetActiveWindow(compose);

    ui::ScriptedPresenter presenter;
    // The whole script is queued before the check starts, one dialog per answer and in the same
    // order; a null changeTo leaves the edit field as the dialog filled it.
    for (const e2e::Answer& answer : e2e::kAnswers) {
        ui::DialogScript& script = presenter.OnDialog(std::string(e2e::kDialogCaption));
        if (answer.changeTo != nullptr) script.Type(kChangeToEditID, answer.changeTo);
        script.Press(answer.button);
    }
    LONG result;
    {
        ui::ScopedPresenter installed(presenter);
        result = session->RunSpellCheck();
    }
    EXPECT_EQ(result, 0);

    // Fatal on a mismatch, because the loop below indexes Dialogs() by the answer's number.
    ASSERT_EQ(presenter.Dialogs().size(), std::size(e2e::kAnswers));
    for (size_t i = 0; i < std::size(e2e::kAnswers); ++i) {
        SCOPED_TRACE(i);
        const ui::DialogRecord& dialog = presenter.Dialogs()[i];
        EXPECT_EQ(dialog.shown.caption, e2e::kDialogCaption);
        const ui::ControlState* word = dialog.shown.Control(kWordTextID);
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->text, e2e::kAnswers[i].word);
        EXPECT_FALSE(dialog.ranOutOfInput);
        EXPECT_EQ(dialog.failedSteps, 0);
    }

    LRESULT n = SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT takes a size that includes the closing NUL but returns the count without it: for
    // 5 characters the buffer is 6 and is then cut back to 5.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(editor, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    // The expected text goes through the same line-end conversion as the message, while both files
    // must match the same bytes in either case.
    EXPECT_EQ(text, lineEnds(e2e::kCorrected));
    EXPECT_EQ(e2e::FileBytes(root / "Mail" / "TOLVEN32.INI"), e2e::kSettingsFile);
    EXPECT_EQ(e2e::FileBytes(root / "Mail" / "custom.vtc"), e2e::kCustomDictionary);

    SetActiveWindow(nullptr);
    // Destroys the child editor too.
    DestroyWindow(compose);
}

// The generator's names end the test names, as in
// LineEnds/NativeEndToEnd.CheckGivesTheScenarioResults/CrLf, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(LineEnds, NativeEndToEnd,
                         ::testing::Values(LineEndCase{"Lf", false}, LineEndCase{"CrLf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
