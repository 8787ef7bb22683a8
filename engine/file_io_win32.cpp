// file_io_win32.cpp: the win32 file layer over the Win32 file API: reads of disk files only
// (GetFileType refuses pipes and devices before a byte is read), with the file's stamp from
// GetFileInformationByHandle, and the append through a FILE_APPEND_DATA handle under
// LockFileEx, cut back with SetEndOfFile when it fails.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "file_io.h"

namespace vspell {
namespace {

// Closes a file handle when it goes out of scope.
struct FileHandle {
    HANDLE h;
    explicit FileHandle(HANDLE handle) : h(handle) {}
    ~FileHandle() {
        if (ok()) CloseHandle(h);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool ok() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};

FileStatus FromError(DWORD error, const char* path) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return FileStatus::NotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return FileStatus::FolderMissing;
        case ERROR_WRITE_PROTECT:
            return FileStatus::ReadOnly;
        case ERROR_ACCESS_DENIED: {
            const DWORD attributes = GetFileAttributesA(path);
            if (attributes == INVALID_FILE_ATTRIBUTES) return FileStatus::AccessDenied;
            if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileStatus::Directory;
            return (attributes & FILE_ATTRIBUTE_READONLY) ? FileStatus::ReadOnly
                                                          : FileStatus::AccessDenied;
        }
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileStatus::DiskFull;
        default:
            return FileStatus::Failed;
    }
}

// A folder is refused before it is opened, and so is a read-only file to a writer (whoever
// runs the program: Wine under the superuser would open it); a handle that is not a disk file
// after it is opened.
FileStatus CheckPath(const char* path, bool writing) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileStatus::Ok;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileStatus::Directory;
    if (writing && (attributes & FILE_ATTRIBUTE_READONLY)) return FileStatus::ReadOnly;
    return FileStatus::Ok;
}

FileStatus CheckHandle(HANDLE h) {
    return GetFileType(h) == FILE_TYPE_DISK ? FileStatus::Ok : FileStatus::NotRegular;
}

// Holds an exclusive LockFileEx lock of the appenders' byte (kAppendLockOffset) for its
// lifetime.
struct ExclusiveLock {
    HANDLE h;
    bool held;
    static OVERLAPPED At() {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(kAppendLockOffset);
        at.OffsetHigh = static_cast<DWORD>(kAppendLockOffset >> 32);
        return at;
    }
    explicit ExclusiveLock(HANDLE handle) : h(handle) {
        OVERLAPPED at = At();
        held = LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
    }
    ~ExclusiveLock() {
        if (held) {
            OVERLAPPED at = At();
            UnlockFileEx(h, 0, 1, 0, &at);
        }
    }
};

// Cuts the file back to `size` through a second handle: the append handle may not truncate.
void CutBack(const char* path, const LARGE_INTEGER& size) {
    FileHandle file(CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.ok() && SetFilePointerEx(file.h, size, nullptr, FILE_BEGIN))
        SetEndOfFile(file.h) && FlushFileBuffers(file.h);
}

FileStatus StampOf(HANDLE h, const char* path, FileStamp& stamp);

// Opens the disk file at `path` for reading, and its stamp.
FileStatus OpenForReading(const char* path, FileHandle& file, FileStamp& stamp) {
    if (!path) return FileStatus::FolderMissing;
    if (FileStatus kind = CheckPath(path, false); kind != FileStatus::Ok) return kind;
    file.h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!file.ok()) return FromError(GetLastError(), path);
    if (FileStatus kind = CheckHandle(file.h); kind != FileStatus::Ok) return kind;
    return StampOf(file.h, path, stamp);
}

FileStatus StampOf(HANDLE h, const char* path, FileStamp& stamp) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) return FromError(GetLastError(), path);
    stamp = FileStamp{};
    stamp.device = info.dwVolumeSerialNumber;
    stamp.file = uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    stamp.size = uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
    stamp.modified = static_cast<int64_t>(uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 |
                                          info.ftLastWriteTime.dwLowDateTime);
    return FileStatus::Ok;
}

// Reads up to `size` bytes from the handle's position into `out`; `got` is how many came.
FileStatus ReadUpTo(HANDLE h, unsigned char* out, size_t size, size_t& got, const char* path) {
    while (got < size) {
        DWORD n = 0;
        if (!ReadFile(h, out + got, static_cast<DWORD>(size - got), &n, nullptr))
            return FromError(GetLastError(), path);
        if (n == 0) break;
        got += n;
    }
    return FileStatus::Ok;
}

}  // namespace

