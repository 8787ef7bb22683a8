// ispell_protocol.cpp: the dispatch of control lines and the answers for the words of a data
// line.
#include "ispell_protocol.h"

#include <pipe_words.h>

#ifndef TOLVEN_VERSION
#define TOLVEN_VERSION "0"
#endif

namespace tolven {
namespace {

std::string Lowered(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Whether `text` is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80                   ? 1
                        : (c >= 0xC2 && c <= 0xDF) ? 2
                        : (c >= 0xE0 && c <= 0xEF) ? 3
                        : (c >= 0xF0 && c <= 0xF4) ? 4
                                                   : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        unsigned char next = n > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next > 0x9F) ||
            (c == 0xF0 && next < 0x90) || (c == 0xF4 && next > 0x8F))
            return false;
        i += n;
    }
    return true;
}

// The argument of a control line: the rest of the line, without surrounding blanks.
std::string Argument(std::string_view line) {
    std::string_view rest = line.substr(1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return std::string(rest);
}

}  // namespace

std::string IspellProtocol::Banner() {
    return "@(#) International Ispell Version 3.1.20 (but really Tolven " TOLVEN_VERSION ")";
}

void IspellProtocol::Answer(std::string_view line, std::string& out,
                            const std::function<void(std::string&)>& drain) {
    if (line.empty()) {
        AnswerData(line, 0, out, drain);
        return;
    }
    switch (line.front()) {
        case '*':
            if (std::string word = Argument(line); !word.empty()) AddOrAccept(word);
            return;
        case '&':
            if (std::string word = Argument(line); !word.empty()) AddOrAccept(Lowered(word));
            return;
        case '@':
            if (std::string word = Argument(line); !word.empty()) speller_.Accept(word);
            return;
        case '#':  // every Add is already in the file
        case '+':
        case '-':
        case '~':
            return;
        case '!':
            terse_ = true;
            return;
        case '%':
            terse_ = false;
            return;
        case '^':
            AnswerData(line, 1, out, drain);
            return;
        default:
            AnswerData(line, 0, out, drain);
            return;
    }
}

// A word that the custom dictionary does not take (the engine's words are ASCII letters) is
// accepted for the session, so the editor stops flagging it; the protocol has no way to say
// more, and a message on the side would be read by some editors as an answer.
void IspellProtocol::AddOrAccept(const std::string& word) {
    if (!speller_.Add(word)) speller_.Accept(word);
}

void IspellProtocol::AnswerData(std::string_view line, std::size_t skip, std::string& out,
                                const std::function<void(std::string&)>& drain) {
    const bool utf8 = IsUtf8(line);
    std::size_t counted = 0, characters = 0;  // characters in line[0, counted)
    auto characterOffset = [&](std::size_t byteOffset) {
        if (!utf8) return byteOffset;
        for (; counted < byteOffset; ++counted)
            if ((static_cast<unsigned char>(line[counted]) & 0xC0) != 0x80) ++characters;
        return characters;
    };
    ForEachWord(line.substr(skip), [&](std::size_t offset, std::string_view span) {
        if (drain && out.size() >= kDrainSize) drain(out);
        std::string word(span);
        std::string at = std::to_string(characterOffset(offset + skip));
        if (word.size() > kLongestWord) {  // longer than any dictionary word: no suggestions
            out += "# " + word + " " + at + "\n";
            return;
        }
        if (speller_.IsCorrect(word)) {
            if (!terse_) out += "*\n";
            return;
        }
        std::vector<std::string> suggestions = speller_.Suggest(word);
        if (suggestions.empty()) {
            out += "# " + word + " " + at + "\n";
            return;
        }
        out += "& " + word + " " + std::to_string(suggestions.size()) + " " + at + ":";
        for (std::size_t i = 0; i < suggestions.size(); ++i)
            out += (i == 0 ? " " : ", ") + suggestions[i];
        out += "\n";
    });
    out += "\n";
}

}  // namespace tolven
