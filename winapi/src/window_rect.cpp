// window_rect.cpp: GetWindowRect, a window's place and size as it was created (there is no
// screen natively, so no screen coordinates either).
#include <windows.h>

#include "window.h"

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    winapi::detail::Window* window = winapi::detail::Find(hWnd);
    if (!window || !lpRect) {
        SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *lpRect = window->rect;
    return TRUE;
}
