// control_listbox.cpp: the "ListBox" class with a single selection: its strings (kept sorted
// with LBS_SORT), the LB_ messages for adding, inserting, deleting, finding, reading and
// selecting them. The notifications of a user's click come from the user actions.
#include <strings.h>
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

winapi::detail::ControlStates<ListBox>& ListBoxes() {
    static winapi::detail::ControlStates<ListBox> boxes;
    return boxes;
}

bool InRange(const ListBox& box, WPARAM index) {
    return static_cast<INT_PTR>(index) >= 0 && static_cast<size_t>(index) < box.items.size();
}

LRESULT Insert(ListBox& box, size_t index, const char* text) {
    box.items.insert(box.items.begin() + static_cast<std::ptrdiff_t>(index), text ? text : "");
    if (box.selection >= 0 && static_cast<size_t>(box.selection) >= index) ++box.selection;
    return static_cast<LRESULT>(index);
}

// Searches from the item after `start` (from the first for -1), wrapping around, for an item
// equal to `text` or, with `prefix`, beginning with it; case does not matter.
LRESULT Search(const ListBox& box, WPARAM start, const char* text, bool prefix) {
    size_t count = box.items.size();
    if (!text || count == 0) return LB_ERR;
    size_t first = InRange(box, start) ? static_cast<size_t>(start) + 1 : 0;
    size_t length = std::strlen(text);
    for (size_t n = 0; n < count; ++n) {
        const std::string& item = box.items[(first + n) % count];
        bool match = prefix ? strncasecmp(item.c_str(), text, length) == 0
                            : strcasecmp(item.c_str(), text) == 0;
        if (match) return static_cast<LRESULT>((first + n) % count);
    }
    return LB_ERR;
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
        case LB_ADDSTRING: {
            size_t index = box->items.size();
            if (GetWindowLongPtrA(hwnd, GWL_STYLE) & LBS_SORT) {
                index = 0;
                while (index < box->items.size() &&
                       strcasecmp(box->items[index].c_str(), text ? text : "") <= 0)
                    ++index;
            }
            return Insert(*box, index, text);
        }
        case LB_INSERTSTRING:
            if (static_cast<INT_PTR>(wParam) == -1) return Insert(*box, box->items.size(), text);
            if (static_cast<INT_PTR>(wParam) < 0 || static_cast<size_t>(wParam) > box->items.size())
                return LB_ERR;
            return Insert(*box, static_cast<size_t>(wParam), text);
        case LB_DELETESTRING:
            if (!InRange(*box, wParam)) return LB_ERR;
            box->items.erase(box->items.begin() + static_cast<std::ptrdiff_t>(wParam));
            if (box->selection == static_cast<int>(wParam))
                box->selection = LB_ERR;
            else if (box->selection > static_cast<int>(wParam))
                --box->selection;
            return static_cast<LRESULT>(box->items.size());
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
        case LB_FINDSTRING:
            return Search(*box, wParam, text, true);
        case LB_FINDSTRINGEXACT:
            return Search(*box, wParam, text, false);
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

const winapi::detail::SystemClass listBoxClass("ListBox", ListBoxProc);

}  // namespace
