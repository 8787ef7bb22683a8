// gap_buffer.h (internal): the editor model's text store. A gap buffer: replacing text costs
// the bytes moved since the last edit plus the bytes inserted, so a scan that corrects words
// from the start to the end of a long text stays linear; reading a byte is O(1). A whole text
// handed over as a string becomes the store without a copy.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace winapi::detail {

class GapBuffer {
  public:
    size_t size() const { return bytes_.size() - gapLength(); }

    char at(size_t pos) const { return pos < gapStart_ ? bytes_[pos] : bytes_[pos + gapLength()]; }

    // Copies [first, first + count) to `out`; the range must lie inside the text.
    void copy(size_t first, size_t count, char* out) const {
        size_t head = first < gapStart_ ? std::min(count, gapStart_ - first) : 0;
        if (head) std::memcpy(out, bytes_.data() + first, head);
        if (count > head)
            std::memcpy(out + head, bytes_.data() + first + head + gapLength(), count - head);
    }

    std::string substr(size_t first, size_t count) const {
        std::string s(count, '\0');
        copy(first, count, s.data());
        return s;
    }

    void assign(std::string_view text) {
        bytes_.assign(text.begin(), text.end());
        gapStart_ = gapEnd_ = bytes_.size();
    }

    void take(std::string&& text) {
        bytes_ = std::move(text);
        gapStart_ = gapEnd_ = bytes_.size();
    }

    // Replaces [first, first + count) with `text`; the range must lie inside the text.
    void replace(size_t first, size_t count, std::string_view text) {
        moveGap(first);
        gapEnd_ += count;
        if (text.size() > gapLength()) grow(text.size());
        std::memcpy(bytes_.data() + gapStart_, text.data(), text.size());
        gapStart_ += text.size();
    }

  private:
    size_t gapLength() const { return gapEnd_ - gapStart_; }

    void moveGap(size_t pos) {
        if (pos < gapStart_) {
            size_t n = gapStart_ - pos;
            std::memmove(bytes_.data() + gapEnd_ - n, bytes_.data() + pos, n);
            gapStart_ -= n;
            gapEnd_ -= n;
        } else if (pos > gapStart_) {
            size_t n = pos - gapStart_;
            std::memmove(bytes_.data() + gapStart_, bytes_.data() + gapEnd_, n);
            gapStart_ += n;
            gapEnd_ += n;
        }
    }

    void grow(size_t needed) {
        size_t tail = bytes_.size() - gapEnd_;
        size_t newGap = std::max(needed, bytes_.size() / 2 + 64);
        std::string bigger(gapStart_ + newGap + tail, '\0');
        std::memcpy(bigger.data(), bytes_.data(), gapStart_);
        std::memcpy(bigger.data() + gapStart_ + newGap, bytes_.data() + gapEnd_, tail);
        bytes_ = std::move(bigger);
        gapEnd_ = gapStart_ + newGap;
    }

    std::string bytes_;
    size_t gapStart_ = 0;
    size_t gapEnd_ = 0;
};

}  // namespace winapi::detail
