// files.cpp: the file API of the native subset (CreateFileA and the handle operations, read-only
// file mappings, attributes, deletion) and winapi_fopen, all through the Windows path rule.
// Share modes, security attributes, template files and overlapped I/O are not modelled; nor is
// Windows' refusal to truncate a mapped file (a view of a file cut short faults on access).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/paths.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "host_files.h"

#undef fopen

namespace {

using winapi::detail::ErrorFromErrno;
using winapi::detail::IsReadOnly;

// An open file or a file mapping; the descriptor closes with the last user of the object.
struct Object {
    enum class Kind { File, Mapping } kind = Kind::File;
    int fd = -1;
    bool canRead = false;
    bool canWrite = false;
    uint64_t mappingSize = 0;  // a mapping's size in bytes
    std::string hostPath;      // for error codes
    ~Object() {
        if (fd >= 0) ::close(fd);
    }
};

std::mutex tableMutex;
std::map<uintptr_t, std::shared_ptr<Object>> handles;
std::map<uintptr_t, size_t> views;  // the views of MapViewOfFile: base address to length
uintptr_t lastHandle = 0x1000;

// Handle values are never reused, so a stale handle fails instead of reaching another file.
HANDLE AddHandle(std::shared_ptr<Object> object) {
    std::lock_guard lock(tableMutex);
    lastHandle += 4;
    handles.emplace(lastHandle, std::move(object));
    return reinterpret_cast<HANDLE>(lastHandle);
}

std::shared_ptr<Object> Find(HANDLE handle, Object::Kind kind) {
    std::lock_guard lock(tableMutex);
    auto it = handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == handles.end() || it->second->kind != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

template <typename T>
T Fail(DWORD error, T result) {
    SetLastError(error);
    return result;
}

std::string Resolve(LPCSTR path) {
    return path ? winapi::ResolvePath(path) : std::string();
}

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path.c_str(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens `host` as CreateFileA's disposition says. Sets `existed` where Windows reports
// ERROR_ALREADY_EXISTS. Returns the descriptor or -1 with errno set.
int OpenForDisposition(const std::string& host, int flags, mode_t mode, DWORD disposition,
                       bool& existed) {
    existed = false;
    switch (disposition) {
        case CREATE_NEW:
            return OpenRetrying(host, flags | O_CREAT | O_EXCL, mode);
        case OPEN_EXISTING:
            return OpenRetrying(host, flags);
        case TRUNCATE_EXISTING:
            return OpenRetrying(host, flags | O_TRUNC);
        case CREATE_ALWAYS:
        case OPEN_ALWAYS:
            // Create it, or open what is there; a file removed in between is created again.
            for (int attempt = 0; attempt < 16; ++attempt) {
                int fd = OpenRetrying(host, flags | O_CREAT | O_EXCL, mode);
                if (fd >= 0 || errno != EEXIST) return fd;
                fd = OpenRetrying(host, flags | (disposition == CREATE_ALWAYS ? O_TRUNC : 0));
                if (fd >= 0 || errno != ENOENT) {
                    existed = fd >= 0;
                    return fd;
                }
            }
            errno = EEXIST;
            return -1;
        default:
            errno = EINVAL;
            return -1;
    }
}

}  // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
    std::string host = Resolve(lpFileName);
    if (host.empty()) return Fail(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING)
        return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    bool read = dwDesiredAccess & GENERIC_READ;
    bool write = dwDesiredAccess & GENERIC_WRITE;
    // FILE_APPEND_DATA without GENERIC_WRITE: every write goes to the end of the file.
    bool appendOnly = !write && (dwDesiredAccess & FILE_APPEND_DATA);
    bool writes = write || appendOnly;
    bool truncates =
        dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING;
    if (dwCreationDisposition == TRUNCATE_EXISTING && !write)
        return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);

