// pipe_words.h: the words of a line that `tolven pipe` checks. One rule per purpose: the
// editor's word break (wordbreak.h) says where the caret moves from word to word; the plug-in's
// scan (src/scan.cpp) takes runs of letters out of the editor; this one says what an editor
// that speaks the ispell protocol means by a word. It works on decoded characters (code
// points), so the same rule holds whatever the run's encoding:
//  - a word is a run of letters and digits (codepage_letters.h: Unicode letters and combining
//    marks), with an apostrophe (' or U+2019) between two of them kept inside ("isn't");
//    quotes, dashes, the ellipsis, the no-break space, the soft hyphen and every other
//    character break words. A run is checked when it holds a letter and no digit (a number,
//    "2nd" or "MP3" is no word to judge);
//  - a URL ("scheme://...", "www.", "mailto:") or an e-mail address, up to the next white space,
//    is passed over whole, as Hunspell does;
//  - in TeX mode a command (\name, or \ and one other character) is passed over, and so is the
//    argument of the commands whose argument is a key or a name (\begin{...}, \ref{...}, ...);
//  - in nroff mode the request name of a line that begins with '.' or '\'' is passed over, and
//    so are the escapes (\fB, \f(CW, \s-2, \(em, \*x, \e, ...).
// kLongestWord is the longest word the plug-in's scan hands to the engine; a longer one is
// visited as well, for its caller to answer without the engine.
#pragma once

#include <codepage_letters.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace tolven {

inline constexpr std::size_t kLongestWord = 511;

enum class PipeTextMode { kPlain, kTex, kNroff };

namespace pipe_words_detail {

inline bool IsApostrophe(unsigned long cp) {
    return cp == '\'' || cp == 0x2019;
}
inline bool IsSpace(unsigned long cp) {
    return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f' || cp == '\v';
}
inline bool IsAsciiLetterCode(unsigned long cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
}
inline unsigned long AsciiLower(unsigned long cp) {
    return cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp;
}

// The TeX commands whose first argument is a key, a label or a name rather than text.
inline bool TakesAKey(std::string_view name) {
    static constexpr std::array<std::string_view, 17> kCommands = {
        "begin",           "end",          "ref",
        "eqref",           "pageref",      "cite",
        "label",           "url",          "usepackage",
        "documentclass",   "input",        "include",
        "includegraphics", "bibliography", "bibliographystyle",
        "pagestyle",       "nocite"};
    for (std::string_view command : kCommands)
        if (command == name) return true;
    return false;
}

// Walks one line of `count` characters, where codeAt(i) is the code point of character i.
template <class CodeAt, class Visit>
class Walker {
  public:
    Walker(std::size_t count, CodeAt& codeAt, PipeTextMode mode, Visit& visit)
        : count_(count), at_(codeAt), mode_(mode), visit_(visit) {}

    void Run() {
        std::size_t i = 0;
        if (mode_ == PipeTextMode::kNroff && count_ > 0 && (at_(0) == '.' || at_(0) == '\'')) {
            i = 1;
            while (i < count_ && !IsSpace(at_(i))) ++i;  // the request's name
        }
        bool chunkStart = true;  // at the first character after white space
        while (i < count_) {
            unsigned long cp = at_(i);
            if (IsSpace(cp)) {
                chunkStart = true;
                ++i;
                continue;
            }
            if (chunkStart) {
                chunkStart = false;
                if (std::size_t end = ChunkEnd(i); IsAddress(i, end)) {
                    i = end;
                    continue;
                }
            }
            if (cp == '\\' && mode_ == PipeTextMode::kTex) {
                i = AfterTexCommand(i);
                continue;
            }
            if (cp == '\\' && mode_ == PipeTextMode::kNroff) {
                i = AfterNroffEscape(i);
                continue;
            }
            if (UnicodeCharClass(cp) == kCharBreak) {
                ++i;
                continue;
            }
            i = Word(i);
        }
    }

  private:
    bool IsWordChar(std::size_t i) const { return UnicodeCharClass(at_(i)) != kCharBreak; }

