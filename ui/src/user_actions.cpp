// user_actions.cpp: what a presenter sees of a dialog (DescribeDialog) and what it may do to it:
// the user-level actions of ui::user, each done through the messages that the same action of a
// person would cause on Windows.
#include <strings.h>
#include <ui/presenter.h>

#include <vector>

namespace ui {
namespace {

std::string TextOf(HWND hwnd) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    int n = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    return text;
}

// The window's class name into `name` (empty for a handle that is no window).
template <size_t N>
const char* ReadClass(HWND hwnd, char (&name)[N]) {
    name[0] = '\0';
    GetClassNameA(hwnd, name, static_cast<int>(N));
    return name;
}

std::string ClassOf(HWND hwnd) {
    char name[256];
    return ReadClass(hwnd, name);
}

bool IsClass(HWND hwnd, const char* name) {
    char own[256];
    return strcasecmp(ReadClass(hwnd, own), name) == 0;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
}

bool IsCheckable(DWORD style) {
    DWORD type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

// The dialog's own controls (not their children), in creation order.
std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    struct Walk {
        HWND dialog;
        std::vector<HWND>* controls;
    } walk{dialog, &controls};
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto* w = reinterpret_cast<Walk*>(lParam);
            if (GetParent(child) == w->dialog) w->controls->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return controls;
}

// The control `id` of `dialog` when the user can reach it: it exists, is shown and enabled and,
// when `className` is given, is of that class.
HWND Usable(HWND dialog, int id, const char* className = nullptr) {
    HWND control = GetDlgItem(dialog, id);
    if (!control || !IsWindowEnabled(control) || !(StyleOf(control) & WS_VISIBLE) ||
        (className && !IsClass(control, className)))
        return nullptr;
    return control;
}

bool Click(HWND dialog, HWND control) {
    (void)dialog;
    SendMessageA(control, BM_CLICK, 0, 0);
    return true;
}

bool ClickListItem(HWND dialog, int id, int index, bool twice) {
    HWND box = Usable(dialog, id, "ListBox");
    if (!box || index < 0 || index >= SendMessageA(box, LB_GETCOUNT, 0, 0)) return false;
    SetFocus(box);
    SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (StyleOf(box) & LBS_NOTIFY) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        if (twice && IsWindow(box))
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(box));
    }
    return true;
}

// Sends a button's command as a key would: WM_COMMAND with BN_CLICKED and the button, if any.
bool Command(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return false;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

}  // namespace

const ControlState* DialogState::Control(int id) const {
    for (const ControlState& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

DialogState DescribeDialog(HWND dialog) {
    DialogState state;
    if (!IsWindow(dialog)) return state;
    state.hwnd = dialog;
    state.caption = TextOf(dialog);
    state.style = StyleOf(dialog);
    for (HWND child : ControlsOf(dialog)) {
        if (!IsWindow(child)) continue;
        ControlState c;
        c.hwnd = child;
        c.className = ClassOf(child);
        c.id = GetDlgCtrlID(child);
        c.text = TextOf(child);
        c.style = StyleOf(child);
        GetWindowRect(child, &c.rect);
        c.enabled = IsWindowEnabled(child) != FALSE;
        c.visible = (c.style & WS_VISIBLE) != 0;
        if (IsClass(child, "ListBox")) {
            LRESULT count = SendMessageA(child, LB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                std::string item(static_cast<size_t>(SendMessageA(child, LB_GETTEXTLEN, i, 0)) + 1,
                                 '\0');
                LRESULT n =
                    SendMessageA(child, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
                item.resize(static_cast<size_t>(n > 0 ? n : 0));
                c.items.push_back(item);
            }
            c.selection = static_cast<int>(SendMessageA(child, LB_GETCURSEL, 0, 0));
        } else if (IsClass(child, "Button") && IsCheckable(c.style)) {
            c.check = static_cast<UINT>(SendMessageA(child, BM_GETCHECK, 0, 0));
        }
        state.controls.push_back(std::move(c));
    }
    return state;
}

namespace user {

bool TypeText(HWND dialog, int id, const std::string& text) {
    HWND field = Usable(dialog, id, "Edit");
    if (!field || (StyleOf(field) & ES_READONLY)) return false;
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    SendMessageA(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return true;
}

bool SetCheck(HWND dialog, int id, bool checked) {
    HWND box = Usable(dialog, id, "Button");
    if (!box || !IsCheckable(StyleOf(box))) return false;
    bool isChecked = SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    return isChecked == checked || Click(dialog, box);
}

bool PickListItem(HWND dialog, int id, int index) {
    return ClickListItem(dialog, id, index, false);
}

bool DoubleClickListItem(HWND dialog, int id, int index) {
    return ClickListItem(dialog, id, index, true);
}

bool PressButton(HWND dialog, int id) {
    HWND button = Usable(dialog, id, "Button");
    return button && Click(dialog, button);
}

int DefaultButtonId(HWND dialog) {
    // The dialog's own answer first (it may move its default with DM_SETDEFID), then the
    // button that has the default style.
    LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(answer) == DC_HASDEFID) return LOWORD(answer);
    for (HWND child : ControlsOf(dialog))
        if (IsClass(child, "Button") && (StyleOf(child) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(child);
    return IDOK;
}

bool PressEnter(HWND dialog) {
    return IsWindow(dialog) && Command(dialog, DefaultButtonId(dialog));
}

bool PressEscape(HWND dialog) {
    return IsWindow(dialog) && Command(dialog, IDCANCEL);
}

bool Close(HWND dialog) {
    if (!IsWindow(dialog)) return false;
    SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

}  // namespace user
}  // namespace ui
