// controls.h (internal): what the dialog controls (button, edit, static, list box) share: the
// notification of the parent, and a per-window state table cleared when the window goes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>

#include "window.h"

namespace winapi::detail {

// Sends the parent WM_COMMAND with the control's id and `code`, the control as lParam.
void NotifyParent(HWND control, WORD code);

// The state of each live window of one control class, kept in the slot of the window table that
// the handle names (window.h), so that finding, making and dropping a state allocates nothing
// once the slot has been used. The slot's handle tells a live state from a stale one. A deque,
// so that a state stays where it is while another window's is made.
template <typename State>
class ControlStates {
  public:
    State* Find(HWND hwnd) {
        const size_t index = SlotOf(hwnd);
        return hwnd && index < entries_.size() && entries_[index].handle == hwnd
                   ? &entries_[index].state
                   : nullptr;
    }
    State& Create(HWND hwnd) {
        const size_t index = SlotOf(hwnd);
        if (index >= entries_.size()) entries_.resize(index + 1);
        Entry& entry = entries_[index];
        entry.handle = hwnd;
        entry.state = State{};
        return entry.state;
    }
    void Erase(HWND hwnd) {
        if (State* state = Find(hwnd)) {
            *state = State{};
            entries_[SlotOf(hwnd)].handle = nullptr;
        }
    }

  private:
    struct Entry {
        HWND handle = nullptr;
        State state{};
    };
    static size_t SlotOf(HWND hwnd) {
        return (reinterpret_cast<uintptr_t>(hwnd) >> 2) & (kMaxSlots - 1);
    }
    std::deque<Entry> entries_;
};

}  // namespace winapi::detail