    // A read-only file refuses writing and overwriting, whoever asks.
    struct stat st;
    if (::stat(host.c_str(), &st) == 0 && IsReadOnly(st) && (writes || truncates) &&
        dwCreationDisposition != CREATE_NEW)
        return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);

    int flags = O_CLOEXEC | (appendOnly ? O_APPEND : 0);
    // Truncation needs a writable descriptor; CREATE_ALWAYS with read access alone still
    // overwrites, as on Windows.
    bool needsWrite = writes || truncates;
    flags |= (read && needsWrite) ? O_RDWR : needsWrite ? O_WRONLY : O_RDONLY;
    mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    bool existed = false;
    int fd = OpenForDisposition(host, flags, mode, dwCreationDisposition, existed);
    if (fd < 0) return Fail(ErrorFromErrno(errno, host), INVALID_HANDLE_VALUE);
    auto object = std::make_shared<Object>();
    object->fd = fd;
    object->canRead = read;
    object->canWrite = writes;
    object->hostPath = host;
    // A directory is not a file to CreateFileA.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    HANDLE handle = AddHandle(std::move(object));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPVOID lpOverlapped) {
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
    auto file = Find(hFile, Object::Kind::File);
    if (!file) return FALSE;
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead))
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    if (!file->canRead) return Fail(ERROR_ACCESS_DENIED, FALSE);
    auto* out = static_cast<char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToRead) {
        ssize_t n = ::read(file->fd, out + done, nNumberOfBytesToRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
            return Fail(ErrorFromErrno(errno, file->hostPath), FALSE);
        }
        if (n == 0) break;  // the end of the file: success with fewer bytes
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = done;
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPVOID lpOverlapped) {
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
    auto file = Find(hFile, Object::Kind::File);
    if (!file) return FALSE;
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite))
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED, FALSE);
    const auto* in = static_cast<const char*>(lpBuffer);
    DWORD done = 0;
    while (done < nNumberOfBytesToWrite) {
        ssize_t n = ::write(file->fd, in + done, nNumberOfBytesToWrite - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
            return Fail(ErrorFromErrno(errno, file->hostPath), FALSE);
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = done;
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LONG* lpDistanceToMoveHigh,
                     DWORD dwMoveMethod) {
    auto file = Find(hFile, Object::Kind::File);
    if (!file) return INVALID_SET_FILE_POINTER;
    // With a high part the distance is one signed 64-bit number; without, a signed 32-bit one.
    int64_t distance =
        lpDistanceToMoveHigh
            ? static_cast<int64_t>(
                  (static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                  static_cast<uint32_t>(lDistanceToMove))
            : lDistanceToMove;
    int64_t origin = 0;
    if (dwMoveMethod == FILE_CURRENT) {
        origin = ::lseek(file->fd, 0, SEEK_CUR);
    } else if (dwMoveMethod == FILE_END) {
        struct stat st;
        origin = ::fstat(file->fd, &st) == 0 ? st.st_size : -1;
    } else if (dwMoveMethod != FILE_BEGIN) {
        return Fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    if (origin < 0) return Fail(ErrorFromErrno(errno, file->hostPath), INVALID_SET_FILE_POINTER);
    int64_t target;
    if (__builtin_add_overflow(origin, distance, &target))
        return Fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    if (target < 0) return Fail(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
    if (::lseek(file->fd, target, SEEK_SET) < 0)
        return Fail(ErrorFromErrno(errno, file->hostPath), INVALID_SET_FILE_POINTER);
    if (lpDistanceToMoveHigh)
        *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    // A position whose low part is 0xFFFFFFFF is told from a failure by the last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target);
}

BOOL FlushFileBuffers(HANDLE hFile) {
    auto file = Find(hFile, Object::Kind::File);
    if (!file) return FALSE;
    if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED, FALSE);
    if (::fsync(file->fd) != 0) return Fail(ErrorFromErrno(errno, file->hostPath), FALSE);
    return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    auto file = Find(hFile, Object::Kind::File);
    if (!file) return INVALID_FILE_SIZE;
    struct stat st;
    if (::fstat(file->fd, &st) != 0)
        return Fail(ErrorFromErrno(errno, file->hostPath), INVALID_FILE_SIZE);
    auto size = static_cast<uint64_t>(st.st_size);
    if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL CloseHandle(HANDLE hObject) {
    std::shared_ptr<Object> object;  // closed after the lock is released
    {
        std::lock_guard lock(tableMutex);
        auto it = handles.find(reinterpret_cast<uintptr_t>(hObject));
        if (it == handles.end()) return Fail(ERROR_INVALID_HANDLE, FALSE);
        object = std::move(it->second);
        handles.erase(it);
    }
    return TRUE;
}

HANDLE CreateFileMappingA(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect,
                          DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCSTR) {
    auto file = Find(hFile, Object::Kind::File);
    if (!file) return nullptr;  // mappings of the paging file are not modelled
    if (flProtect != PAGE_READONLY) return Fail(ERROR_INVALID_PARAMETER, HANDLE{});
    if (!file->canRead) return Fail(ERROR_ACCESS_DENIED, HANDLE{});
    struct stat st;
    if (::fstat(file->fd, &st) != 0) return Fail(ErrorFromErrno(errno, file->hostPath), HANDLE{});
    auto fileSize = static_cast<uint64_t>(st.st_size);
    uint64_t size = (static_cast<uint64_t>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
    if (size == 0) {
        if (fileSize == 0) return Fail(ERROR_FILE_INVALID, HANDLE{});  // nothing to map
        size = fileSize;
    } else if (size > fileSize) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY, HANDLE{});  // a read-only mapping cannot grow it
    }
    auto mapping = std::make_shared<Object>();
    mapping->kind = Object::Kind::Mapping;
    // The mapping keeps its own descriptor: it outlives the file handle, as on Windows.
    mapping->fd = ::fcntl(file->fd, F_DUPFD_CLOEXEC, 0);
    if (mapping->fd < 0) return Fail(ErrorFromErrno(errno, file->hostPath), HANDLE{});
    mapping->canRead = true;
    mapping->mappingSize = size;
    mapping->hostPath = file->hostPath;
    HANDLE handle = AddHandle(std::move(mapping));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                     DWORD dwFileOffsetLow, size_t dwNumberOfBytesToMap) {
    auto mapping = Find(hFileMappingObject, Object::Kind::Mapping);
    if (!mapping) return nullptr;
    if (dwDesiredAccess == 0) return Fail(ERROR_INVALID_PARAMETER, LPVOID{});
    if (dwDesiredAccess != FILE_MAP_READ)
        return Fail(ERROR_ACCESS_DENIED, LPVOID{});  // the mapping is read-only
    uint64_t offset = (static_cast<uint64_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
    constexpr uint64_t kAllocationGranularity = 65536;
    if (offset % kAllocationGranularity != 0) return Fail(ERROR_MAPPED_ALIGNMENT, LPVOID{});
    if (offset >= mapping->mappingSize) return Fail(ERROR_ACCESS_DENIED, LPVOID{});
    uint64_t length = dwNumberOfBytesToMap ? dwNumberOfBytesToMap : mapping->mappingSize - offset;
    if (length > mapping->mappingSize - offset) return Fail(ERROR_ACCESS_DENIED, LPVOID{});
    void* view =
        ::mmap(nullptr, length, PROT_READ, MAP_SHARED, mapping->fd, static_cast<off_t>(offset));
    if (view == MAP_FAILED) return Fail(ErrorFromErrno(errno, mapping->hostPath), LPVOID{});
    std::lock_guard lock(tableMutex);
    views.emplace(reinterpret_cast<uintptr_t>(view), static_cast<size_t>(length));
    return view;
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
    size_t length;
    {
        std::lock_guard lock(tableMutex);
        auto it = views.find(reinterpret_cast<uintptr_t>(lpBaseAddress));
        if (it == views.end()) return Fail(ERROR_INVALID_ADDRESS, FALSE);
        length = it->second;
        views.erase(it);
    }
    ::munmap(const_cast<void*>(lpBaseAddress), length);
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR lpFileName) {
    std::string host = Resolve(lpFileName);
    if (host.empty()) return Fail(ERROR_PATH_NOT_FOUND, INVALID_FILE_ATTRIBUTES);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0)
        return Fail(ErrorFromErrno(errno, host), INVALID_FILE_ATTRIBUTES);
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (IsReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

BOOL DeleteFileA(LPCSTR lpFileName) {
    std::string host = Resolve(lpFileName);
    if (host.empty()) return Fail(ERROR_PATH_NOT_FOUND, FALSE);
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0) return Fail(ErrorFromErrno(errno, host), FALSE);
    if (S_ISDIR(st.st_mode) || IsReadOnly(st)) return Fail(ERROR_ACCESS_DENIED, FALSE);
    if (::unlink(host.c_str()) != 0) return Fail(ErrorFromErrno(errno, host), FALSE);
    return TRUE;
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
        case 'r': flags |= plus ? O_RDWR : O_RDONLY; break;
        case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
        case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
        default: errno = EINVAL; return nullptr;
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
