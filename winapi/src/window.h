// window.h (internal): the window table of the native subset: every window's class, text,
// parent, children, procedure and data, and the class table. Shared by the winapi/ sources.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winapi::detail {

struct WindowClass {
    std::string name;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
};

// What a window class keeps for each of its windows (the rich-edit model's text and selection);
// it goes with the window. `kind` tells whose it is: the address of an object of the class's
// own file.
struct ClassState {
    explicit ClassState(const void* kind) : kind(kind) {}
    virtual ~ClassState() = default;
    const void* const kind;
};

struct Window {
    HWND handle = nullptr;
    const WindowClass* cls = nullptr;  // its class (classes stay while the process runs)
    std::string text;
    HWND parent = nullptr;       // the parent of a child window, the owner of a top-level one
    std::vector<HWND> children;  // child windows in creation order, which is Z-order
    // DestroyWindow is taking its children with it: they do not take themselves out of its
    // list as they go, since the window and the list go next. Every reader of the list passes
    // over handles that are no longer windows.
    bool destroying = false;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;  // the class's window bytes, in pointer-sized slots
    RECT rect{};
    bool enabled = true;
    uint32_t posted = 0;  // messages posted to the window and not yet delivered or dropped
    std::unique_ptr<ClassState> classState;  // set by the class's procedure, null for most
    uint32_t generation = 0;  // of the slot: of the last window given it (kept for the next)
};

// A window handle: bits 2..15 are the slot of the window table, bits 16..30 the slot's
// generation (1..kMaxGeneration), which changes each time the slot gets a new window, so that
// the handle of a destroyed window stays invalid. Handles fit in 31 bits, as Windows' do.
constexpr uintptr_t kSlotBits = 14;
constexpr uintptr_t kMaxSlots = uintptr_t{1} << kSlotBits;
constexpr uint32_t kMaxGeneration = 0x7FFF;

// Slot 0 never gets a window, so that the null handle, which names it, finds none there.
struct WindowSlot {
    HWND handle = nullptr;           // of the window in the slot; null while the slot is free
    std::unique_ptr<Window> window;  // kept when the window goes, for the next one in the slot
};

// The window table, written only by CreateWindowExA and DestroyWindow (window.cpp). A fixed
// array, constant-initialised (there before any static initialiser, gone after every
// destructor); the pages of slots never used are never touched.
extern WindowSlot gWindowSlots[kMaxSlots] __attribute__((visibility("hidden")));

// The window behind a handle, or null for a handle that is not (or no longer) a window. Every
// message sent looks its window up, so this is inline: the slot is named by the handle, and
// only a slot holding that very handle has the window.
inline WindowSlot& SlotOf(HWND hwnd) {
    return gWindowSlots[(reinterpret_cast<uintptr_t>(hwnd) >> 2) & (kMaxSlots - 1)];
}

inline Window* Find(HWND hwnd) {
    const WindowSlot& slot = SlotOf(hwnd);
    return slot.handle == hwnd ? slot.window.get() : nullptr;
}

// Registers a class that every process of the subset has (RICHEDIT, EDIT, BUTTON, ...). Called
// by the file that implements the class, from a static initialiser.
struct SystemClass {
    SystemClass(const char* name, WNDPROC proc, int wndExtra = 0);
};

// Delivers the messages posted so far (PostMessageA), in order; returns how many there were.
int DispatchPostedMessages();
// Forgets the messages posted to a window that is going away, as Windows does.
void DropPostedMessages(HWND hwnd);

// Top-level windows in creation order.
const std::vector<HWND>& TopLevelWindows();

}  // namespace winapi::detail

// The dialog manager's own window services, not exported: a modal dialog disables its owner
// while it runs and gives the focus back to where it was when it ends.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
HWND GetFocus(void);
