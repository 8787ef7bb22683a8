// dialog.cpp: modal dialogs: the dialog class "#32770" (DefDlgProcA as its window procedure,
// room for DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER), DialogBoxParamA building a dialog and
// its controls from a module's template, the modal loop run through the installed ModalUi, and
// EndDialog.
#include <winapi/res_format.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "modal_ui_internal.h"
#include "resources_registry.h"
#include "window.h"

// The dialog class's window procedure; not exported, since nothing outside the subset calls it.
static LRESULT DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

namespace {

constexpr int kDialogExtra = 3 * sizeof(LONG_PTR);  // DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER

struct ModalState {
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = 0;  // set by DM_SETDEFID; 0: the BS_DEFPUSHBUTTON among the controls
};

// The dialogs that DialogBoxParamA runs (a few at most, one inside another), by window.
struct Modal {
    HWND dialog;
    ModalState state;
};
constinit std::vector<Modal> gModals;

ModalState* FindModal(HWND dialog) {
    for (Modal& m : gModals)
        if (m.dialog == dialog) return &m.state;
    return nullptr;
}

void EraseModal(HWND dialog) {
    std::erase_if(gModals, [dialog](const Modal& m) { return m.dialog == dialog; });
}

bool Ended(HWND dialog) {
    const ModalState* modal = FindModal(dialog);
    return !modal || modal->ended || !IsWindow(dialog);
}

// Messages whose result is the dialog procedure's own return value rather than DWLP_MSGRESULT.
bool ReturnsProcResult(UINT msg) {
    return msg == WM_INITDIALOG;
}

HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
    return hwnd;
}

LRESULT DialogCode(HWND control) {
    return control ? SendMessageA(control, WM_GETDLGCODE, 0, 0) : 0;
}

// The push button that has the default-button style, if any.
HWND FindDefaultButton(HWND dialog) {
    winapi::detail::Window* window = winapi::detail::Find(dialog);
    if (!window) return nullptr;
    for (HWND child : window->children)
        if (DialogCode(child) & DLGC_DEFPUSHBUTTON) return child;
    return nullptr;
}

// DM_GETDEFID: the default id with DC_HASDEFID, or 0 when the dialog has none.
LRESULT DefaultId(HWND dialog) {
    const ModalState* modal = FindModal(dialog);
    if (modal && modal->ended) return 0;
    if (modal && modal->defaultId) return MAKELONG(modal->defaultId, DC_HASDEFID);
    if (HWND button = FindDefaultButton(dialog)) return MAKELONG(GetDlgCtrlID(button), DC_HASDEFID);
    return 0;
}

// DM_SETDEFID: records the id and moves the default-button style from the old default push
// button to the new one, as Windows does; a control that is no push button keeps its style.
LRESULT SetDefaultId(HWND dialog, int id) {
    ModalState* modal = FindModal(dialog);
    int oldId = modal ? modal->defaultId : 0;
    if (modal) modal->defaultId = id;
    HWND fresh = GetDlgItem(dialog, id);
    LRESULT freshCode = DialogCode(fresh);
    if (fresh && !(freshCode & (DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON))) return FALSE;
    HWND old = GetDlgItem(dialog, oldId);
    if (!old || !(DialogCode(old) & DLGC_DEFPUSHBUTTON)) old = FindDefaultButton(dialog);
    if (old && old != fresh) SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (fresh && (freshCode & DLGC_UNDEFPUSHBUTTON))
        SendMessageA(fresh, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return TRUE;
}

const winapi::detail::SystemClass dialogClass("#32770", DefDlgProcA, kDialogExtra);

// A template parsed once, however often its dialog is opened (`tolven list` opens one dialog per
// misspelled word), with the class names of its windows. Found by where its bytes are: a
// module's resources stay put while it is loaded; the bytes are compared too, since a module
// loaded later may take the same address.
struct ParsedTemplate {
    std::vector<unsigned char> bytes;
    winapi::DialogTemplate parsed;
    std::string dialogClassName;              // "#32770" for the standard dialog class
    std::vector<std::string> itemClassNames;  // of each item, in order
};

// The parsed template, or null when the bytes do not hold one. Valid until the next call.
const ParsedTemplate* ParseTemplateOnce(const void* bytes, size_t size) {
    static std::unordered_map<const void*, ParsedTemplate> parsed;
    constexpr size_t kMostTemplates = 64;
    if (auto it = parsed.find(bytes); it != parsed.end() && it->second.bytes.size() == size &&
                                      std::memcmp(it->second.bytes.data(), bytes, size) == 0)
        return &it->second;
    auto fresh = winapi::ParseDialogTemplate(bytes, size);
    if (!fresh) return nullptr;
    if (parsed.size() >= kMostTemplates) parsed.clear();
    ParsedTemplate& entry = parsed[bytes];
    entry = {};
    const auto* first = static_cast<const unsigned char*>(bytes);
    entry.bytes.assign(first, first + size);
    entry.parsed = std::move(*fresh);
    entry.dialogClassName =
        entry.parsed.windowClass.isOrdinal ? "#32770" : entry.parsed.windowClass.name;
    for (const winapi::DialogItemTemplate& item : entry.parsed.items)
        entry.itemClassNames.push_back(item.ClassName());
    return &entry;
}

// Creates the dialog window and its controls; null (with the last error set) when one of them
// cannot be made and the template does not ask for DS_NOFAILCREATE.
HWND CreateFromTemplate(const ParsedTemplate& parsed, HINSTANCE instance, HWND owner,
                        DLGPROC proc) {
    const winapi::DialogTemplate& t = parsed.parsed;
    HWND dialog = CreateWindowExA(t.exStyle, parsed.dialogClassName.c_str(), t.caption.c_str(),
                                  t.style, t.x, t.y, t.cx, t.cy, owner, nullptr, instance, nullptr);
    if (!dialog) return nullptr;
    gModals.push_back({dialog, {}});
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    for (size_t i = 0; i < t.items.size(); ++i) {
        const winapi::DialogItemTemplate& item = t.items[i];
        LPCSTR text =
            item.title.isOrdinal ? MAKEINTRESOURCEA(item.title.ordinal) : item.title.name.c_str();
        HWND control =
            CreateWindowExA(item.exStyle, parsed.itemClassNames[i].c_str(), text,
                            item.style | WS_CHILD, item.x, item.y, item.cx, item.cy, dialog,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                            const_cast<unsigned char*>(item.creationData));
        if (!control && !(t.style & DS_NOFAILCREATE)) {
            DWORD error = GetLastError();
            EraseModal(dialog);
            DestroyWindow(dialog);
            SetLastError(error);
            return nullptr;
        }
    }
    return dialog;
}

// The control that gets the focus first: the first visible, enabled tab stop.
HWND FirstTabStop(HWND dialog) {
    winapi::detail::Window* window = winapi::detail::Find(dialog);
    if (!window) return nullptr;
    for (HWND child : window->children) {
        DWORD style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && IsWindowEnabled(child)) return child;
    }
    return nullptr;
}

}  // namespace

