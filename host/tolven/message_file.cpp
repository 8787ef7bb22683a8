// message_file.cpp: reading a message with its checks, the safe replacement of a regular file
// (mkstemp beside it, write, fsync, permissions, rename, fsync of the directory), the writing
// in place of what is no regular file (a device, a FIFO, standard output by a name), and the
// removal of temporary files that an interrupted save left behind; the choice of a message's
// encoding.
#include "message_file.h"

#include <codepage_letters.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/stale_files.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "failure.h"
#include "terminal.h"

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

// The temporary file of a save: ".NAME.tolven-PID-XXXXXX" beside the file NAME, where PID is
// the saving process, so that a later save can tell a file left by an ended process.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tolven-";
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
        return (p.parent_path() / (TemporaryPrefix(p) + std::to_string(getpid()) + "-XXXXXX"))
            .string();
    }

    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
};

// The file that `path` names through any symbolic links, also when the last one points to a
// name that does not exist yet (whose folder does); nullopt when the links cannot be followed.
std::optional<std::string> ResolveTarget(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (!error) return resolved.string();
    std::filesystem::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return std::nullopt;
            std::filesystem::path parent = p.parent_path().empty() ? "." : p.parent_path();
            std::filesystem::path dir = std::filesystem::canonical(parent, error);
            if (error) return std::nullopt;
            return (dir / p.filename()).string();
        }
        if (!S_ISLNK(st.st_mode)) return std::nullopt;
        std::filesystem::path next = std::filesystem::read_symlink(p, error);
        if (error) return std::nullopt;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return std::nullopt;
}

// How long a pipe or FIFO may keep the text waiting: for a program to open it for reading,
// and then for each part of the text to be taken; 5 s, or the seconds (a decimal number) that
// TOLVEN_PIPE_WAIT gives. The wait is never shielded from a signal.
struct PipeWait {
    int ms = 5000;
    std::string shown = "5 s";  // as messages give it
};

const PipeWait& ThePipeWait() {
    static const PipeWait wait = [] {
        PipeWait chosen;
        const char* set = std::getenv("TOLVEN_PIPE_WAIT");
        if (!set || !*set) return chosen;
        const char* end = set + std::strlen(set);
        double seconds = 0;
        auto [stop, error] = std::from_chars(set, end, seconds);
        if (error != std::errc() || stop != end || !(seconds >= 0)) return chosen;
        chosen.ms = static_cast<int>(std::min(std::round(seconds * 1000), double{INT_MAX}));
        char shown[32];
        chosen.shown =
            std::string(shown, std::to_chars(shown, shown + sizeof shown, seconds).ptr) + " s";
        return chosen;
    }();
    return wait;
}

// Writes `text` into the pipe or FIFO `fd` (open without blocking), waiting at most
// ThePipeWait() for room each time the pipe is full. SIGPIPE is held meanwhile, so that a reader
// gone away is a Failure, not the end of the program.
void WriteToPipe(int fd, const std::string& text, const std::string& path) {
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    int error = 0;
    bool stalled = false;
    for (std::size_t done = 0; done < text.size() && error == 0 && !stalled;) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno == EAGAIN) {
            pollfd room{fd, POLLOUT, 0};
            int ready = poll(&room, 1, ThePipeWait().ms);
            stalled = ready == 0;
            if (ready < 0 && errno != EINTR) error = errno;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (error == EPIPE) {
        const timespec now{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);  // the SIGPIPE of that write, taken
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (stalled)
        Fail(path, "the program that reads this pipe took nothing for " + ThePipeWait().shown);
    if (error == EPIPE) Fail(path, "the program that read this pipe closed it before the end");
    if (error != 0) FailErrno(path, error);
}

// Writes `text` into the file at `path` as it stands: for what cannot be replaced by a rename
// (a device, a FIFO, a stream reached by a name such as /dev/stdout). A pipe or FIFO that no
// program opens for reading within ThePipeWait() is refused; `waiting` is told once when the
// wait begins.
void WriteInPlace(const std::string& path, const std::string& text, const Written& written,
                  const Waiting& waiting) {
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && errno == ENXIO && waiting) waiting(ThePipeWait().shown);
    for (int waited = 0; fd < 0 && errno == ENXIO && waited < ThePipeWait().ms; waited += 50) {
        usleep(50 * 1000);  // a FIFO that nobody has opened to read yet
        fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (fd < 0 && errno == ENXIO)
        Fail(path, "no program opened this pipe to read the text within " + ThePipeWait().shown);
    if (fd < 0) FailErrno(path, errno);
    try {
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
            WriteToPipe(fd, text, path);
        } else {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            WriteAll(fd, text, path);
        }
    } catch (...) {
        close(fd);
        throw;
    }
    if (written) {
        SignalsHeld held;
        written();
    }
    if (close(fd) != 0) FailErrno(path, errno);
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

void ReplaceFile(const std::string& path, const std::string& text, const Written& written) {
    struct stat st {};
    bool exists = stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) FailErrno(path, errno);
    if (exists && S_ISDIR(st.st_mode)) Fail(path, "is a directory");
    std::optional<std::string> resolved = ResolveTarget(path);
    if (!resolved && !exists) {
        struct stat link {};
        if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            Fail(path, "is a symbolic link that cannot be followed");
        resolved = path;  // a new name in a folder that is not there: the save says so
    }
    struct stat at {};
    if (exists && (!resolved || stat(resolved->c_str(), &at) != 0 || at.st_dev != st.st_dev ||
                   at.st_ino != st.st_ino)) {
        // A file reached through a link whose name cannot be found again: the rename would
        // replace the link, so the file is written in place.
        WriteInPlace(path, text, written, {});
        return;
    }
    const std::string& target = *resolved;
    const std::filesystem::path targetPath(target);
    winapi::RemoveStaleTemporaries(targetPath.parent_path().string(), TemporaryPrefix(targetPath));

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
    {
        // The interruption signals wait here only: the file is either as it was or replaced
        // with what `written` records done.
        SignalsHeld held;
        if (rename(temp.name().c_str(), target.c_str()) != 0) FailErrno(path, errno);
        temp.Commit();
        if (written) written();
    }
    SyncDirectory(target);
}

void WriteMessage(const std::string& path, const std::string& text, const Written& written,
                  const Waiting& waiting) {
    if (path == kStandardStream) {
        WriteAll(STDOUT_FILENO, text, "(standard output)");
        if (written) {
            SignalsHeld held;
            written();
        }
        return;
    }
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        WriteInPlace(path, text, written, waiting);
        return;
    }
    ReplaceFile(path, text, written);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return path != kStandardStream && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsPipe(const std::string& path) {
    struct stat st {};
    return path != kStandardStream && stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

MessageEncoding ChooseEncoding(std::string_view text) {
    return IsWellFormedUtf8(text.data(), static_cast<unsigned long>(text.size()))
               ? MessageEncoding::kUtf8
               : MessageEncoding::kWindows1252;
}

MessageEncoding EncodingOf(std::string_view text, std::optional<PipeEncoding> named) {
    if (!named) return ChooseEncoding(text);
    return *named == PipeEncoding::kUtf8 ? MessageEncoding::kUtf8 : MessageEncoding::kWindows1252;
}

}  // namespace tolven
