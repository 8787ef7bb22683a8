// winbase.h: kernel services of the native subset: modules and resources, profile (INI) files,
// files and file mappings through the Windows path rule, errors and a few string helpers.
#ifndef TOLVEN_WINAPI_WINBASE_H
#define TOLVEN_WINAPI_WINBASE_H

#include <stdarg.h>
#include <windef.h>

typedef INT_PTR(WINAPI *FARPROC)(void);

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

// Errors.
#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_GEN_FAILURE 31
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_NEGATIVE_SEEK 131
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_INVALID_ADDRESS 487
#define ERROR_FILE_INVALID 1006
#define ERROR_MAPPED_ALIGNMENT 1132
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#define ERROR_MR_MID_NOT_FOUND 317
WINAPI_EXPORT DWORD GetLastError(void);
WINAPI_EXPORT void SetLastError(DWORD dwErrCode);

// The system's text of an error code (FORMAT_MESSAGE_FROM_SYSTEM into the caller's buffer, with
// the closing CR LF that Windows gives): the characters written, or 0 and
// ERROR_MR_MID_NOT_FOUND for a code without a text (ERROR_INSUFFICIENT_BUFFER when it does not
// fit).
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define ERROR_INSUFFICIENT_BUFFER 122
WINAPI_EXPORT DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId,
                                   DWORD dwLanguageId, LPSTR lpBuffer, DWORD nSize,
                                   va_list *Arguments);

// Modules and resources.
WINAPI_EXPORT HMODULE LoadLibraryA(LPCSTR lpLibFileName);
WINAPI_EXPORT BOOL FreeLibrary(HMODULE hLibModule);
WINAPI_EXPORT FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
WINAPI_EXPORT HMODULE GetModuleHandleA(LPCSTR lpModuleName);
WINAPI_EXPORT BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE *phModule);
WINAPI_EXPORT DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
WINAPI_EXPORT HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
WINAPI_EXPORT HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
WINAPI_EXPORT LPVOID LockResource(HGLOBAL hResData);
WINAPI_EXPORT DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);

// Profile (INI) files.
WINAPI_EXPORT DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                             LPSTR lpReturnedString, DWORD nSize,
                                             LPCSTR lpFileName);
WINAPI_EXPORT UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                         LPCSTR lpFileName);
WINAPI_EXPORT BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                              LPCSTR lpFileName);

// Files and file mappings.
#define GENERIC_READ 0x80000000
#define GENERIC_WRITE 0x40000000
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_APPEND_DATA 0x0004
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define PAGE_READONLY 0x02
#define FILE_MAP_READ 0x0004

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

WINAPI_EXPORT HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                 LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                                 DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                                 HANDLE hTemplateFile);
WINAPI_EXPORT BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                            LPDWORD lpNumberOfBytesRead, LPVOID lpOverlapped);
WINAPI_EXPORT BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                             LPDWORD lpNumberOfBytesWritten, LPVOID lpOverlapped);
WINAPI_EXPORT DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LONG *lpDistanceToMoveHigh,
                                   DWORD dwMoveMethod);
WINAPI_EXPORT BOOL FlushFileBuffers(HANDLE hFile);
WINAPI_EXPORT DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
WINAPI_EXPORT BOOL CloseHandle(HANDLE hObject);
WINAPI_EXPORT HANDLE CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes,
                                        DWORD flProtect, DWORD dwMaximumSizeHigh,
                                        DWORD dwMaximumSizeLow, LPCSTR lpName);
WINAPI_EXPORT LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess,
                                   DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                                   size_t dwNumberOfBytesToMap);
WINAPI_EXPORT BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);
WINAPI_EXPORT DWORD GetFileAttributesA(LPCSTR lpFileName);
WINAPI_EXPORT BOOL DeleteFileA(LPCSTR lpFileName);

// The C library's fopen, routed through the Windows path rule (in the manner of gnulib's
// replacement functions), so that code written for Windows opens the same files natively.
#ifdef __cplusplus
#include <cstdio>
#else
#include <stdio.h>
#endif
WINAPI_EXPORT FILE *winapi_fopen(const char *path, const char *mode);
#define fopen winapi_fopen
#ifdef __cplusplus
namespace std {
using ::winapi_fopen;
}
#endif

#endif
