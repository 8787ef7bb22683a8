/* dllshell.cpp: the library's entry function. It keeps the module's instance handle, through
 * which the icon and the dialog templates are loaded, for every reason alike. */
#include <windows.h>

#include "tolven.h"

HINSTANCE ghInstance;

BOOL WINAPI DllEntryPoint(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
    (void)dwReason;
    (void)lpReserved;
    ghInstance = hInstance;
    return TRUE;
}
