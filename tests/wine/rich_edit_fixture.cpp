// rich_edit_fixture.cpp: the compose window with its rich-edit child, made afresh for each test.
#include "rich_edit_fixture.h"

namespace wine_test {

std::string EditorText(HWND editor) {
    // The length leaves out the closing null, so the buffer gets one more byte; the count
    // WM_GETTEXT returns trims it again. For "abc" that is 3, 4 and 3.
    LRESULT n = SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    LRESULT got =
        SendMessageA(editor, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got));
    return text;
}

CHARRANGE Selection(HWND editor) {
    // A range of -1 to -1 remains if the control does not fill it in.
    CHARRANGE range{-1, -1};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

int UndoAll(HWND editor) {
    int steps = 0;
    // The cap ends the loop even if the control goes on reporting something to undo.
    while (steps < 10000 && SendMessageA(editor, EM_CANUNDO, 0, 0) &&
           SendMessageA(editor, EM_UNDO, 0, 0))
        ++steps;
    return steps;
}

namespace {

constexpr int kEditorId = 100;

// The compose window gives the focus it gets to its editor, as a mail client's does: when a
// modal dialog ends, the focus comes back to the editor.
LRESULT CALLBACK ComposeProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFOCUS) {
        if (HWND editor = GetDlgItem(window, kEditorId)) SetFocus(editor);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

bool ComposeWindow::Open() {
    static const bool ready = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ComposeProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TolvenTestCompose";
        return LoadLibraryA("riched32.dll") != nullptr && RegisterClassA(&wc) != 0;
    }();
    if (!ready) return false;
    compose = CreateWindowExA(0, "TolvenTestCompose", "Compose", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                              300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (compose == nullptr) return false;
    editor = CreateWindowExA(
        0, "RICHEDIT", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
        400, 300, compose, reinterpret_cast<HMENU>(kEditorId), GetModuleHandleA(nullptr), nullptr);
    ShowWindow(compose, SW_SHOW);
    SetActiveWindow(compose);
    return editor != nullptr;
}

void ComposeWindow::Close() {
    // Destroying the parent destroys the editor with it. Clearing both handles lets the destructor
    // call Close again after TearDown.
    if (compose != nullptr) DestroyWindow(compose);
    compose = nullptr;
    editor = nullptr;
}

void ComposeWindow::SetText(const std::string& text) {
    SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Empties the undo buffer so that UndoAll counts only later changes.
    SendMessageA(editor, EM_EMPTYUNDOBUFFER, 0, 0);
}

}  // namespace wine_test
