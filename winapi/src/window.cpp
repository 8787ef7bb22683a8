// window.cpp: windows of the native subset: classes, creation and destruction, the parent and
// child links, message dispatch, window text and data, the active and focus windows, and the
// enumeration of child windows in Windows' order (depth first, children before next sibling).
#include "window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>

namespace winapi::detail {
namespace {

struct Desktop {
    // System classes have a null instance; a module's own classes its instance, and a module
    // may register a class whose name a system class already has. There are a few of each,
    // searched in order; what is found is used before anything can register another. Each class
    // stays where it is, since its windows point to it.
    std::vector<std::unique_ptr<WindowClass>> systemClasses;
    std::vector<std::unique_ptr<WindowClass>> moduleClasses;
    std::vector<uint32_t> freeSlots;  // slots without a window, the most recently freed last
    uint32_t usedSlots = 1;           // slots [1, usedSlots) have had a window
    std::vector<HWND> topLevel;
    HWND active = nullptr;
    HWND focus = nullptr;
};

// Constant-initialised like the window table: there before the system classes' static
// initialisers register their classes, and without a guard on every use.
constinit Desktop gDesktop;

Desktop& TheDesktop() {
    return gDesktop;
}

char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c;
}

// Whether a class's name is the `length` characters of `name`, ASCII letters compared without
// regard to case.
bool SameName(const std::string& className, const char* name, size_t length) {
    if (className.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        const char a = className[i];
        const char b = name[i];
        if (a != b && FoldCase(a) != FoldCase(b))  // most names are spelt as registered
            return false;
    }
    return true;
}

HWND HandleOf(uint32_t slot, uint32_t generation) {
    return reinterpret_cast<HWND>((uintptr_t{generation} << 16) | (uintptr_t{slot} << 2));
}

// A slot for a new window (its generation already advanced), or null when the table is full.
Window* NewWindow(Desktop& desktop) {
    uint32_t index;
    if (!desktop.freeSlots.empty()) {
        index = desktop.freeSlots.back();
        desktop.freeSlots.pop_back();
    } else if (desktop.usedSlots < kMaxSlots) {
        index = desktop.usedSlots++;
    } else {
        return nullptr;
    }
    WindowSlot& slot = gWindowSlots[index];
    if (!slot.window) slot.window = std::make_unique<Window>();
    Window* window = slot.window.get();
    ++window->generation;
    slot.handle = HandleOf(index, window->generation);
    window->handle = slot.handle;
    return window;
}

// Empties the window's slot. The window's strings and lists keep their storage for the next
// window in the slot, which finds them empty and its other fields as CreateWindowExA sets
// them; a slot whose generations are used up is never given out again.
void FreeWindow(Desktop& desktop, WindowSlot& slot) {
    slot.handle = nullptr;
    Window& w = *slot.window;
    w.handle = nullptr;
    w.classState.reset();
    w.text.clear();
    w.children.clear();
    w.extra.clear();
    if (w.generation < kMaxGeneration)
        desktop.freeSlots.push_back(static_cast<uint32_t>(&slot - gWindowSlots));
}

// The windows that go with one that is destroyed, listed before the first of them goes (their
// messages may make or destroy other windows); kept on the stack for as many as a dialog has.
class Dependents {
  public:
    void Add(HWND hwnd) {
        if (count_ < kInline) {
            inline_[count_] = hwnd;
        } else {
            if (count_ == kInline) more_.assign(inline_, inline_ + kInline);
            more_.push_back(hwnd);
        }
        ++count_;
    }
    const HWND* begin() const { return count_ <= kInline ? inline_ : more_.data(); }
    const HWND* end() const { return begin() + count_; }

  private:
    static constexpr size_t kInline = 32;
    HWND inline_[kInline];
    size_t count_ = 0;
    std::vector<HWND> more_;
};

// Takes a window out of a list where it is once at most, searched from the end: the window that
// goes is most often the newest (a dialog among the top-level windows, a control's last).
void Unlink(std::vector<HWND>& list, HWND hwnd) {
    if (auto it = std::find(list.rbegin(), list.rend(), hwnd); it != list.rend())
        list.erase(std::next(it).base());
}

// The class `name` (without regard to case) of `instance`, else the system class of that name;
// null when there is neither. The name's length is taken once and tells most classes apart
// before any letter is compared.
const WindowClass* FindClass(HINSTANCE instance, const char* name) {
    const Desktop& desktop = TheDesktop();
    const size_t length = std::strlen(name);
    for (const auto& cls : desktop.moduleClasses)
        if (cls->instance == instance && SameName(cls->name, name, length)) return cls.get();
    for (const auto& cls : desktop.systemClasses)
        if (SameName(cls->name, name, length)) return cls.get();
    return nullptr;
}

}  // namespace

