// editor_text.cpp: converting a UTF-8 message for the editor (Windows-1252 and stand-ins) and
// back, and finding where an editor position lies in the message's bytes.
#include "editor_text.h"

#include <codepage_letters.h>

#include <cstdint>
#include <cstring>

namespace tolven {
namespace {

// The end of the run of ASCII bytes of `text` from `at`, eight bytes at a time.
std::size_t AsciiRunEnd(const std::string& text, std::size_t at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (std::uint64_t v; text.size() - at >= 8; at += 8) {
        std::memcpy(&v, text.data() + at, 8);
        if (v & kHighBits) break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    return at;
}

// The number of bytes of the UTF-8 form of the Windows-1252 byte c.
std::size_t Utf8Length(unsigned char c) {
    char bytes[4];
    return static_cast<std::size_t>(Windows1252ToUtf8(c, bytes));
}

}  // namespace

EditorText::EditorText(std::string message, MessageEncoding encoding)
    : utf8_(encoding == MessageEncoding::kUtf8) {
    text_ = std::move(message);
    if (!utf8_) return;
    // Converted in place: no character takes more bytes in Windows-1252 than in UTF-8, so the
    // text written never overtakes the text read, and a long message is held once.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text_.size();) {
        // A run of ASCII, most of the text, is the same in both: moved whole.
        if (const std::size_t end = AsciiRunEnd(text_, i); end > i) {
            if (out != i) std::memmove(text_.data() + out, text_.data() + i, end - i);
            out += end - i;
            i = end;
            continue;
        }
        unsigned long cp = 0;
        unsigned long n = DecodeUtf8Bytes(text_.data(), text_.size(), i, &cp);
        int byte = n == 0 ? -1 : Windows1252ByteOf(cp);
        if (n == 0) n = 1;
        if (byte >= 0) {
            text_[out++] = static_cast<char>(byte);
        } else {
            foreign_.emplace_back(text_, i, n);
            text_[out++] = kForeignByte;
        }
        i += n;
    }
    text_.resize(out);
}

std::string EditorText::ToMessage(std::string_view edited) const {
    if (!utf8_) return std::string(edited);
    std::string out;
    out.reserve(edited.size() + edited.size() / 8);
    std::size_t next = 0;
    for (char c : edited) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else if (c == kForeignByte && next < foreign_.size()) {
            out += foreign_[next++];
        } else {
            char bytes[4];
            out.append(bytes, static_cast<std::size_t>(Windows1252ToUtf8(u, bytes)));
        }
    }
    return out;
}

std::string EditorText::StandInShown(std::size_t n) const {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    if (n >= foreign_.size() || foreign_[n].size() < 2) return kReplacement;
    const std::string& bytes = foreign_[n];
    unsigned long cp = 0;
    if (DecodeUtf8Bytes(bytes.data(), bytes.size(), 0, &cp) != bytes.size() || cp < 0xA0)
        return kReplacement;
    return bytes;
}

std::size_t EditorText::MessageOffset(std::size_t position) {
    if (!utf8_) return position;
    if (position < cursorPosition_) cursorPosition_ = cursorOffset_ = cursorForeign_ = 0;
    for (; cursorPosition_ < position && cursorPosition_ < text_.size(); ++cursorPosition_) {
        unsigned char c = static_cast<unsigned char>(text_[cursorPosition_]);
        if (c < 0x80) {
            ++cursorOffset_;
        } else if (text_[cursorPosition_] == kForeignByte && cursorForeign_ < foreign_.size()) {
            cursorOffset_ += foreign_[cursorForeign_++].size();
        } else {
            cursorOffset_ += Utf8Length(c);
        }
    }
    return cursorOffset_ + (position - cursorPosition_);
}

}  // namespace tolven
