// files.cpp: GetFileAttributesA, and winapi_fopen, the C library's fopen through the Windows
// path rule, with the read-only attribute of Windows and without blocking on a FIFO in a file's
// place.
#include <windows.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/paths.h>

#include <cerrno>
#include <cstring>

#include "host_files.h"

#undef fopen

using winapi::detail::ErrorFromErrno;
using winapi::detail::IsReadOnly;

DWORD GetFileAttributesA(LPCSTR lpFileName) {
    std::string host = lpFileName ? winapi::ResolvePath(lpFileName) : std::string();
    if (host.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) {
        SetLastError(ErrorFromErrno(errno, host));
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (IsReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

FILE* winapi_fopen(const char* path, const char* mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    std::string host = winapi::ResolvePath(path);
    if (host.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    // A read-only file refuses every mode that writes, as the Windows C library does.
    bool writes = std::strpbrk(mode, "wa+") != nullptr;
    struct stat st;
    if (writes && ::stat(host.c_str(), &st) == 0 && IsReadOnly(st)) {
        errno = EACCES;
        return nullptr;
    }
    // Opened without blocking, so that a FIFO in a file's place never waits for a peer (a FIFO
    // without a reader refuses writing at once); the stream itself then blocks as usual.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const bool plus = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
        case 'r':
            flags |= plus ? O_RDWR : O_RDONLY;
            break;
        case 'w':
            flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
            break;
        default:
            errno = EINVAL;
            return nullptr;
    }
    int fd = ::open(host.c_str(), flags, 0666);
    if (fd < 0) return nullptr;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}
