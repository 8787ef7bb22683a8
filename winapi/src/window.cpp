// window.cpp: windows of the native subset: classes, creation and destruction, the parent and
// child links, message dispatch, window text and data, the active and focus windows, and the
// enumeration of child windows in Windows' order (depth first, children before next sibling).
#include "window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>

namespace winapi::detail {
namespace {

struct Desktop {
    // System classes have a null instance; a module's own classes its instance, and a module
    // may register a class whose name a system class already has. There are a few of each,
    // searched in order; what is found is used before anything can register another.
    std::vector<WindowClass> systemClasses;
    std::vector<WindowClass> moduleClasses;
    std::vector<uint32_t> freeSlots;  // slots without a window, the most recently freed last
    uint32_t usedSlots = 0;           // slots [0, usedSlots) have had a window
    std::vector<HWND> topLevel;
    HWND active = nullptr;
    HWND focus = nullptr;
};

Desktop& TheDesktop() {
    static Desktop desktop;
    return desktop;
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

bool SameName(const std::string& className, const char* name) {
    return SameName(className, name, std::strlen(name));
}

// The class `name` (without regard to case) of `instance`, else the system class of that name;
// null when there is neither. Every window made looks its class up, so the name's length is
// taken once and tells most classes apart before any letter is compared.
const WindowClass* FindClass(HINSTANCE instance, const char* name) {
    Desktop& desktop = TheDesktop();
    const size_t length = std::strlen(name);
    for (const WindowClass& cls : desktop.moduleClasses)
        if (cls.instance == instance && SameName(cls.name, name, length)) return &cls;
    for (const WindowClass& cls : desktop.systemClasses)
        if (SameName(cls.name, name, length)) return &cls;
    return nullptr;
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
    ++slot.generation;
    slot.handle = HandleOf(index, slot.generation);
    Window* window = slot.window.get();
    window->handle = slot.handle;
    return window;
}

// Empties the window's slot. The window's strings and lists keep their storage for the next
// window in the slot; a slot whose generations are used up is never given out again.
void FreeWindow(Desktop& desktop, HWND hwnd) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    const uint32_t index = static_cast<uint32_t>((value >> 2) & (kMaxSlots - 1));
    WindowSlot& slot = gWindowSlots[index];
    slot.handle = nullptr;
    Window& w = *slot.window;
    w.classState.reset();
    w.className.clear();
    w.text.clear();
    w.children.clear();
    w.extra.clear();
    w.handle = w.parent = nullptr;
    w.proc = nullptr;
    w.style = w.exStyle = 0;
    w.id = 0;
    w.instance = nullptr;
    w.userData = 0;
    w.rect = {};
    w.enabled = true;
    w.posted = 0;
    if (slot.generation < kMaxGeneration) desktop.freeSlots.push_back(index);
}

}  // namespace

constinit WindowSlot gWindowSlots[kMaxSlots];

SystemClass::SystemClass(const char* name, WNDPROC proc, int wndExtra) {
    WindowClass cls;
    cls.name = name;
    cls.proc = proc;
    cls.wndExtra = wndExtra;
    auto& classes = TheDesktop().systemClasses;
    std::erase_if(classes,
                  [&cls](const WindowClass& c) { return SameName(c.name, cls.name.c_str()); });
    classes.push_back(std::move(cls));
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
        SetLastError(1410);  // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    winapi::detail::WindowClass cls;
    cls.name = lpWndClass->lpszClassName;
    cls.proc = lpWndClass->lpfnWndProc;
    cls.wndExtra = lpWndClass->cbWndExtra;
    cls.instance = lpWndClass->hInstance;
    cls.icon = lpWndClass->hIcon;
    desktop.moduleClasses.push_back(std::move(cls));
    return static_cast<ATOM>(0xC000 + desktop.systemClasses.size() + desktop.moduleClasses.size());
}

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                     int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam) {
    auto& desktop = TheDesktop();
    if (!lpClassName || IS_INTRESOURCE(lpClassName)) {
        SetLastError(1411);  // ERROR_CANNOT_FIND_WND_CLASS
        return nullptr;
    }
    // A module's own class first, then a system class of that name.
    const winapi::detail::WindowClass* cls = winapi::detail::FindClass(hInstance, lpClassName);
    if (!cls) {
        SetLastError(1411);
        return nullptr;
    }
    const bool child = (dwStyle & WS_CHILD) != 0;
    Window* parent = Find(hWndParent);
    if (child && !parent) {
        SetLastError(1406);  // ERROR_TLW_WITH_WSCHILD
        return nullptr;
    }
    Window* window = winapi::detail::NewWindow(desktop);
    if (!window) {
        SetLastError(8);  // ERROR_NOT_ENOUGH_MEMORY
        return nullptr;
    }
    HWND hwnd = window->handle;
    window->className = cls->name;
    window->proc = cls->proc;
    window->style = dwStyle;
    window->exStyle = dwExStyle;
    window->parent = parent ? hWndParent : nullptr;
    window->id = child ? static_cast<int>(reinterpret_cast<intptr_t>(hMenu)) : 0;
    window->instance = hInstance;
    window->extra.assign((cls->wndExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
    window->rect = {X, Y, X + nWidth, Y + nHeight};
    window->enabled = !(dwStyle & WS_DISABLED);
    window->text.assign(lpWindowName && !IS_INTRESOURCE(lpWindowName) ? lpWindowName : "");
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
    Window* window = Find(hWnd);
    if (!window) {
        SetLastError(1400);  // ERROR_INVALID_WINDOW_HANDLE
        return FALSE;
    }
    auto& desktop = TheDesktop();
    SendMessageA(hWnd, WM_DESTROY, 0, 0);
    // Owned top-level windows and children go with their owner or parent.
    std::vector<HWND> dependents;
    if ((window = Find(hWnd))) dependents = window->children;
    for (HWND top : desktop.topLevel)
        if (Window* w = Find(top); w && w->parent == hWnd) dependents.push_back(top);
    for (HWND dependent : dependents) DestroyWindow(dependent);
    if (!Find(hWnd)) return TRUE;
    SendMessageA(hWnd, WM_NCDESTROY, 0, 0);
    window = Find(hWnd);
    if (!window) return TRUE;
    auto unlink = [hWnd](std::vector<HWND>& list) {
        if (auto it = std::find(list.begin(), list.end(), hWnd); it != list.end()) list.erase(it);
    };
    if (Window* parent = Find(window->parent); parent && (window->style & WS_CHILD))
        unlink(parent->children);
    unlink(desktop.topLevel);
    if (desktop.active == hWnd) desktop.active = nullptr;
    if (desktop.focus == hWnd) desktop.focus = nullptr;
    winapi::detail::DropPostedMessages(hWnd);
    winapi::detail::FreeWindow(desktop, hWnd);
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
        SetLastError(1400);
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
        SetLastError(1400);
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

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* window = Find(hWnd);
    if (!window) return 0;
    switch (Msg) {
        case WM_NCCREATE:
            return TRUE;
        case WM_SETTEXT:
            window->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            return TRUE;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(window->text.size());
        case WM_GETTEXT: {
            auto* buf = reinterpret_cast<char*>(lParam);
            if (!buf || wParam == 0) return 0;
            size_t n = std::min<size_t>(window->text.size(), wParam - 1);
            std::memcpy(buf, window->text.data(), n);
            buf[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hWnd, WM_CLOSE, 0, 0);
            return 0;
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
        SetLastError(1400);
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
    SetLastError(1413);  // ERROR_INVALID_INDEX
    return 0;
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    Window* window = Find(hWnd);
    if (!window) {
        SetLastError(1400);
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
    SetLastError(1413);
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
        SetLastError(1400);
        return FALSE;
    }
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
    Window* window = Find(hWnd);
    if (!window) {
        SetLastError(1400);
        return 0;
    }
    if (!lpClassName || nMaxCount <= 0) return 0;
    size_t n = std::min<size_t>(window->className.size(), static_cast<size_t>(nMaxCount) - 1);
    std::memcpy(lpClassName, window->className.data(), n);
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
        SetLastError(1400);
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
        SetLastError(1400);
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
        SetLastError(1400);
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
        SetLastError(1400);
        return nullptr;
    }
    for (HWND child : dialog->children)
        if (Window* w = Find(child); w && w->id == nIDDlgItem) return child;
    SetLastError(1421);  // ERROR_CONTROL_ID_NOT_FOUND
    return nullptr;
}
