// standard_streams.cpp: writes through stdio, and lines read with read(2) a block at a time.
#include "standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tolven {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

void WriteOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void WriteError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

InputLines::InputLines(int fd) : fd_(fd), block_(std::make_unique<char[]>(kBlockSize)) {}

bool InputLines::Next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        if (start_ < end_) {
            const char* from = block_.get() + start_;
            const auto* lf = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
            const std::size_t count = lf ? static_cast<std::size_t>(lf - from) : end_ - start_;
            line.append(from, count);
            start_ += count;
            if (lf) {
                ++start_;
                return true;
            }
            any = true;
        }
        if (atEnd_) return any;
        ssize_t n;
        do {
            n = read(fd_, block_.get(), kBlockSize);
        } while (n < 0 && errno == EINTR);
        start_ = 0;
        end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (n <= 0) atEnd_ = true;
    }
}

}  // namespace tolven