constinit WindowSlot gWindowSlots[kMaxSlots];

SystemClass::SystemClass(const char* name, WNDPROC proc, int wndExtra) {
    auto cls = std::make_unique<WindowClass>();
    cls->name = name;
    cls->proc = proc;
    cls->wndExtra = wndExtra;
    Desktop& desktop = TheDesktop();
    // A second registration of a name takes the place of the first.
    for (auto& existing : desktop.systemClasses)
        if (SameName(existing->name, name, cls->name.size())) {
            *existing = std::move(*cls);
            return;
        }
    desktop.systemClasses.push_back(std::move(cls));
}

const std::vector<HWND>& TopLevelWindows() {
    return TheDesktop().topLevel;
}

}  // namespace winapi::detail

using winapi::detail::Find;
using winapi::detail::TheDesktop;
using winapi::detail::Window;

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (!lpWndClass || !lpWndClass->lpszClassName || !lpWndClass->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& desktop = TheDesktop();
    if (const auto* found =
            winapi::detail::FindClass(lpWndClass->hInstance, lpWndClass->lpszClassName);
        found && found->instance == lpWndClass->hInstance) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto cls = std::make_unique<winapi::detail::WindowClass>();
    cls->name = lpWndClass->lpszClassName;
    cls->proc = lpWndClass->lpfnWndProc;
    cls->wndExtra = lpWndClass->cbWndExtra;
    cls->instance = lpWndClass->hInstance;
    cls->icon = lpWndClass->hIcon;
    desktop.moduleClasses.push_back(std::move(cls));
    return static_cast<ATOM>(0xC000 + desktop.systemClasses.size() + desktop.moduleClasses.size());
}

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                     int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam) {
    auto& desktop = TheDesktop();
    if (!lpClassName || IS_INTRESOURCE(lpClassName)) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    // A module's own class first, then a system class of that name.
    const winapi::detail::WindowClass* cls = winapi::detail::FindClass(hInstance, lpClassName);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    const bool child = (dwStyle & WS_CHILD) != 0;
    Window* parent = Find(hWndParent);
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    Window* window = winapi::detail::NewWindow(desktop);
    if (!window) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Every field is set here but the text, the children and the window bytes, which a new
    // window finds empty (FreeWindow leaves them so for the slot's next window).
    HWND hwnd = window->handle;
    window->cls = cls;
    window->proc = cls->proc;
    window->style = dwStyle;
    window->exStyle = dwExStyle;
    window->parent = parent ? hWndParent : nullptr;
    window->id = child ? static_cast<int>(reinterpret_cast<intptr_t>(hMenu)) : 0;
    window->instance = hInstance;
    window->userData = 0;
    if (const size_t slots = (cls->wndExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR))
        window->extra.assign(slots, 0);
    window->rect = {X, Y, X + nWidth, Y + nHeight};
    window->enabled = !(dwStyle & WS_DISABLED);
    window->posted = 0;
    if (lpWindowName && !IS_INTRESOURCE(lpWindowName)) window->text.append(lpWindowName);
    window->destroying = false;
    if (child)
        parent->children.push_back(hwnd);
    else
        desktop.topLevel.push_back(hwnd);

    CREATESTRUCTA cs{lpParam, hInstance, hMenu,         hWndParent,   nHeight,     nWidth,
                     Y,       X,         (LONG)dwStyle, lpWindowName, lpClassName, dwExStyle};
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hWnd) {
    // The window's slot, looked up once: the window is still there while the slot holds its
    // handle (its messages may destroy it).
    winapi::detail::WindowSlot& slot = winapi::detail::SlotOf(hWnd);
    auto alive = [&slot, hWnd] { return slot.handle == hWnd && slot.window; };
    if (!alive()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Window* window = slot.window.get();
    auto& desktop = TheDesktop();
    SendMessageA(hWnd, WM_DESTROY, 0, 0);
    // Children and owned top-level windows go with their parent or owner, children first.
    winapi::detail::Dependents dependents;
    if (alive()) {
        window->destroying = true;
        for (HWND child : window->children) dependents.Add(child);
    }
    for (HWND top : desktop.topLevel)
        if (Window* w = Find(top); w && w->parent == hWnd) dependents.Add(top);
    for (HWND dependent : dependents) DestroyWindow(dependent);
    if (!alive()) return TRUE;
    SendMessageA(hWnd, WM_NCDESTROY, 0, 0);
    if (!alive()) return TRUE;
    if (Window* parent = Find(window->parent);
        parent && (window->style & WS_CHILD) && !parent->destroying)
        winapi::detail::Unlink(parent->children, hWnd);
    winapi::detail::Unlink(desktop.topLevel, hWnd);
    if (desktop.active == hWnd) desktop.active = nullptr;
    if (desktop.focus == hWnd) desktop.focus = nullptr;
    if (window->posted) winapi::detail::DropPostedMessages(hWnd);
    winapi::detail::FreeWindow(desktop, slot);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    return Find(hWnd) != nullptr;
}

HWND GetParent(HWND hWnd) {
    Window* window = Find(hWnd);
    return window ? window->parent : nullptr;
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(hWnd);
    if (!window || !window->proc) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return window->proc(hWnd, Msg, wParam, lParam);
}

namespace {
struct PostedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
std::deque<PostedMessage>& PostedQueue() {
    static std::deque<PostedMessage> queue;
    return queue;
}
}  // namespace

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(hWnd);
    if (hWnd && !window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PostedQueue().push_back({hWnd, Msg, wParam, lParam});
    if (window) ++window->posted;
    return TRUE;
}

namespace winapi::detail {
int DispatchPostedMessages() {
    int count = 0;
    auto& queue = PostedQueue();
    while (!queue.empty()) {
        PostedMessage m = queue.front();
        queue.pop_front();
        if (Window* window = Find(m.hwnd)) {
            --window->posted;
            SendMessageA(m.hwnd, m.msg, m.wParam, m.lParam);
        }
        ++count;
    }
    return count;
}

// Each window counts the messages queued for it, so that a window without any (nearly every
// one) costs no look through the queue.
void DropPostedMessages(HWND hwnd) {
    Window* window = Find(hwnd);
    if (!window || window->posted == 0) return;
    window->posted = 0;
    auto& queue = PostedQueue();
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [hwnd](const PostedMessage& m) { return m.hwnd == hwnd; }),
                queue.end());
}
}  // namespace winapi::detail

