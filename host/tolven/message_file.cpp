// message_file.cpp: reading a message with its checks, and the safe replacement of a file
// (mkstemp beside it, write, fsync, permissions, rename, fsync of the directory).
#include "message_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "failure.h"

namespace tolven {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw Failure(DisplayName(path) + ": " + what);
}

[[noreturn]] void FailErrno(const std::string& path, int error) {
    Fail(path, std::strerror(error));
}

// Reads everything from `fd`, refusing more than kMaxMessageSize bytes.
std::string ReadAll(int fd, const std::string& path, std::size_t sizeHint) {
    std::string text;
    text.reserve(sizeHint);
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailErrno(path, errno);
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > kMaxMessageSize)
            Fail(path, "too large: tolven reads at most " + std::to_string(kMaxMessageSize >> 20) +
                           " MiB");
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void RequireText(const std::string& text, const std::string& path) {
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        Fail(path, "holds a NUL byte (at offset " + std::to_string(nul) +
                       "); tolven checks text, not binary files");
}

void WriteAll(int fd, const std::string& text, const std::string& path) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailErrno(path, errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

mode_t DefaultMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& target) : name_(Template(target)) {
        fd_ = mkstemp(name_.data());
        if (fd_ < 0) FailErrno(target, errno);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) close(fd_);
        if (!committed_) unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

    void CloseFile(const std::string& target) {
        int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) FailErrno(target, errno);
    }
    void Commit() { committed_ = true; }

  private:
    static std::string Template(const std::string& target) {
        std::filesystem::path p(target);
        return (p.parent_path() / ("." + p.filename().string() + ".tolven-XXXXXX")).string();
    }

    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
};

// The file that `path` names, through any symbolic links, so that replacing it keeps the links.
std::string ResolveTarget(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

void SyncDirectory(const std::string& target) {
    std::string dir = std::filesystem::path(target).parent_path().string();
    int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

std::string DisplayName(const std::string& path) {
    return path == kStandardStream ? "(standard input)" : path;
}

std::string ReadMessage(const std::string& path) {
    if (path == kStandardStream) {
        std::string text = ReadAll(STDIN_FILENO, path, 0);
        RequireText(text, path);
        return text;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) FailErrno(path, errno);
    if (S_ISDIR(st.st_mode)) Fail(path, "is a directory");
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kMaxMessageSize)
        Fail(path,
             "too large: tolven reads at most " + std::to_string(kMaxMessageSize >> 20) + " MiB");
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FailErrno(path, errno);
    std::string text;
    try {
        text = ReadAll(fd, path, S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0);
    } catch (...) {
        close(fd);
        throw;
    }
    close(fd);
    RequireText(text, path);
    return text;
}

void ReplaceFile(const std::string& path, const std::string& text) {
    std::string target = ResolveTarget(path);
    struct stat st {};
    bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) Fail(path, "is a directory");

    TemporaryFile temp(target);
    WriteAll(temp.fd(), text, path);
    if (fsync(temp.fd()) != 0) FailErrno(path, errno);
    if (exists) {
        // The owner is kept where the user may give the file away (root, or the same owner
        // with another of the user's groups); the permission bits are kept always.
        bool ownerKept = fchown(temp.fd(), st.st_uid, st.st_gid) == 0;
        (void)ownerKept;
        if (fchmod(temp.fd(), st.st_mode & 07777) != 0) FailErrno(path, errno);
    } else if (fchmod(temp.fd(), DefaultMode()) != 0) {
        FailErrno(path, errno);
    }
    temp.CloseFile(path);
    if (rename(temp.name().c_str(), target.c_str()) != 0) FailErrno(path, errno);
    temp.Commit();
    SyncDirectory(target);
}

void WriteMessage(const std::string& path, const std::string& text) {
    if (path != kStandardStream) {
        ReplaceFile(path, text);
        return;
    }
    WriteAll(STDOUT_FILENO, text, "(standard output)");
}

}  // namespace tolven
