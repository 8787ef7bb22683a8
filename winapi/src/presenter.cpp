// presenter.cpp: the installed presenter, and MessageBoxA, which shows its box through it.
#include <winapi/presenter.h>

namespace winapi {
namespace {
Presenter*& Installed() {
    static Presenter* presenter = nullptr;
    return presenter;
}
}  // namespace

Presenter* SetPresenter(Presenter* presenter) {
    Presenter* previous = Installed();
    Installed() = presenter;
    return previous;
}

Presenter* CurrentPresenter() {
    return Installed();
}

}  // namespace winapi

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    winapi::Presenter* presenter = winapi::CurrentPresenter();
    if (!presenter) {
        SetLastError(50);  // ERROR_NOT_SUPPORTED: no desktop to show the box on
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
    int answer = presenter->ShowMessageBox(request);
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    return answer;
}
