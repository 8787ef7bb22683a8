// editor_text.cpp: converting a UTF-8 message for the editor (Windows-1252 and stand-ins) and
// back, and finding where an editor position lies in the message's bytes.
#include "editor_text.h"

#include <codepage_letters.h>

namespace tolven {
namespace {

int ByteAt(void* context, unsigned long position) {
    return static_cast<unsigned char>((*static_cast<const std::string*>(context))[position]);
}

// The number of bytes of the UTF-8 form of the Windows-1252 byte c.
std::size_t Utf8Length(unsigned char c) {
    char bytes[4];
    return static_cast<std::size_t>(EncodeUtf8(Windows1252CodePoint(c), bytes));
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
        unsigned char c = static_cast<unsigned char>(text_[i]);
        if (c < 0x80) {
            text_[out++] = static_cast<char>(c);
            ++i;
            continue;
        }
        unsigned long cp = 0;
        unsigned long n = DecodeUtf8(ByteAt, &text_, i, text_.size(), &cp);
        int byte = n == 0 ? -1 : Windows1252ByteOf(cp);
        if (n == 0) n = 1;
        if (byte >= 0x80 && byte != static_cast<unsigned char>(kForeignByte)) {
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
    return ToMessage(edited, 0);
}

std::string EditorText::ToMessage(std::string_view editorText, std::size_t firstForeign) const {
    if (!utf8_) return std::string(editorText);
    std::string out;
    out.reserve(editorText.size() + editorText.size() / 8);
    std::size_t next = firstForeign;
    for (char c : editorText) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else if (c == kForeignByte && next < foreign_.size()) {
            out += foreign_[next++];
        } else {
            char bytes[4];
            out.append(bytes, static_cast<std::size_t>(EncodeUtf8(Windows1252CodePoint(u), bytes)));
        }
    }
    return out;
}

std::string EditorText::StandInShown(std::size_t n) const {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    if (n >= foreign_.size() || foreign_[n].size() < 2) return kReplacement;
    const std::string& bytes = foreign_[n];
    unsigned long cp = 0;
    std::string copy = bytes;
    if (DecodeUtf8(ByteAt, &copy, 0, copy.size(), &cp) != copy.size() || cp < 0xA0)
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
