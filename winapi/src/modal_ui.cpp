// modal_ui.cpp: the installed ModalUi, and MessageBoxA, which shows its box through it.
#include <winapi/modal_ui.h>

#include "modal_ui_internal.h"
#include "window.h"

namespace winapi {
namespace {
ModalUi*& Installed() {
    static ModalUi* ui = nullptr;
    return ui;
}
}  // namespace

ModalUi* SetModalUi(ModalUi* ui) {
    ModalUi* previous = Installed();
    Installed() = ui;
    return previous;
}

namespace detail {
ModalUi* CurrentModalUi() {
    return Installed();
}
}  // namespace detail

}  // namespace winapi

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    winapi::ModalUi* ui = winapi::detail::CurrentModalUi();
    if (!ui) {
        SetLastError(ERROR_NOT_SUPPORTED);  // no desktop to show the box on
        return 0;
    }
    winapi::MessageBoxRequest request;
    request.owner = IsWindow(hWnd) ? hWnd : nullptr;
    request.text = lpText ? lpText : "";
    request.caption = lpCaption ? lpCaption : "Error";
    request.style = uType;
    HWND owner = request.owner;
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    int answer = ui->ShowMessageBox(request);
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    return answer;
}
