// errors.cpp: the calling thread's last-error code, and the string helpers of KERNEL32.
#include <windows.h>

#include <cstring>

namespace {
thread_local DWORD lastError = 0;
}

DWORD GetLastError(void) { return lastError; }

void SetLastError(DWORD dwErrCode) { lastError = dwErrCode; }

LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
    if (!lpString1 || iMaxLength <= 0)
        return lpString1;
    size_t n = 0;
    if (lpString2)
        while (n + 1 < static_cast<size_t>(iMaxLength) && lpString2[n])
            ++n;
    std::memcpy(lpString1, lpString2 ? lpString2 : "", n);
    lpString1[n] = '\0';
    return lpString1;
}

int lstrlenA(LPCSTR lpString) { return lpString ? static_cast<int>(std::strlen(lpString)) : 0; }
