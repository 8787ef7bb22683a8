// message_pieces.cpp: finding where a piece ends, and reading a message piece by piece (a
// regular file block by block, no more of it than was judged before the first piece, anything
// else through ReadMessage).
#include "message_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "message_file.h"
#include "standard_streams.h"

namespace tolven {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Closes the descriptor when it goes.
class File {
  public:
    explicit File(int fd) : fd_(fd) {}
    ~File() {
        if (fd_ >= 0) close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// The bytes of `block` (after `carry`, the end of the block before) that can be judged as UTF-8
// on their own are judged into `utf8`; the last character, which may go on in the next block,
// stays in `carry`.
void JudgeUtf8(std::string& carry, std::string_view block, bool& utf8) {
    carry.append(block);
    std::size_t cut = carry.size();
    for (std::size_t back = 1; back <= 3 && back <= carry.size(); ++back) {
        unsigned char c = static_cast<unsigned char>(carry[carry.size() - back]);
        if ((c & 0xC0) != 0x80) {
            if (c >= 0xC0) cut = carry.size() - back;
            break;
        }
    }
    if (utf8 && ChooseEncoding(std::string_view(carry).substr(0, cut)) != MessageEncoding::kUtf8)
        utf8 = false;
    carry.erase(0, cut);
}

// Whether the regular file `fd` can be read piece by piece: every byte of it readable, no NUL
// byte, not longer than ReadMessage takes; and its encoding as ChooseEncoding finds it for the
// whole, and `size`, the number of bytes so judged. Anything else goes through ReadMessage,
// which says what is wrong.
bool ReadableText(int fd, MessageEncoding& encoding, std::size_t& size) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > kMaxMessageSize)
        return false;
    std::string block, carry;
    std::size_t total = 0;
    bool utf8 = true;
    for (;;) {
        block.clear();
        if (!ReadMore(fd, block, std::size_t{1} << 16)) break;
        total += block.size();
        if (total > kMaxMessageSize || block.find('\0') != std::string::npos) return false;
        JudgeUtf8(carry, block, utf8);
    }
    if (utf8 && ChooseEncoding(carry) != MessageEncoding::kUtf8) utf8 = false;
    encoding = utf8 ? MessageEncoding::kUtf8 : MessageEncoding::kWindows1252;
    size = total;
    return total == static_cast<std::size_t>(st.st_size) && lseek(fd, 0, SEEK_SET) == 0;
}

// Hands `text` (held whole) to `check` piece by piece.
void ForEachPieceOf(std::string_view text, std::size_t size, MessageEncoding encoding,
                    const PieceCheck& check) {
    std::size_t lines = 0;
    if (text.empty()) check(std::string(), 0, encoding);  // an empty message is checked as well
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = PieceEnd(text, start, size);
        std::string piece(text.substr(start, end - start));
        std::size_t ends = CountLineEnds(piece);
        check(std::move(piece), lines, encoding);
        lines += ends;
        start = end;
    }
}

}  // namespace

std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t size) {
    if (size == 0 || text.size() - start <= size) return text.size();
    for (std::size_t lf = text.find('\n', start + size - 1);
         lf != std::string_view::npos && lf + 1 < text.size(); lf = text.find('\n', lf + 1))
        if (IsAsciiLetter(text[lf + 1])) return lf + 1;
    return text.size();
}

std::size_t CountLineEnds(std::string_view text) {
    // Every LF, eight bytes at a time: a byte of `v ^ 0x0A0A...` is zero exactly where `v`
    // holds an LF, and `zero` has the high bit of each such byte. The bytes of `lanes` count
    // the LFs of their lane, summed into `count` before one of them could pass 255
    // (in 16-bit pairs, as the sum of eight of them can).
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    std::size_t count = 0;
    std::size_t at = 0;
    while (text.size() - at >= 8) {
        std::uint64_t lanes = 0;
        for (int round = 0; round < 255 && text.size() - at >= 8; ++round, at += 8) {
            std::uint64_t v;
            std::memcpy(&v, text.data() + at, 8);
            const std::uint64_t x = v ^ (kOnes * '\n');
            const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
            lanes += zero >> 7;
        }
        constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
        const std::uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
        count += static_cast<std::size_t>((pairs * 0x0001000100010001ull) >> 48);
    }
    for (; at < text.size(); ++at) count += text[at] == '\n';
    // Then every CR that no LF follows, found with memchr: most messages have a CR before each
    // LF or none at all.
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos;
         cr = text.find('\r', cr + 1))
        if (cr + 1 == text.size() || text[cr + 1] != '\n') ++count;
    return count;
}

void ForEachPiece(const std::string& path, std::size_t size, std::optional<PipeEncoding> named,
                  const PieceCheck& check) {
    File file(path == kStandardStream ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC));
    MessageEncoding encoding = MessageEncoding::kUtf8;
    std::size_t left = 0;  // the bytes judged and not yet read: what the file grows by is not
    if (file.fd() < 0 || !ReadableText(file.fd(), encoding, left)) {
        const std::string text = ReadMessage(path);
        ForEachPieceOf(text, size, EncodingOf(text, named), check);
        return;
    }
    if (named) encoding = EncodingOf("", named);
    // `buffer` holds the text not yet handed over; it is cut once it holds a cut point past
    // `size`, or at the end of the file. A line end split between two reads is found once the
    // next read is in.
    std::string buffer;
    std::size_t lines = 0;
    bool more = left > 0;
    bool any = false;
    auto readMore = [&](std::size_t count) {
        const std::size_t before = buffer.size();
        const bool read = ReadMore(file.fd(), buffer, std::min(count, left));
        left -= buffer.size() - before;
        return read && left > 0;
    };
    while (more || !buffer.empty()) {
        if (more && buffer.size() <= size + 1) {
            more = readMore(size + (std::size_t{1} << 16) - buffer.size());
            continue;
        }
        std::size_t end = PieceEnd(buffer, 0, size);
        if (end == buffer.size() && more) {
            more = readMore(std::size_t{1} << 16);
            continue;
        }
        // The piece takes the buffer's storage; only the bytes after it are copied.
        std::string piece = std::move(buffer);
        buffer.assign(piece, end);
        piece.resize(end);
        std::size_t ends = CountLineEnds(piece);
        check(std::move(piece), lines, encoding);
        lines += ends;
        any = true;
    }
    if (!any) check(std::string(), 0, encoding);  // an empty message is checked as well
}

}  // namespace tolven