std::string DisplayPath(const std::string& path) {
    return path;
}

FileStatus detail::ReadRegularFile(const char* path, size_t limit,
                                   const std::function<unsigned char*(size_t)>& room, size_t& got,
                                   FileStamp& stamp) {
    got = 0;
    FileHandle file(INVALID_HANDLE_VALUE);
    if (FileStatus status = OpenForReading(path, file, stamp); status != FileStatus::Ok)
        return status;
    if (stamp.size > limit) return FileStatus::TooLarge;
    const size_t total = static_cast<size_t>(stamp.size);
    return ReadUpTo(file.h, room(total), total, got, path);
}

FileStatus PeekFile(const char* path, FileStamp& stamp, unsigned char* head, size_t size,
                    size_t& got) {
    got = 0;
    FileHandle file(INVALID_HANDLE_VALUE);
    if (FileStatus status = OpenForReading(path, file, stamp); status != FileStatus::Ok)
        return status;
    return ReadUpTo(file.h, head, size, got, path);
}

FileReader::~FileReader() {
    LetGo();
}

void FileReader::LetGo() {
    const HANDLE h = reinterpret_cast<HANDLE>(handle_);
    if (h != INVALID_HANDLE_VALUE && h != nullptr) CloseHandle(h);
    handle_ = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
}

FileStatus FileReader::Open(const char* path) {
    FileHandle file(INVALID_HANDLE_VALUE);
    FileStamp stamp;
    if (FileStatus status = OpenForReading(path, file, stamp); status != FileStatus::Ok)
        return status;
    LetGo();
    stamp_ = stamp;
    path_ = path;
    handle_ = reinterpret_cast<intptr_t>(file.h);
    file.h = INVALID_HANDLE_VALUE;
    return FileStatus::Ok;
}

FileStatus FileReader::ReadAt(uint64_t offset, unsigned char* out, size_t size) const {
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    FileHandle again(INVALID_HANDLE_VALUE);
    if (h == INVALID_HANDLE_VALUE || h == nullptr) {
        // Let go: the file at the path must still be the one that was opened.
        FileStamp now;
        if (path_.empty() || OpenForReading(path_.c_str(), again, now) != FileStatus::Ok ||
            now != stamp_)
            return FileStatus::Failed;
        h = again.h;
    }
    size_t got = 0;
    while (got < size) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + got);
        at.OffsetHigh = static_cast<DWORD>((offset + got) >> 32);
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - got, 1u << 30));
        if (!ReadFile(h, out + got, want, &n, &at) || n == 0) return FileStatus::Failed;
        got += n;
    }
    return FileStatus::Ok;
}

FileStatus AppendLineDurably(const char* path, std::string_view line) {
    if (!path) return FileStatus::FolderMissing;
    if (FileStatus kind = CheckPath(path, true); kind != FileStatus::Ok) return kind;
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end of the file.
    FileHandle file(CreateFileA(path, GENERIC_READ | FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) return FromError(GetLastError(), path);
    if (FileStatus kind = CheckHandle(file.h); kind != FileStatus::Ok) return kind;

    ExclusiveLock lock(file.h);
    if (!lock.held) return FromError(GetLastError(), path);
    LARGE_INTEGER oldSize{};
    if (!GetFileSizeEx(file.h, &oldSize)) return FromError(GetLastError(), path);
    std::string text;
    if (oldSize.QuadPart > 0) {
        // Start on a line of our own when the last line has no break (CR, LF or CR LF).
        LARGE_INTEGER lastAt;
        lastAt.QuadPart = oldSize.QuadPart - 1;
        char last = '\n';
        DWORD n = 0;
        if (!SetFilePointerEx(file.h, lastAt, nullptr, FILE_BEGIN) ||
            !ReadFile(file.h, &last, 1, &n, nullptr))
            return FromError(GetLastError(), path);
        if (n == 1 && last != '\n' && last != '\r') text = "\r\n";
    }
    text.append(line);
    text += "\r\n";

    DWORD written = 0;
    DWORD error = ERROR_SUCCESS;
    if (!WriteFile(file.h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        error = GetLastError();
    else if (written != text.size())
        error = ERROR_DISK_FULL;
    else if (!FlushFileBuffers(file.h))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        // Leave the file as it was: no part of the line stays to be read as a word.
        CutBack(path, oldSize);
        return FromError(error, path);
    }
    return FileStatus::Ok;
}

}  // namespace vspell
