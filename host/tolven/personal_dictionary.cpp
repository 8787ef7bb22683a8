// personal_dictionary.cpp: appending a word to a -p word list in the file's own line ends,
// under an exclusive lock, cut back to its old size when the write fails.
#include "personal_dictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <vspell.h>

namespace tolven {
namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The line end of the file's first line ("\r\n" or "\n"), and whether its last byte ends a line.
struct LineEnds {
    const char* end = "\n";
    bool lastLineEnded = true;
};

bool ReadLineEnds(int fd, off_t size, LineEnds& ends) {
    if (size == 0) return true;
    char buffer[4096];
    for (off_t at = 0; at < size;) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (const void* lf = std::memchr(buffer, '\n', static_cast<size_t>(n))) {
            const char* p = static_cast<const char*>(lf);
            char before = p > buffer ? p[-1] : '\0';
            if (p == buffer && at > 0 && ::pread(fd, &before, 1, at - 1) != 1) return false;
            ends.end = before == '\r' ? "\r\n" : "\n";
            break;
        }
        at += n;
    }
    char last = '\n';
    if (::pread(fd, &last, 1, size - 1) != 1) return false;
    ends.lastLineEnded = last == '\n' || last == '\r';
    return true;
}

}  // namespace

bool AppendPersonalWord(const std::string& path, const std::string& word, std::string& error) {
    auto fail = [&](int err) {
        error = path + ": " + std::strerror(err);
        return false;
    };
    Descriptor file{::open(path.c_str(),
                           O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666)};
    if (file.fd < 0) return fail(errno);
    // The engine's appenders' lock (vspell.h), so that an add here and one of the plug-in's
    // engine to the same file, natively or under Wine, never mix.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(VS_CUSTOM_APPEND_LOCK_OFFSET);
    range.l_len = 1;
    while (::fcntl(file.fd, F_OFD_SETLKW, &range) != 0)
        if (errno != EINTR) return fail(errno);
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return fail(EINVAL);
    LineEnds ends;
    if (!ReadLineEnds(file.fd, st.st_size, ends)) return fail(errno ? errno : EIO);
    std::string text = ends.lastLineEnded ? "" : ends.end;
    text += word;
    text += ends.end;
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(file.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            while (::ftruncate(file.fd, st.st_size) != 0 && errno == EINTR) {
            }
            return fail(err);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(file.fd) != 0) return fail(errno);
    return true;
}

}  // namespace tolven
