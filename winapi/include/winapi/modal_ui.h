// winapi/modal_ui.h: native-only. The one seam between the native subset and whoever answers
// its modal calls: DialogBoxParamA runs its modal loop through the installed ModalUi, and
// MessageBoxA and GetOpenFileNameA hand their requests to it. The user-interface library (ui/)
// installs one; without one, DialogBoxParamA fails with -1, MessageBoxA with 0 and
// GetOpenFileNameA with FALSE, as on a desktop nobody can see.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace winapi {

// What DialogBoxParamA hands over when a modal dialog opens.
struct DialogRequest {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    HINSTANCE instance = nullptr;
    int templateId = -1;       // the template's number, -1 for a template named by a string
    std::string templateName;  // the template's name when it is a string
};

struct MessageBoxRequest {
    HWND owner = nullptr;
    std::string text;
    std::string caption;  // "Error" when MessageBoxA was given none, as on Windows
    UINT style = 0;       // MB_ bits as given
};

struct OpenFileRequest {
    HWND owner = nullptr;
    std::string title;                                         // empty: the default title
    std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
    int filterIndex = 0;
    std::string initialDir;
    std::string initialFile;  // what lpstrFile held
    std::string defaultExtension;
    DWORD flags = 0;  // OFN_ bits as given
};

// DialogBoxParamA builds the dialog, sends WM_INITDIALOG, calls DialogOpened, then calls
// NextAction again and again (delivering posted messages in between) until the dialog has been
// ended with EndDialog. When NextAction returns false (no more input), the dialog is cancelled:
// WM_COMMAND IDCANCEL, and if the procedure still does not end it, it is ended with IDCANCEL. A
// dialog opened from inside an action runs the same way, nested, before that action returns.
class WINAPI_VISIBLE ModalUi {
  public:
    virtual ~ModalUi() = default;
    // The dialog has opened (its WM_INITDIALOG has been handled).
    virtual void DialogOpened(const DialogRequest& request) = 0;
    // Performs the next user action on `dialog`, the innermost open modal dialog; false when
    // there is no more input.
    virtual bool NextAction(HWND dialog) = 0;
    // The dialog has been ended with `result` and is about to be destroyed.
    virtual void DialogClosed(HWND dialog, INT_PTR result) = 0;
    // Shows a message box and returns the id of the button chosen.
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Asks for a file to open; nullopt when the user cancels.
    virtual std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) = 0;
};

// Installs `ui` (null: none) and returns the one installed before. It must outlive its
// installation.
WINAPI_VISIBLE ModalUi* SetModalUi(ModalUi* ui);

}  // namespace winapi
