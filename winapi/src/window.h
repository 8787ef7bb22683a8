// window.h (internal): the window table of the native subset: every window's class, text,
// parent, children, procedure and data, and the class table. Shared by the winapi/ sources.
#pragma once

#include <windows.h>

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

struct Window {
    HWND handle = nullptr;
    std::string className;
    std::string text;
    HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
    std::vector<HWND> children;  // child windows in creation order, which is Z-order
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;  // the class's window bytes, in pointer-sized slots
    RECT rect{};
    bool enabled = true;
};

// The window behind a handle, or null for a handle that is not (or no longer) a window.
Window* Find(HWND hwnd);

// Registers a class that every process of the subset has (RICHEDIT, EDIT, BUTTON, ...). Called
// by the file that implements the class, from a static initialiser.
struct SystemClass {
    SystemClass(const char* name, WNDPROC proc, int wndExtra = 0);
};

// Top-level windows in creation order.
const std::vector<HWND>& TopLevelWindows();

}  // namespace winapi::detail
