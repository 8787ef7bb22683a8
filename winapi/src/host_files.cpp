// host_files.cpp: errno to Windows error codes, whole-file reads, and the write-beside-then-
// rename replacement of a file's contents used by the profile services (which first removes
// the temporary files of writes killed halfway).
#include "host_files.h"

#include <fcntl.h>
#include <unistd.h>
#include <winapi/stale_files.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace winapi::detail {
namespace {

std::string DirectoryOf(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : trimmed.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

DWORD ErrorFromErrno(int err, const std::string& hostPath) {
    switch (err) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return IsDirectory(DirectoryOf(hostPath)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        case ENOTDIR:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        default:
            return ERROR_GEN_FAILURE;
    }
}

bool IsReadOnly(const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& hostPath) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    Descriptor file{::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return std::nullopt;
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return bytes;
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

namespace {

// The file that `path` names through its symbolic links; for a link to a name that is not there
// yet, that name, so that writing creates the link's target and keeps the link.
std::string FollowLinks(const std::string& path) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        char link[PATH_MAX];
        ssize_t n = ::readlink(current.c_str(), link, sizeof link - 1);
        if (n < 0) return current;
        std::string next(link, static_cast<size_t>(n));
        current = next.front() == '/' ? next : DirectoryOf(current) + "/" + next;
    }
    return current;
}

}  // namespace

DWORD ReplaceFileContents(const std::string& hostPath, const std::string& bytes) {
    // Write beside the real file, so that a symbolic link stays a link and the rename stays
    // within one file system.
    std::string target = FollowLinks(hostPath);
    struct stat old;
    bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && (!S_ISREG(old.st_mode) || IsReadOnly(old))) return ERROR_ACCESS_DENIED;
    if (!existed && errno != ENOENT) return ErrorFromErrno(errno, target);
    if (!IsDirectory(DirectoryOf(target))) return ERROR_PATH_NOT_FOUND;

    // A fresh name beside the target; O_EXCL never reuses a file that is already there, and the
    // mode 0666 lets the umask decide a new file's permissions as for any other new file. What
    // a write killed halfway left there before goes first.
    const std::string prefix = ".~tolven";
    RemoveStaleTemporaries(DirectoryOf(target), prefix);
    static std::atomic<unsigned> counter{0};
    Descriptor temp;
    std::string tempPath;
    for (int attempt = 0; attempt < 100 && temp.fd < 0; ++attempt) {
        tempPath = DirectoryOf(target) + "/" + prefix + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1));
        temp.fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temp.fd < 0 && errno != EEXIST) return ErrorFromErrno(errno, tempPath);
    }
    if (temp.fd < 0) return ERROR_ACCESS_DENIED;

    auto fail = [&tempPath](int err) {
        DWORD code = ErrorFromErrno(err, tempPath);
        ::unlink(tempPath.c_str());
        return code;
    };
    if (!WriteAll(temp.fd, bytes.data(), bytes.size())) return fail(errno);
    if (existed && ::fchmod(temp.fd, old.st_mode & 07777) != 0) return fail(errno);
    if (::fsync(temp.fd) != 0) return fail(errno);
    if (::close(temp.fd) != 0) {
        temp.fd = -1;
        return fail(errno);
    }
    temp.fd = -1;
    if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail(errno);
    // Make the rename itself durable; a failure here no longer puts the contents at risk.
    Descriptor directory{::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd >= 0) ::fsync(directory.fd);
    return ERROR_SUCCESS;
}

}  // namespace winapi::detail
