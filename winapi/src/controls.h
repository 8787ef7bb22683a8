// controls.h (internal): what the dialog controls (button, edit, static, list box) share: the
// notification of the parent, and a per-window state table cleared when the window goes.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "window.h"

namespace winapi::detail {

// Sends the parent WM_COMMAND with the control's id and `code`, the control as lParam.
void NotifyParent(HWND control, WORD code);

// The state of each live window of one control class, kept in the slot of the window table that
// the handle names (window.h), so that finding, making and dropping a state allocates nothing
// once the slot has been used. The slot's handle tells a live state from a stale one. Slots come
// in blocks that never move, so that a state stays where it is while another window's is made.
template <typename State>
class ControlStates {
  public:
    State* Find(HWND hwnd) {
        const size_t index = SlotOf(hwnd);
        if (index / kBlock >= blocks_.size()) return nullptr;
        Entry& entry = (*blocks_[index / kBlock])[index % kBlock];
        return hwnd && entry.handle == hwnd ? &entry.state : nullptr;
    }
    State& Create(HWND hwnd) {
        const size_t index = SlotOf(hwnd);
        while (index / kBlock >= blocks_.size()) blocks_.push_back(std::make_unique<Block>());
        Entry& entry = (*blocks_[index / kBlock])[index % kBlock];
        entry.handle = hwnd;
        entry.state = State{};
        return entry.state;
    }
    void Erase(HWND hwnd) {
        if (State* state = Find(hwnd)) {
            *state = State{};
            const size_t index = SlotOf(hwnd);
            (*blocks_[index / kBlock])[index % kBlock].handle = nullptr;
        }
    }

  private:
    static constexpr size_t kBlock = 64;
    struct Entry {
        HWND handle = nullptr;
        State state{};
    };
    using Block = std::array<Entry, kBlock>;
    static size_t SlotOf(HWND hwnd) {
        return (reinterpret_cast<uintptr_t>(hwnd) >> 2) & (kMaxSlots - 1);
    }
    std::vector<std::unique_ptr<Block>> blocks_;
};

}  // namespace winapi::detail
