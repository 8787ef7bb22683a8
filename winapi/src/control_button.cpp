// control_button.cpp: the "Button" class: push and default push buttons, check boxes (plain,
// automatic, three-state), radio buttons and group boxes; BM_CLICK, BM_GETCHECK, BM_SETCHECK,
// BM_SETSTYLE, and BN_CLICKED to the parent.
#include <windows.h>

#include "controls.h"
#include "window.h"

namespace {

struct Button {
    UINT check = BST_UNCHECKED;
};

winapi::detail::ControlStates<Button>& Buttons() {
    static winapi::detail::ControlStates<Button> buttons;
    return buttons;
}

DWORD Type(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool HasCheck(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

// An automatic radio button clears the other automatic radio buttons of its group: the
// siblings from the last WS_GROUP before it up to the next WS_GROUP.
void CheckRadioInGroup(HWND hwnd) {
    winapi::detail::Window* parent = winapi::detail::Find(GetParent(hwnd));
    if (!parent) return;
    const auto& siblings = parent->children;
    size_t self = 0;
    while (self < siblings.size() && siblings[self] != hwnd) ++self;
    auto style = [](HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); };
    size_t first = self;
    while (first > 0 && !(style(siblings[first]) & WS_GROUP)) --first;
    for (size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (style(siblings[i]) & WS_GROUP)) break;
        if (siblings[i] != hwnd && (style(siblings[i]) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageA(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        Buttons().Create(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Button* b = Buttons().Find(hwnd);
    if (!b) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY:
            Buttons().Erase(hwnd);
            return 0;
        case BM_GETCHECK:
            return HasCheck(Type(hwnd)) ? b->check : BST_UNCHECKED;
        case BM_SETCHECK: {
            DWORD type = Type(hwnd);
            if (HasCheck(type)) {
                bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
                b->check = wParam == BST_INDETERMINATE && !threeState
                               ? BST_CHECKED
                               : static_cast<UINT>(wParam & 3);
            }
            return 0;
        }
        case BM_GETSTATE:
            return b->check;
        case BM_SETSTYLE: {
            DWORD style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
            SetWindowLongPtrA(hwnd, GWL_STYLE, (style & ~0xFFFFu) | (wParam & 0xFFFF));
            return 0;
        }
        case BM_CLICK: {
            if (!IsWindowEnabled(hwnd)) return 0;
            switch (Type(hwnd)) {
                case BS_AUTOCHECKBOX:
                    b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
                    break;
                case BS_AUTO3STATE:
                    b->check = (b->check + 1) % 3;
                    break;
                case BS_AUTORADIOBUTTON:
                    CheckRadioInGroup(hwnd);
                    break;
                default:
                    break;
            }
            winapi::detail::NotifyParent(hwnd, BN_CLICKED);
            return 0;
        }
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

const winapi::detail::SystemClass buttonClass("Button", ButtonProc);

}  // namespace

namespace winapi::detail {
void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
}
}  // namespace winapi::detail
