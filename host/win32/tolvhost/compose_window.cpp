// compose_window.cpp: the compose window's creation, its messages and menu commands, and the
// moving of a message file's text into and out of the rich-edit control.
#include "compose_window.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

#include "editor_subclass.h"
#include "file_chooser.h"
#include "menu_bar.h"
#include "text_file.h"

namespace tolvhost {
namespace {

// Puts a rich-edit control into a top-level window and ties it to a plug-in and a message file.
// Window messages find their object through a pointer in the window's user data; menu commands go
// from Handle through Command to the methods that open, save or run the plug-in. The control's
// modified flag is the one record of unsaved work: Open and a successful SaveAs clear it, and the
// title and ConfirmDiscard read it. A window or plug-in that cannot be made leaves its reason in
// pluginError_.
constexpr char kWindowClass[] = "TolvhostCompose";
constexpr char kProgramName[] = "tolvhost";
constexpr int kEditorId = 100;

// The lambda runs on the first call only; later calls get that first result, a failure included,
// and their `proc` is not looked at.
bool RegisterComposeClass(WNDPROC proc) {
    static const bool registered = [proc] {
        // Loading the library registers the "RICHEDIT" class, which the constructor needs for the
        // editor.
        if (LoadLibraryA("riched32.dll") == nullptr) return false;
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        // WNDCLASS takes a system colour as its index plus one, so that no colour looks like a
        // null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kWindowClass;
        return RegisterClassA(&wc) != 0;
    }();
    return registered;
}

// Where EM_STREAMIN reads from.
struct StreamSource {
    // Borrowed: the string must outlive the streaming. `at` is the next byte to hand out and never
    // passes the text's size.
    const std::string* text;
    size_t at;
};

// The control calls this until it gets 0 bytes. With 10 bytes of text and room for 4, the calls
// give 4, 4, 2 and then 0.
DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    size_t n =
        std::min(static_cast<size_t>(size < 0 ? 0 : size), source->text->size() - source->at);
    std::memcpy(buffer, source->text->data() + source->at, n);
    source->at += n;
    *got = static_cast<LONG>(n);
    // Zero means no error; the end of the text is told by the count alone.
    return 0;
}

// Puts `text` into `editor` as plain text: EM_STREAMIN with SF_TEXT, since WM_SETTEXT would
// take a text that begins with "{\rtf" for rich text and lose its bytes.
void StreamInText(HWND editor, const std::string& text) {
    // A local is enough, since EM_STREAMIN makes all its callbacks before SendMessageA returns.
    StreamSource source{&text, 0};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadStream;
    SendMessageA(editor, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
}

// Cuts after the last separator of either kind: "C:\mail/a.txt" gives "a.txt", and a path without
// one comes back whole.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ComposeWindow::ComposeWindow(const std::string& pluginFolder, bool mainWindow)
    : mainWindow_(mainWindow) {
    if (!RegisterComposeClass(WindowProc)) {
        pluginError_ = "the rich-edit control (riched32.dll) is not available";
        return;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // `this` travels as the creation parameter, which WindowProc stores at WM_NCCREATE.
    window_ = CreateWindowExA(0, kWindowClass, kProgramName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 640, 440, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        pluginError_ = "the compose window cannot be made";
        return;
    }
    editor_ =
        CreateWindowExA(WS_EX_CLIENTEDGE, "RICHEDIT", "",
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_WANTRETURN | ES_NOHIDESEL,
                        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(kEditorId), instance, nullptr);
    if (editor_ != nullptr) {
        SubclassEditor(editor_);
        // A rich-edit control sends no EN_CHANGE unless asked, and without it the title would miss
        // the user's edits.
        SendMessageA(editor_, EM_SETEVENTMASK, 0, ENM_CHANGE);
        // Twice the file size, because a text of lone LFs doubles when Open turns each into CR LF.
        SendMessageA(editor_, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(kMaxTextFileSize) * 2);
        SendMessageA(editor_, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    try {
        plugin_ = std::make_unique<PluginHost>(pluginFolder, &window_);
    } catch (const tolvhost::PluginError& e) {
        // A missing plug-in does not stop the window: plugin_ stays null, the menu gets no items,
        // and editing still works.
        pluginError_ = e.what();
    }
    std::vector<std::string> items = plugin_ ? plugin_->Items() : std::vector<std::string>{};
    SetMenu(window_, BuildMenuBar(items, plugin_ != nullptr));
    // Measured after SetMenu, as the menu bar takes its height from the client area; the editor
    // was made with no size.
    RECT client{};
    GetClientRect(window_, &client);
    if (editor_ != nullptr) MoveWindow(editor_, 0, 0, client.right, client.bottom, FALSE);
    UpdateTitle();
}

ComposeWindow::~ComposeWindow() {
    // Destroying the window sends WM_NCDESTROY to this object while it still exists, and Handle
    // then clears both handles.
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
    plugin_.reset();  // after the window: the plug-in's editor handle is gone with it
}

bool ComposeWindow::Open(const std::string& path, std::string& error) {
    std::string text;
    // A failed read returns before the editor, path_ or lineEnd_ is touched.
    if (!ReadTextFile(path, text, error)) return false;
    // Taken from the text as read; after the conversion below each line would end in CR LF.
    lineEnd_ = DetectLineEnd(text);
    // The editor gets Windows line ends, as a mail client's message has them.
    std::string editorText = WithLineEnds(text, LineEnd::kCrLf);
    StreamInText(editor_, editorText);
    // Loading is not an edit: it must be neither undoable nor counted as unsaved, so both are
    // reset after the streaming.
    SendMessageA(editor_, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageA(editor_, EM_SETMODIFY, FALSE, 0);
    SendMessageA(editor_, EM_SETSEL, 0, 0);
    path_ = path;
    UpdateTitle();
    return true;
}

bool ComposeWindow::Save(std::string& error) {
    if (path_.empty()) {
        error = "the message has no file yet";
        return false;
    }
    return SaveAs(path_, error);
}

bool ComposeWindow::SaveAs(const std::string& path, std::string& error) {
    // On a failed write path_ and the modified flag stay as they were, so the text still counts as
    // unsaved.
    if (!WriteTextFile(path, FileText(), error)) return false;
    path_ = path;
    SendMessageA(editor_, EM_SETMODIFY, FALSE, 0);
    UpdateTitle();
    return true;
}

std::string ComposeWindow::EditorText() const {
    LRESULT n = SendMessageA(editor_, WM_GETTEXTLENGTH, 0, 0);
    if (n <= 0) return {};
    // One more byte for the null that WM_GETTEXT writes but does not count: for "ab" the buffer
    // holds 3, `got` is 2, and the resize drops the null.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    LRESULT got =
        SendMessageA(editor_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return text;
}

LONG ComposeWindow::RunSpecialItem(size_t index) {
    if (!plugin_) return EMSR_NOT_RUN;
    // The plug-in looks for the editor under the active window.
    SetActiveWindow(window_);
    LONG result = plugin_->RunItem(index);
    // The item may have changed the text, so the title's mark is brought up to date.
    UpdateTitle();
    return result;
}

bool ComposeWindow::ConfigurePlugin() {
    if (!plugin_) return false;
    SetActiveWindow(window_);
    plugin_->Configure();
    return true;
}

LRESULT CALLBACK ComposeWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ComposeWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages come before WM_NCCREATE, when no pointer is stored, and others before
    // CreateWindowExA has returned and set window_; both kinds get the default handling.
    if (self == nullptr || self->window_ != window)
        return DefWindowProcA(window, msg, wParam, lParam);
    return self->Handle(msg, wParam, lParam);
}

LRESULT ComposeWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            if (editor_ != nullptr) MoveWindow(editor_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_SETFOCUS:
            if (editor_ != nullptr) SetFocus(editor_);
            return 0;
        case WM_COMMAND:
            // A menu command has a zero lParam; a control's notification carries its window handle
            // there.
            if (lParam == 0)
                Command(LOWORD(wParam));
            else if (LOWORD(wParam) == kEditorId && HIWORD(wParam) == EN_CHANGE)
                UpdateTitle();
            return 0;
        case WM_CLOSE:
            // Not passed on to DefWindowProcA, which would destroy the window even after a Cancel.
            if (ConfirmDiscard()) DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            if (mainWindow_) PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            // Kept in a local because window_ is cleared before the last default call needs the
            // handle. Clearing the user data cuts the window off from this object, which can
            // outlive it.
            HWND window = window_;
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            editor_ = nullptr;
            return DefWindowProcA(window, msg, wParam, lParam);
        }
        default:
            return DefWindowProcA(window_, msg, wParam, lParam);
    }
}

void ComposeWindow::Command(UINT id) {
    std::string error;
    switch (id) {
        case kCmdOpen:
            if (ConfirmDiscard()) ChooseAndOpen();
            break;
        case kCmdSave:
            if (path_.empty())
                ChooseAndSave();
            else if (!Save(error))
                ShowError(error);
            break;
        case kCmdSaveAs:
            ChooseAndSave();
            break;
        case kCmdExit:
            // Takes the same way as the close box, so the question about unsaved changes is asked
            // there.
            PostMessageA(window_, WM_CLOSE, 0, 0);
            break;
        case kCmdSettings:
            ConfigurePlugin();
            break;
        default:
            // The distance from the first id is the item's index: kCmdSpecialFirst + 2 runs item
            // 2.
            if (id >= kCmdSpecialFirst && id <= kCmdSpecialLast)
                RunSpecialItem(id - kCmdSpecialFirst);
            break;
    }
}

void ComposeWindow::ChooseAndOpen() {
    char file[MAX_PATH];
    if (!ChooseTextFile(window_, false, path_, file)) return;
    std::string error;
    if (!Open(file, error)) ShowError(error);
}

void ComposeWindow::ChooseAndSave() {
    char file[MAX_PATH];
    if (!ChooseTextFile(window_, true, path_, file)) return;
    std::string error;
    if (!SaveAs(file, error)) ShowError(error);
}

// True means the caller may drop the text: it is unmodified, was saved just now, or the user
// answered No.
bool ComposeWindow::ConfirmDiscard() {
    if (editor_ == nullptr || !SendMessageA(editor_, EM_GETMODIFY, 0, 0)) return true;
    std::string name = path_.empty() ? "the new message" : BaseName(path_);
    int answer = MessageBoxA(window_, ("Save the changes to " + name + "?").c_str(), kProgramName,
                             MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) return true;
    std::string error;
    if (path_.empty()) {
        ChooseAndSave();
        // ChooseAndSave returns nothing, so the flag tells the outcome: a cancelled choice or a
        // failed write leaves it set, and the text is kept.
        return !SendMessageA(editor_, EM_GETMODIFY, 0, 0);
    }
    if (Save(error)) return true;
    ShowError(error);
    return false;
}

void ComposeWindow::ShowError(const std::string& text) const {
    MessageBoxA(window_, text.c_str(), kProgramName, MB_OK | MB_ICONERROR);
}

// A changed "C:\mail\a.txt" shows as "a.txt * - tolvhost".
void ComposeWindow::UpdateTitle() const {
    if (window_ == nullptr) return;
    std::string title = path_.empty() ? "New message" : BaseName(path_);
    if (editor_ != nullptr && SendMessageA(editor_, EM_GETMODIFY, 0, 0)) title += " *";
    title += std::string(" - ") + kProgramName;
    SetWindowTextA(window_, title.c_str());
}

}  // namespace tolvhost
