// errors.cpp: the calling thread's last-error code, and the system's texts of the error codes
// that the subset sets.
#include <windows.h>

#include <cstring>

namespace {
// Each thread has its own code, starting at 0. Nothing here clears it on success, so a value may
// remain from an earlier failure.
thread_local DWORD lastError = 0;
}

DWORD GetLastError(void) {
    return lastError;
}

void SetLastError(DWORD dwErrCode) {
    lastError = dwErrCode;
}

namespace {

// Windows' own texts of the codes that the subset sets.
const char* SystemMessage(DWORD code) {
    switch (code) {
        case ERROR_SUCCESS:
            return "The operation completed successfully.";
        case ERROR_FILE_NOT_FOUND:
            return "The system cannot find the file specified.";
        case ERROR_PATH_NOT_FOUND:
            return "The system cannot find the path specified.";
        case ERROR_TOO_MANY_OPEN_FILES:
            return "The system cannot open the file.";
        case ERROR_ACCESS_DENIED:
            return "Access is denied.";
        case ERROR_INVALID_HANDLE:
            return "The handle is invalid.";
        case ERROR_NOT_ENOUGH_MEMORY:
            return "Not enough memory resources are available to process this command.";
        case ERROR_GEN_FAILURE:
            return "A device attached to the system is not functioning.";
        case ERROR_FILE_EXISTS:
            return "The file exists.";
        case ERROR_INVALID_PARAMETER:
            return "The parameter is incorrect.";
        case ERROR_DISK_FULL:
            return "There is not enough space on the disk.";
        case ERROR_FILENAME_EXCED_RANGE:
            return "The filename or extension is too long.";
        default:
            // A code without a text here gives nullptr, which FormatMessageA reports as
            // ERROR_MR_MID_NOT_FOUND.
            return nullptr;
    }
}

}  // namespace

DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     LPSTR lpBuffer, DWORD nSize, va_list* Arguments) {
    (void)lpSource;
    (void)dwLanguageId;
    (void)Arguments;
    // Without FORMAT_MESSAGE_FROM_SYSTEM no text is looked up, so the call fails just as for an
    // unlisted code.
    const char* text =
        (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) ? SystemMessage(dwMessageId) : nullptr;
    if (!text) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    // The terminator is not counted: "Access is denied." has 17 characters, so length is 19 and
    // nSize must be at least 20. A smaller buffer is left untouched rather than given a cut text.
    size_t length = std::strlen(text) + 2;  // and CR LF
    if (!lpBuffer || length + 1 > nSize) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpBuffer, text, length - 2);
    // Three bytes, because the literal's own NUL goes along and terminates the text.
    std::memcpy(lpBuffer + length - 2, "\r\n", 3);
    return static_cast<DWORD>(length);
}
