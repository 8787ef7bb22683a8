// file_io_posix.cpp: the native file layer over POSIX calls, with Windows-form paths resolved
// by the path rule of winapi/: reads that never block (O_NONBLOCK, regular files only), with the
// file's stamp from fstat() of the descriptor read, and the append in O_APPEND mode under a
// record lock of the appenders' byte (an open file description lock, which a program under Wine
// sees), cut back with ftruncate() when it fails.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/paths.h>

#include <cerrno>
#include <functional>
#include <utility>

#include "file_io.h"

namespace vspell {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string HostPath(const char* path) {
    return path ? winapi::ResolvePath(path) : std::string();
}

bool ParentExists(const std::string& host) {
    const size_t slash = host.find_last_of('/');
    if (slash == std::string::npos) return true;
    struct stat st;
    return ::stat(slash == 0 ? "/" : host.substr(0, slash).c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

// A read-only file as Windows sees one: a regular file that nobody may write. It is refused to
// every writer, the superuser included.
bool IsReadOnlyFile(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

FileStatus FromErrno(int err, const std::string& host) {
    switch (err) {
        case ENOENT:
            return ParentExists(host) ? FileStatus::NotFound : FileStatus::FolderMissing;
        case ENOTDIR:
            return FileStatus::FolderMissing;
        case EISDIR:
            return FileStatus::Directory;
        case EROFS:
            return FileStatus::ReadOnly;
        case EACCES:
        case EPERM:
            return IsReadOnlyFile(host) ? FileStatus::ReadOnly : FileStatus::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileStatus::DiskFull;
        case ENXIO:
        case ENODEV:
            return FileStatus::NotRegular;
        default:
            return FileStatus::Failed;
    }
}

FileStatus KindOf(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return FileStatus::Ok;
    return S_ISDIR(st.st_mode) ? FileStatus::Directory : FileStatus::NotRegular;
}

// Opens the regular file at `host` for reading, and its status; a FIFO or a device is refused
// without waiting for it (O_NONBLOCK: opening a FIFO must not wait for a writer).
FileStatus OpenRegular(const std::string& host, Descriptor& file, struct stat& st) {
    if (host.empty()) return FileStatus::FolderMissing;
    file.fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) return FromErrno(errno, host);
    if (::fstat(file.fd, &st) != 0) return FromErrno(errno, host);
    return KindOf(st);
}

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.file = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modified = st.st_mtim.tv_sec;
    stamp.modifiedNs = st.st_mtim.tv_nsec;
    stamp.changed = st.st_ctim.tv_sec;
    stamp.changedNs = st.st_ctim.tv_nsec;
    return stamp;
}

// Reads up to `size` bytes from the descriptor's position into `out`; `got` is how many came.
FileStatus ReadUpTo(int fd, unsigned char* out, size_t size, size_t& got, const std::string& host) {
    while (got < size) {
        ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FromErrno(errno, host);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return FileStatus::Ok;
}

// Holds an exclusive record lock of the appenders' byte (kAppendLockOffset) on a descriptor
// open for writing, for its lifetime. An open file description lock: it belongs to this
// descriptor, not to the process, so two appends of one process exclude each other too, and it
// conflicts with the POSIX record lock that Wine's server takes for LockFileEx of that byte
// (flock() would not: the two kinds of lock never meet).
struct ExclusiveLock {
    int fd;
    bool held;
    static struct flock Range(short type) {
        struct flock range {};
        range.l_type = type;
        range.l_whence = SEEK_SET;
        range.l_start = static_cast<off_t>(kAppendLockOffset);
        range.l_len = 1;
        return range;
    }
    explicit ExclusiveLock(int descriptor) : fd(descriptor) {
        struct flock range = Range(F_WRLCK);
        int r;
        do r = ::fcntl(fd, F_OFD_SETLKW, &range);
        while (r != 0 && errno == EINTR);
        held = r == 0;
    }
    ~ExclusiveLock() {
        if (!held) return;
        struct flock range = Range(F_UNLCK);
        ::fcntl(fd, F_OFD_SETLK, &range);
    }
};

}  // namespace

std::string DisplayPath(const std::string& path) {
    const std::string host = HostPath(path.c_str());
    return host.empty() || host == path ? path : path + " (" + host + ")";
}

FileStatus detail::ReadRegularFile(const char* path, size_t limit,
                                   const std::function<unsigned char*(size_t)>& room, size_t& got,
                                   FileStamp& stamp) {
    got = 0;
    const std::string host = HostPath(path);
    Descriptor file;
    struct stat st;
    if (FileStatus status = OpenRegular(host, file, st); status != FileStatus::Ok) return status;
    if (static_cast<uint64_t>(st.st_size) > limit) return FileStatus::TooLarge;
    stamp = StampOf(st);
    const size_t size = static_cast<size_t>(st.st_size);
    return ReadUpTo(file.fd, room(size), size, got, host);
}

FileStatus PeekFile(const char* path, FileStamp& stamp, unsigned char* head, size_t size,
                    size_t& got) {
    got = 0;
    const std::string host = HostPath(path);
    Descriptor file;
    struct stat st;
    if (FileStatus status = OpenRegular(host, file, st); status != FileStatus::Ok) return status;
    stamp = StampOf(st);
    return ReadUpTo(file.fd, head, size, got, host);
}

FileReader::~FileReader() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

void FileReader::LetGo() {}

FileStatus FileReader::Open(const char* path) {
    const std::string host = HostPath(path);
    Descriptor file;
    struct stat st;
    if (FileStatus status = OpenRegular(host, file, st); status != FileStatus::Ok) return status;
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    stamp_ = StampOf(st);
    path_ = path;
    handle_ = std::exchange(file.fd, -1);
    return FileStatus::Ok;
}

FileStatus FileReader::ReadAt(uint64_t offset, unsigned char* out, size_t size) const {
    if (handle_ < 0) return FileStatus::Failed;
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(static_cast<int>(handle_), out + got, size - got,
                                  static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FileStatus::Failed;
        got += static_cast<size_t>(n);
    }
    return FileStatus::Ok;
}

FileStatus AppendLineDurably(const char* path, std::string_view line) {
    const std::string host = HostPath(path);
    if (host.empty()) return FileStatus::FolderMissing;
    if (IsReadOnlyFile(host)) return FileStatus::ReadOnly;
    Descriptor file{::open(host.c_str(),
                           O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666)};
    if (file.fd < 0) return FromErrno(errno, host);
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return FromErrno(errno, host);
    if (FileStatus kind = KindOf(st); kind != FileStatus::Ok) return kind;

    ExclusiveLock lock(file.fd);
    if (!lock.held) return FromErrno(errno, host);
    if (::fstat(file.fd, &st) != 0)  // the size now that no other appender is at work
        return FromErrno(errno, host);
    const off_t oldSize = st.st_size;
    std::string text;
    if (oldSize > 0) {
        // Start on a line of our own when the last line has no break (CR, LF or CR LF).
        char last = '\n';
        if (::pread(file.fd, &last, 1, oldSize - 1) != 1) return FromErrno(errno, host);
        if (last != '\n' && last != '\r') text = "\r\n";
    }
    text.append(line);
    text += "\r\n";

    size_t done = 0;
    int err = 0;
    while (done < text.size()) {
        ssize_t n = ::write(file.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (err == 0 && ::fsync(file.fd) != 0) err = errno;
    if (err != 0) {
        // Leave the file as it was: no part of the line stays to be read as a word.
        while (::ftruncate(file.fd, oldSize) != 0 && errno == EINTR) {
        }
        ::fsync(file.fd);
        return FromErrno(err, host);
    }
    return FileStatus::Ok;
}

}  // namespace vspell
