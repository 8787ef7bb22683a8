// editor_fixture.h: a compose window with a RICHEDIT child on the native desktop, the scripted
// engine reset for each test, and helpers to read the editor back.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <string>

#include "scripted_engine.h"

namespace tolven_test {

// WM_GETTEXTLENGTH leaves out the closing NUL but the size given to WM_GETTEXT includes it, hence
// the extra character that is trimmed afterwards: "the cat" gives 7, a buffer of 8, then 7 again.
inline std::string EditorText(HWND editor) {
    LRESULT n = SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(editor, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
}

// Starts at -1, -1 so that a request that fills nothing is not mistaken for a caret at 0.
inline CHARRANGE Selection(HWND editor) {
    CHARRANGE range{-1, -1};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

// Empties the undo history and returns the number of steps. It also stops when an undo is refused,
// which would otherwise loop for ever.
inline int UndoAll(HWND editor) {
    int steps = 0;
    while (SendMessageA(editor, EM_CANUNDO, 0, 0) && SendMessageA(editor, EM_UNDO, 0, 0)) ++steps;
    return steps;
}

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scripted::Reset();
        // A class name can be registered only once per module, so the static runs this for the
        // first test alone.
        static const ATOM cls = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "TolvenTestCompose";
            return RegisterClassA(&wc);
        }();
        (void)cls;
        compose = CreateWindowExA(0, "TolvenTestCompose", "Compose", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                  300, nullptr, nullptr, nullptr, nullptr);
        editor = CreateWindowExA(0, "RICHEDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, compose,
                                 reinterpret_cast<HMENU>(100), nullptr, nullptr);
        SetActiveWindow(compose);
    }
    void TearDown() override {
        // Cleared first so that no destroyed window is left active; destroying compose takes the
        // child editor with it.
        SetActiveWindow(nullptr);
        DestroyWindow(compose);
    }
    void SetText(const std::string& text) {
        SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    HWND compose = nullptr;
    HWND editor = nullptr;
};

}  // namespace tolven_test
