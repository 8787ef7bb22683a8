// dialog_fixture.h: what the dialog tests share: the ids of winapi_test.rc, a dialog procedure
// whose behaviour a test sets and which logs every command it gets (its state lives on the
// dialog window, at DWLP_USER), and a scripted presenter installed for each test.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <ui/scripted_presenter.h>

#include <functional>
#include <string>
#include <vector>

namespace winapi_test {

inline constexpr int kTestDialog = 100;
inline constexpr int kNestedDialog = 101;
inline constexpr int kExtendedDialog = 102;
inline constexpr int kBareDialog = 103;
inline constexpr int kBrokenDialog = 104;
inline constexpr int kStuckDialog = 105;
inline constexpr int kLoggedDialog = 106;
inline constexpr int kField = 201;
inline constexpr int kAutoCheck = 202;
inline constexpr int kPlainCheck = 203;
inline constexpr int kNotifyList = 204;
inline constexpr int kQuietList = 205;
inline constexpr int kNested = 206;
inline constexpr int kReadOnly = 207;
inline constexpr int kDisabled = 208;

// The window that has the keyboard focus, as SetFocus answers it; the focus is given back.
inline HWND FocusedWindow() {
    HWND focused = SetFocus(nullptr);
    SetFocus(focused);
    return focused;
}

// What one dialog procedure does; given to DialogBoxParamA as its initialisation value.
struct DialogBehaviour {
    // Called for WM_INITDIALOG; its result is the procedure's.
    std::function<BOOL(HWND)> init = [](HWND) { return TRUE; };
    // Called for every WM_COMMAND after it is logged; true when handled. By default IDOK and
    // IDCANCEL end the dialog with their own id.
    std::function<bool(HWND, WORD id, WORD code)> command = [](HWND dialog, WORD id, WORD) {
        if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
        return true;
    };
    // Every command, as "id/code".
    std::vector<std::string> log;
};

inline INT_PTR CALLBACK BehaviourProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return reinterpret_cast<DialogBehaviour*>(lParam)->init(dialog);
    }
    auto* behaviour = reinterpret_cast<DialogBehaviour*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!behaviour || msg != WM_COMMAND) return FALSE;
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    behaviour->log.push_back(std::to_string(id) + "/" + std::to_string(code));
    return behaviour->command(dialog, id, code);
}

// The main program: the test program embeds winapi_test.rc.
inline HINSTANCE TestModule() {
    return GetModuleHandleA(nullptr);
}

inline INT_PTR RunDialog(int id, DialogBehaviour& behaviour, HWND owner = nullptr) {
    return DialogBoxParamA(TestModule(), MAKEINTRESOURCEA(id), owner, BehaviourProc,
                           reinterpret_cast<LPARAM>(&behaviour));
}

class DialogTest : public ::testing::Test {
  protected:
    ui::ScriptedPresenter presenter;
    ui::ScopedPresenter installed{presenter};
};

}  // namespace winapi_test