    // Visits the word that starts at i when it is one to check; returns the index after it.
    std::size_t Word(std::size_t i) {
        std::size_t end = i;
        bool letter = false, digit = false;
        while (end < count_) {
            if (IsWordChar(end)) {
                letter = letter || IsAsciiLetterCode(at_(end));
                digit = digit || UnicodeCharClass(at_(end)) == kCharDigit;
                ++end;
            } else if (IsApostrophe(at_(end)) && end + 1 < count_ && IsWordChar(end + 1)) {
                ++end;
            } else {
                break;
            }
        }
        if (letter && !digit) visit_(i, end);
        return end;
    }

    std::size_t ChunkEnd(std::size_t i) const {
        while (i < count_ && !IsSpace(at_(i))) ++i;
        return i;
    }

    // Whether characters [from, to) hold the ASCII text `text` at `pos`, in any case.
    bool HasAt(std::size_t pos, std::size_t to, std::string_view text) const {
        if (to - pos < text.size()) return false;
        for (std::size_t k = 0; k < text.size(); ++k)
            if (AsciiLower(at_(pos + k)) != static_cast<unsigned char>(text[k])) return false;
        return true;
    }

    // A URL or an e-mail address in the chunk [from, to) of non-blank characters.
    bool IsAddress(std::size_t from, std::size_t to) const {
        std::size_t start = from;  // past opening punctuation: "<", "(", quotes
        while (start < to && !IsAsciiLetterCode(at_(start)) &&
               UnicodeCharClass(at_(start)) == kCharBreak)
            ++start;
        if (HasAt(start, to, "www.") || HasAt(start, to, "mailto:")) return true;
        for (std::size_t k = start; k < to; ++k) {
            if (HasAt(k, to, "://") && k > start) return true;
            if (at_(k) == '@' && k > start && IsWordChar(k - 1)) {
                for (std::size_t d = k + 1; d + 1 < to; ++d)
                    if (at_(d) == '.' && IsWordChar(d + 1) && d > k + 1) return true;
            }
        }
        return false;
    }

    // Past a TeX command at i (a backslash): its name, and the argument of a command whose
    // argument is a key.
    std::size_t AfterTexCommand(std::size_t i) const {
        std::size_t j = i + 1;
        if (j >= count_) return j;
        if (!IsAsciiLetterCode(at_(j))) return j + 1;  // \\, \%, \'...
        std::string name;
        while (j < count_ && IsAsciiLetterCode(at_(j))) name += static_cast<char>(at_(j++));
        if (!TakesAKey(name)) return j;
        std::size_t k = j;
        while (k < count_ && IsSpace(at_(k))) ++k;
        if (k < count_ && at_(k) == '[') {  // an optional argument is text
            return j;
        }
        if (k >= count_ || at_(k) != '{') return j;
        for (int depth = 0; k < count_; ++k) {
            if (at_(k) == '{') ++depth;
            if (at_(k) == '}' && --depth == 0) return k + 1;
        }
        return count_;
    }

    // Past an nroff escape at i (a backslash).
    std::size_t AfterNroffEscape(std::size_t i) const {
        std::size_t j = i + 1;
        if (j >= count_) return j;
        unsigned long kind = at_(j++);
        auto name = [&](std::size_t k) {  // a one-character name, or "(xx"
            if (k < count_ && at_(k) == '(') return std::min(k + 3, count_);
            return std::min(k + 1, count_);
        };
        switch (kind) {
            case 'f':
            case '*':
            case 'n':
            case 'g':
                return name(j);
            case '(':
                return std::min(j + 2, count_);
            case 's':
                if (j < count_ && (at_(j) == '+' || at_(j) == '-')) ++j;
                while (j < count_ && at_(j) >= '0' && at_(j) <= '9') ++j;
                return j;
            default:
                return j;
        }
    }

    std::size_t count_;
    CodeAt& at_;
    PipeTextMode mode_;
    Visit& visit_;
};

}  // namespace pipe_words_detail

// Calls visit(first, end) for each word of a line of `count` characters that is checked, in
// order, where the word is characters [first, end) and codeAt(i) gives the code point of
// character i (a value past U+10FFFF for a byte that is no character: a break).
template <class CodeAt, class Visit>
void ForEachPipeWord(std::size_t count, CodeAt&& codeAt, PipeTextMode mode, Visit&& visit) {
    pipe_words_detail::Walker<std::remove_reference_t<CodeAt>, std::remove_reference_t<Visit>>(
        count, codeAt, mode, visit)
        .Run();
}

}  // namespace tolven