static LRESULT DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hDlg)) return 0;
    SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC));
    INT_PTR handled = proc ? proc(hDlg, Msg, wParam, lParam) : FALSE;
    if (!IsWindow(hDlg)) return handled;
    if (!handled) {
        switch (Msg) {
            case WM_CLOSE: {
                // The caption's Close is the Cancel command, unless a Cancel button is disabled.
                HWND cancel = GetDlgItem(hDlg, IDCANCEL);
                if (!cancel || IsWindowEnabled(cancel))
                    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(cancel));
                return 0;
            }
            case WM_NCDESTROY:
                EraseModal(hDlg);
                return DefWindowProcA(hDlg, Msg, wParam, lParam);
            case DM_GETDEFID:
                return DefaultId(hDlg);
            case DM_SETDEFID:
                return SetDefaultId(hDlg, static_cast<int>(wParam));
            case WM_INITDIALOG:
            case WM_COMMAND:
                return 0;
            default:
                return DefWindowProcA(hDlg, Msg, wParam, lParam);
        }
    }
    if (Msg == WM_NCDESTROY) EraseModal(hDlg);
    return ReturnsProcResult(Msg) ? handled : GetWindowLongPtrA(hDlg, DWLP_MSGRESULT);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
    ModalState* modal = FindModal(hDlg);
    if (!modal || !IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    modal->ended = true;
    modal->result = nResult;
    return TRUE;
}

INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    HRSRC found = FindResourceA(hInstance, lpTemplateName, RT_DIALOG);
    if (!found) return -1;
    winapi::ModalUi* ui = winapi::detail::CurrentModalUi();
    if (!ui) {
        SetLastError(ERROR_NOT_SUPPORTED);  // no desktop to show the dialog on
        return -1;
    }
    // Used only to build the dialog, before any nested dialog can parse another template.
    const ParsedTemplate* parsed = ParseTemplateOnce(LockResource(LoadResource(hInstance, found)),
                                                     SizeofResource(hInstance, found));
    if (!parsed) {
        SetLastError(ERROR_INVALID_DATA);
        return -1;
    }
    HWND owner = TopLevelOf(IsWindow(hWndParent) ? hWndParent : nullptr);
    HWND dialog = CreateFromTemplate(*parsed, hInstance, owner, lpDialogFunc);
    if (!dialog) return -1;

    HWND previousActive = GetActiveWindow();
    HWND previousFocus = GetFocus();
    HWND firstTabStop = FirstTabStop(dialog);
    if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), dwInitParam) &&
        IsWindow(firstTabStop))
        SetFocus(firstTabStop);
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);

    // A dialog ended by its WM_INITDIALOG is never shown; any other is shown and activated.
    bool shown = !Ended(dialog);
    if (shown) {
        SetActiveWindow(dialog);
        winapi::DialogRequest request;
        request.dialog = dialog;
        request.owner = owner;
        request.instance = hInstance;
        if (IS_INTRESOURCE(lpTemplateName))
            request.templateId = LOWORD(lpTemplateName);
        else if (lpTemplateName[0] == '#')
            request.templateId = std::atoi(lpTemplateName + 1);
        else
            request.templateName = lpTemplateName;
        ui->DialogOpened(request);
        while (!Ended(dialog)) {
            winapi::detail::DispatchPostedMessages();
            if (Ended(dialog)) break;
            if (!ui->NextAction(dialog)) {
                // Out of input: the user's Cancel; if the procedure ignores it, ended as such.
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
                winapi::detail::DispatchPostedMessages();
                if (!Ended(dialog)) EndDialog(dialog, IDCANCEL);
            }
        }
    }
    INT_PTR result = 0;
    if (const ModalState* modal = FindModal(dialog)) result = modal->result;
    if (shown) ui->DialogClosed(dialog, result);

    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    EraseModal(dialog);
    SetActiveWindow(IsWindow(owner) ? owner
                                    : (IsWindow(previousActive) ? previousActive : nullptr));
    SetFocus(IsWindow(previousFocus) ? previousFocus : nullptr);
    return result;
}
