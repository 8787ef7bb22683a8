// controls.h (internal): what the dialog controls (button, edit, static, list box) share: the
// notification of the parent, and a per-window state table cleared when the window goes.
#pragma once

#include <windows.h>

#include <unordered_map>

namespace winapi::detail {

// Sends the parent WM_COMMAND with the control's id and `code`, the control as lParam.
void NotifyParent(HWND control, WORD code);

// The state of each live window of one control class.
template <typename State>
class ControlStates {
  public:
    State* Find(HWND hwnd) {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : &it->second;
    }
    State& Create(HWND hwnd) { return states_[hwnd] = State{}; }
    void Erase(HWND hwnd) { states_.erase(hwnd); }

  private:
    std::unordered_map<HWND, State> states_;
};

}  // namespace winapi::detail
