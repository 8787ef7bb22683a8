// control_listbox.cpp: the "ListBox" class with a single selection: its strings, in the order
// they were added, and the LB_ messages for adding, reading and selecting them. The
// notifications of a user's click come from the user actions.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls.h"
#include "window.h"

namespace {

struct ListBox {
    std::vector<std::string> items;
    int selection = LB_ERR;
};

// Constant-initialised, so that the many messages of a control's life pay no guard.
constinit winapi::detail::ControlStates<ListBox> gListBoxes;

winapi::detail::ControlStates<ListBox>& ListBoxes() {
    return gListBoxes;
}

bool InRange(const ListBox& box, WPARAM index) {
    return static_cast<INT_PTR>(index) >= 0 && static_cast<size_t>(index) < box.items.size();
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        ListBoxes().Create(hwnd);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    ListBox* box = ListBoxes().Find(hwnd);
    if (!box) return DefWindowProcA(hwnd, msg, wParam, lParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (msg) {
        case WM_NCDESTROY:
            ListBoxes().Erase(hwnd);
            return 0;
        case LB_ADDSTRING:
            box->items.emplace_back(text ? text : "");
            return static_cast<LRESULT>(box->items.size() - 1);
        case LB_RESETCONTENT:
            box->items.clear();
            box->selection = LB_ERR;
            return 0;
        case LB_GETCOUNT:
            return static_cast<LRESULT>(box->items.size());
        case LB_GETCURSEL:
            return box->selection;
        case LB_SETCURSEL:
            if (static_cast<INT_PTR>(wParam) == -1) {
                box->selection = LB_ERR;
                return LB_ERR;  // as on Windows, although nothing failed
            }
            if (!InRange(*box, wParam)) return LB_ERR;
            box->selection = static_cast<int>(wParam);
            return box->selection;
        case LB_GETTEXT: {
            if (!InRange(*box, wParam) || !lParam) return LB_ERR;
            const std::string& item = box->items[wParam];
            std::memcpy(reinterpret_cast<char*>(lParam), item.c_str(), item.size() + 1);
            return static_cast<LRESULT>(item.size());
        }
        case LB_GETTEXTLEN:
            return InRange(*box, wParam) ? static_cast<LRESULT>(box->items[wParam].size()) : LB_ERR;
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

const winapi::detail::SystemClass listBoxClass("ListBox", ListBoxProc);

}  // namespace
