// control_button.cpp: the "Button" class: push and default push buttons, check boxes (plain and
// automatic); BM_CLICK, BM_GETCHECK, BM_SETCHECK, BM_SETSTYLE, WM_GETDLGCODE (which tells a
// dialog's default push button from the others), and BN_CLICKED to the parent.
#include <windows.h>

#include "controls.h"
#include "window.h"

namespace {

struct Button {
    UINT check = BST_UNCHECKED;
};

// Constant-initialised, so that the many messages of a control's life pay no guard.
constinit winapi::detail::ControlStates<Button> gButtons;

winapi::detail::ControlStates<Button>& Buttons() {
    return gButtons;
}

DWORD Type(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool HasCheck(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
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
            // A check box has two states: any other than unchecked checks it.
            if (HasCheck(type)) b->check = wParam == BST_UNCHECKED ? BST_UNCHECKED : BST_CHECKED;
            return 0;
        }
        case WM_GETDLGCODE: {
            DWORD type = Type(hwnd);
            if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            return DLGC_BUTTON;
        }
        case BM_GETSTATE:
            return b->check;
        case BM_SETSTYLE: {
            DWORD style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
            // Only the button's type changes; its alignment and the other bits stay, as on
            // Windows (DM_SETDEFID relies on that to move the default look).
            SetWindowLongPtrA(hwnd, GWL_STYLE, (style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK));
            return 0;
        }
        case BM_CLICK: {
            if (!IsWindowEnabled(hwnd)) return 0;
            if (Type(hwnd) == BS_AUTOCHECKBOX)
                b->check = b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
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
