// windows.h: the project's own Win32 subset for native builds; only what the plug-in, the
// engine and the hosts use, declared from Microsoft's documentation. Types keep Windows' names;
// handles are opaque pointers and WPARAM/LPARAM are pointer-sized, as on 64-bit Windows.
#ifndef TOLVEN_WINAPI_WINDOWS_H
#define TOLVEN_WINAPI_WINDOWS_H

#include <winbase.h>
#include <windef.h>
#include <winuser.h>

#endif
