// hunspell_text.cpp: a dictionary's text decoded from its encoding and written in Windows-1252.
#include "hunspell_text.h"

#include <algorithm>
#include <cctype>

#include "codepage_letters.h"

namespace vspell::hunspell {
namespace {

// ISO 8859-15's eight characters that are not ISO 8859-1's, by their byte.
char32_t Iso8859_15(unsigned char byte) {
    switch (byte) {
        case 0xA4:
            return 0x20AC;
        case 0xA6:
            return 0x0160;
        case 0xA8:
            return 0x0161;
        case 0xB4:
            return 0x017D;
        case 0xB8:
            return 0x017E;
        case 0xBC:
            return 0x0152;
        case 0xBD:
            return 0x0153;
        case 0xBE:
            return 0x0178;
        default:
            return byte;
    }
}

// `name` in upper case without its dashes: "ISO-8859-1" and "iso8859-1" alike.
std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != '-' && c != '_')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<Encoding> EncodingNamed(std::string_view name) {
    const std::string n = Normalized(name);
    if (n == "UTF8") return Encoding::kUtf8;
    if (n == "ISO88591") return Encoding::kIso8859_1;
    if (n == "ISO885915") return Encoding::kIso8859_15;
    return std::nullopt;
}

std::optional<std::u32string> Decode(std::string_view bytes, Encoding encoding) {
    std::u32string out;
    out.reserve(bytes.size());
    if (encoding != Encoding::kUtf8) {
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            out += encoding == Encoding::kIso8859_15 ? Iso8859_15(byte) : char32_t{byte};
        }
        return out;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out += static_cast<char32_t>(bytes[i++]);
            continue;
        }
        unsigned long cp = 0;
        const unsigned long n = DecodeUtf8Bytes(bytes.data(), bytes.size(), i, &cp);
        if (n == 0) return std::nullopt;
        out += static_cast<char32_t>(cp);
        i += n;
    }
    return out;
}

void CodePageWriter::AddOutputConversion(std::u32string from, std::u32string to) {
    if (from.empty()) return;
    std::string written;
    for (char32_t c : to) {
        const int byte = Windows1252ByteOf(c);
        if (byte < 0) return;  // no help: its output is outside the code page too
        written += static_cast<char>(byte);
    }
    conversions_.emplace_back(std::move(from), std::move(written));
}

std::size_t CodePageWriter::WriteOne(std::u32string_view text, std::size_t i,
                                     std::string& out) const {
    const int byte = Windows1252ByteOf(text[i]);
    if (byte >= 0) {
        out += static_cast<char>(byte);
        return 1;
    }
    for (const auto& [from, to] : conversions_)
        if (text.substr(i).starts_with(from)) {
            out += to;
            return from.size();
        }
    return 0;
}

std::optional<std::string> CodePageWriter::Write(std::u32string_view text) const {
    return Write(text, false);
}

std::optional<std::string> CodePageWriter::WriteWord(std::u32string_view text) const {
    return Write(text, true);
}

std::optional<std::string> CodePageWriter::Write(std::u32string_view text, bool ignoring) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (ignoring && ignored_.find(text[i]) != std::u32string::npos) {
            ++i;
            continue;
        }
        const std::size_t n = WriteOne(text, i, out);
        if (n == 0) return std::nullopt;
        i += n;
    }
    return out;
}

std::string CodePageWriter::WriteWhatFits(std::u32string_view text) const {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = WriteOne(text, i, out);
        i += std::max<std::size_t>(n, 1);
    }
    return out;
}

}  // namespace vspell::hunspell