namespace {
// The default handling of the messages that have any, each out of line, so that DefWindowProcA
// itself passes the many messages without any (a control's life is mostly those) at no cost.
// Nothing is done for a handle that is no window.
[[gnu::noinline]] LRESULT DefaultSetText(HWND hwnd, LPARAM lParam) {
    Window* window = Find(hwnd);
    if (!window) return 0;
    window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    return TRUE;
}

[[gnu::noinline]] LRESULT DefaultGetText(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(hwnd);
    auto* buf = reinterpret_cast<char*>(lParam);
    if (!window || !buf || wParam == 0) return 0;
    size_t n = std::min<size_t>(window->text.size(), wParam - 1);
    std::memcpy(buf, window->text.data(), n);
    buf[n] = '\0';
    return static_cast<LRESULT>(n);
}

[[gnu::noinline]] LRESULT DefaultClose(HWND hwnd) {
    if (Find(hwnd)) DestroyWindow(hwnd);
    return 0;
}

[[gnu::noinline]] LRESULT DefaultSysCommand(HWND hwnd, WPARAM wParam) {
    if (Find(hwnd) && (wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
    return 0;
}
}  // namespace

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    switch (Msg) {
        case WM_NCCREATE:
            return Find(hWnd) ? TRUE : 0;
        case WM_SETTEXT:
            return DefaultSetText(hWnd, lParam);
        case WM_GETTEXTLENGTH: {
            const Window* window = Find(hWnd);
            return window ? static_cast<LRESULT>(window->text.size()) : 0;
        }
        case WM_GETTEXT:
            return DefaultGetText(hWnd, wParam, lParam);
        case WM_CLOSE:
            return DefaultClose(hWnd);
        case WM_SYSCOMMAND:
            return DefaultSysCommand(hWnd, wParam);
        default:
            return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex) {
    Window* window = Find(hWnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (nIndex) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(window->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(window->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(window->parent);
        case GWL_STYLE:
            return static_cast<LONG_PTR>(window->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(window->exStyle);
        case GWLP_USERDATA:
            return window->userData;
        case GWLP_ID:
            return window->id;
        default:
            break;
    }
    if (nIndex >= 0 && nIndex % sizeof(LONG_PTR) == 0 &&
        static_cast<size_t>(nIndex) / sizeof(LONG_PTR) < window->extra.size())
        return window->extra[nIndex / sizeof(LONG_PTR)];
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    Window* window = Find(hWnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = GetWindowLongPtrA(hWnd, nIndex);
    switch (nIndex) {
        case GWLP_WNDPROC:
            window->proc = reinterpret_cast<WNDPROC>(dwNewLong);
            return old;
        case GWLP_HINSTANCE:
            window->instance = reinterpret_cast<HINSTANCE>(dwNewLong);
            return old;
        case GWL_STYLE:
            window->style = static_cast<DWORD>(dwNewLong);
            return old;
        case GWL_EXSTYLE:
            window->exStyle = static_cast<DWORD>(dwNewLong);
            return old;
        case GWLP_USERDATA:
            window->userData = dwNewLong;
            return old;
        case GWLP_ID:
            window->id = static_cast<int>(dwNewLong);
            return old;
        default:
            break;
    }
    if (nIndex >= 0 && nIndex % sizeof(LONG_PTR) == 0 &&
        static_cast<size_t>(nIndex) / sizeof(LONG_PTR) < window->extra.size()) {
        window->extra[nIndex / sizeof(LONG_PTR)] = dwNewLong;
        return old;
    }
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0) return 0;
    lpString[0] = '\0';
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                         reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthA(HWND hWnd) {
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    if (!Find(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
    Window* window = Find(hWnd);
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!lpClassName || nMaxCount <= 0) return 0;
    const std::string& name = window->cls->name;
    size_t n = std::min<size_t>(name.size(), static_cast<size_t>(nMaxCount) - 1);
    std::memcpy(lpClassName, name.data(), n);
    lpClassName[n] = '\0';
    return static_cast<int>(n);
}

HWND GetActiveWindow(void) {
    return TheDesktop().active;
}

HWND SetActiveWindow(HWND hWnd) {
    auto& desktop = TheDesktop();
    HWND previous = desktop.active;
    if (hWnd && !Find(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    desktop.active = hWnd;
    return previous;
}

HWND GetFocus(void) {
    return TheDesktop().focus;
}

HWND SetFocus(HWND hWnd) {
    auto& desktop = TheDesktop();
    HWND previous = desktop.focus;
    if (hWnd && !Find(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    desktop.focus = hWnd;
    if (previous && previous != hWnd && Find(previous))
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (hWnd && previous != hWnd)
        SendMessageA(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

namespace {
// Visits the descendants of `parent` depth first; false once the callback asked to stop.
bool EnumDescendants(const std::vector<HWND>& children, WNDENUMPROC fn, LPARAM lParam) {
    const std::vector<HWND> snapshot = children;  // the callback may create or destroy windows
    for (HWND child : snapshot) {
        if (!Find(child)) continue;
        if (!fn(child, lParam)) return false;
        if (Window* window = Find(child); window && !EnumDescendants(window->children, fn, lParam))
            return false;
    }
    return true;
}
}  // namespace

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    if (!lpEnumFunc) return FALSE;
    if (!hWndParent) {
        EnumDescendants(TheDesktop().topLevel, lpEnumFunc, lParam);
        return TRUE;
    }
    Window* parent = Find(hWndParent);
    if (!parent) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    EnumDescendants(parent->children, lpEnumFunc, lParam);
    return TRUE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* window = Find(hWnd);
    if (!window) return FALSE;
    BOOL wasDisabled = !window->enabled;
    window->enabled = bEnable != FALSE;
    window->style = bEnable ? window->style & ~WS_DISABLED : window->style | WS_DISABLED;
    if (wasDisabled == bEnable)  // the state changed
        SendMessageA(hWnd, WM_ENABLE, bEnable, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    Window* window = Find(hWnd);
    return window && window->enabled;
}

int GetDlgCtrlID(HWND hWnd) {
    Window* window = Find(hWnd);
    return window && (window->style & WS_CHILD) ? window->id : 0;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* dialog = Find(hDlg);
    if (!dialog) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (HWND child : dialog->children)
        if (Window* w = Find(child); w && w->id == nIDDlgItem) return child;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}
