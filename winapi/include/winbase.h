// winbase.h: kernel services of the native subset: modules, profile (INI) files, fopen through
// the Windows path rule, errors and a few string helpers.
#ifndef TOLVEN_WINAPI_WINBASE_H
#define TOLVEN_WINAPI_WINBASE_H

#include <stdarg.h>
#include <windef.h>

typedef INT_PTR(WINAPI* FARPROC)(void);

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

// Errors: every last-error value that the subset sets or that its callers test, each once.
#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_DATA 13
#define ERROR_GEN_FAILURE 31
#define ERROR_NOT_SUPPORTED 50
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_BAD_EXE_FORMAT 193
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_BAD_FILE_TYPE 222
#define ERROR_MR_MID_NOT_FOUND 317
#define ERROR_DLL_INIT_FAILED 1114
#define ERROR_FILE_CORRUPT 1392
#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_TLW_WITH_WSCHILD 1406
#define ERROR_CLASS_ALREADY_EXISTS 1410
#define ERROR_CLASS_DOES_NOT_EXIST 1411
#define ERROR_INVALID_INDEX 1413
#define ERROR_CONTROL_ID_NOT_FOUND 1421
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
WINAPI_EXPORT DWORD GetLastError(void);
WINAPI_EXPORT void SetLastError(DWORD dwErrCode);

// The system's text of an error code (FORMAT_MESSAGE_FROM_SYSTEM into the caller's buffer, with
// the closing CR LF that Windows gives): the characters written, or 0 and
// ERROR_MR_MID_NOT_FOUND for a code without a text (ERROR_INSUFFICIENT_BUFFER when it does not
// fit).
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
WINAPI_EXPORT DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId,
                                   DWORD dwLanguageId, LPSTR lpBuffer, DWORD nSize,
                                   va_list* Arguments);

// Modules.
WINAPI_EXPORT HMODULE LoadLibraryA(LPCSTR lpLibFileName);
WINAPI_EXPORT BOOL FreeLibrary(HMODULE hLibModule);
WINAPI_EXPORT FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
WINAPI_EXPORT HMODULE GetModuleHandleA(LPCSTR lpModuleName);
WINAPI_EXPORT BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule);

// Profile (INI) files.
WINAPI_EXPORT DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                             LPSTR lpReturnedString, DWORD nSize,
                                             LPCSTR lpFileName);
WINAPI_EXPORT UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                         LPCSTR lpFileName);
WINAPI_EXPORT BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                              LPCSTR lpFileName);

// File attributes.
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

WINAPI_EXPORT DWORD GetFileAttributesA(LPCSTR lpFileName);

// The C library's fopen, routed through the Windows path rule (in the manner of gnulib's
// replacement functions), so that code written for Windows opens the same files natively.
#ifdef __cplusplus
#include <cstdio>
#else
#include <stdio.h>
#endif
WINAPI_EXPORT FILE* winapi_fopen(const char* path, const char* mode);
#define fopen winapi_fopen
#ifdef __cplusplus
namespace std {
using ::winapi_fopen;
}
#endif

#endif
