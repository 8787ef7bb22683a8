// standard_streams.cpp: writes through stdio, and reads with read(2) a block at a time.
#include "standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tolven {
namespace {

// Output goes through stdio, while input comes from read(2) into a block that InputLines owns.
// Next looks for an LF from start_ on and calls ReadMore for a fresh block once the old one is
// used up, so a line longer than a block is pieced together over several rounds.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

void WriteOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void WriteError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool ReadMore(int fd, std::string& buffer, std::size_t count) {
    std::size_t old = buffer.size();
    buffer.resize(old + count);
    ssize_t n;
    do {
        n = read(fd, buffer.data() + old, count);
    } while (n < 0 && errno == EINTR);
    // Drops the room that read did not fill; at the end or on an error the buffer is back at its
    // old content.
    buffer.resize(old + (n > 0 ? static_cast<std::size_t>(n) : 0));
    return n > 0;
}

InputLines::InputLines(int fd) : fd_(fd) {}

bool InputLines::Next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        if (start_ < block_.size()) {
            const std::size_t lf = block_.find('\n', start_);
            const std::size_t end = lf == std::string::npos ? block_.size() : lf;
            line.append(block_, start_, end - start_);
            start_ = end;
            if (lf != std::string::npos) {
                ++start_;
                return true;
            }
            // Text without an LF counts as a line if the input ends now: "a\nb" gives "a", then
            // "b", then false.
            any = true;
        }
        if (atEnd_) return any;
        block_.clear();
        start_ = 0;
        atEnd_ = !ReadMore(fd_, block_, kBlockSize);
    }
}

}  // namespace tolven
