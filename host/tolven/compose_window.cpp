// compose_window.cpp: creating the compose window and its children on the native desktop,
// and moving the text in and out of the editor, in the mail client's code page.
#include "compose_window.h"

#include <richedit.h>
#include <winapi/rich_edit_text.h>

#include "failure.h"

namespace tolven {
namespace {

// Wraps a top-level window and the rich edit child that fills it. The constructor registers the
// window class, creates both windows and makes the top one active. Each way of setting text picks
// the code page before the text goes in, and Text reads the bytes back.
constexpr const char* kComposeClass = "TolvenCompose";
constexpr int kEditorId = 101;

void RegisterComposeClass() {
    // The static initializer runs once per process, and a failed registration is remembered: every
    // later window throws too, without a second try.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kComposeClass;
        return RegisterClassA(&wc) != 0;
    }();
    if (!registered) throw Failure("cannot register the compose window's class");
}

}  // namespace

ComposeWindow::ComposeWindow(const std::string& title) {
    RegisterComposeClass();
    window_ = CreateWindowExA(0, kComposeClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, 640, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window_) throw Failure("cannot create the compose window");
    editor_ = CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 480,
                              window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditorId)),
                              GetModuleHandleA(nullptr), nullptr);
    // A throwing constructor never reaches the destructor, so the parent window must be destroyed
    // here.
    if (!editor_) {
        DestroyWindow(window_);
        throw Failure("cannot create the compose window's editor");
    }
    SetActiveWindow(window_);
}

ComposeWindow::~ComposeWindow() {
    if (GetActiveWindow() == window_) SetActiveWindow(nullptr);
    // Destroying the parent also destroys its child, the editor.
    DestroyWindow(window_);
}

void ComposeWindow::SetText(const std::string& text) {
    SendMessageA(editor_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ComposeWindow::SetText(std::string&& text) {
    if (!winapi::SetRichEditText(editor_, std::move(text)))
        SendMessageA(editor_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string ComposeWindow::Text() const {
    LRESULT length = SendMessageA(editor_, WM_GETTEXTLENGTH, 0, 0);
    // The extra byte holds the terminating null that WM_GETTEXT writes but does not count: five
    // characters take a buffer of 6, and the resize brings it back to 5.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied =
        SendMessageA(editor_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

}  // namespace tolven
