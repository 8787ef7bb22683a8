// cbt_driver.cpp: the WH_CBT hook, the per-dialog timer and the steps of a dialog script.
#include "cbt_driver.h"

#include <algorithm>

namespace wine_test {
namespace {

CbtDriver* gDriver = nullptr;  // the installed driver; written by the constructor and destructor
constexpr UINT_PTR kStepTimer = 0x7E57;

bool IsDialog(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof(name));
    return std::string(name) == "#32770";
}

std::string WindowText(HWND window) {
    int n = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowTextA(window, text.data(), n + 1);
    text.resize(static_cast<size_t>(got < 0 ? 0 : got));
    return text;
}

}  // namespace

CbtDriver::CbtDriver(std::vector<DialogScript> scripts) : scripts_(std::move(scripts)) {
    if (gDriver != nullptr) return;
    hook_ = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
    if (hook_ != nullptr) gDriver = this;
}

CbtDriver::~CbtDriver() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
        gDriver = nullptr;
    }
}

LRESULT CALLBACK CbtDriver::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && gDriver != nullptr)
        gDriver->Activated(reinterpret_cast<HWND>(wParam));
    if (code == HCBT_DESTROYWND && gDriver != nullptr)
        gDriver->Destroyed(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CbtDriver::Activated(HWND window) {
    if (!IsDialog(window) || std::find(handled_.begin(), handled_.end(), window) != handled_.end())
        return;
    handled_.push_back(window);
    bool scripted = next_ < scripts_.size();
    seen_.push_back({WindowText(window), {}, scripted});
    pending_.push_back({window, seen_.size() - 1, scripted ? next_++ : 0});
    // The steps run from the dialog's own message loop, after activation has finished.
    SetTimer(window, kStepTimer, 1, TimerProc);
}

void CbtDriver::Destroyed(HWND window) {
    // A later window may get the same handle; it is a new dialog then.
    handled_.erase(std::remove(handled_.begin(), handled_.end(), window), handled_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [window](const Pending& p) { return p.dialog == window; }),
                   pending_.end());
}

void CALLBACK CbtDriver::TimerProc(HWND dialog, UINT, UINT_PTR id, DWORD) {
    KillTimer(dialog, id);
    if (gDriver != nullptr) gDriver->RunSteps(dialog);
}

void CbtDriver::RunSteps(HWND dialog) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [dialog](const Pending& p) { return p.dialog == dialog; });
    if (it == pending_.end()) return;
    const Pending pending = *it;
    pending_.erase(it);
    size_t seenIndex = pending.seenIndex;
    if (!seen_[seenIndex].scripted) {
        // No script left: close the dialog as its Cancel button (or Escape) would.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    const DialogScript script = scripts_[pending.scriptIndex];
    for (const DialogStep& step : script) {
        HWND control = GetDlgItem(dialog, step.id);
        switch (step.kind) {
            case DialogStep::Kind::kSetText:
                SetDlgItemTextA(dialog, step.id, step.text.c_str());
                break;
            case DialogStep::Kind::kRead:
                // Read into seen_ by index: a nested dialog may have grown the vector.
                seen_[seenIndex].reads.push_back(control ? WindowText(control) : "<no control>");
                break;
            case DialogStep::Kind::kSelectListItem:
                SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(step.index), 0);
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(step.id, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(control));
                break;
            case DialogStep::Kind::kCall:
                step.call(dialog);
                break;
            case DialogStep::Kind::kClick:
                // A button that opens another modal dialog returns only when that one is done;
                // the nested dialog is driven by its own script meanwhile.
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(step.id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(control));
                break;
        }
        if (!IsWindow(dialog)) return;
    }
}

}  // namespace wine_test
