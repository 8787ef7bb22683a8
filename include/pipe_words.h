// pipe_words.h: the words of a line that `tolven pipe` checks. One rule per purpose: the
// editor's word break (wordbreak.h) says where the caret moves from word to word; the plug-in's
// scan (src/emsspell.cpp) takes runs of letters A-Z and a-z out of the editor; this one says what
// an editor that speaks the ispell protocol means by a word. Here a word is a run of the word
// break's word characters (letters, digits, bytes 0x80-0xFF, and an apostrophe between two of
// them), whole, so "isn't" and UTF-8 words such as "café" go to the engine as they stand. A run
// is checked when it holds an ASCII letter and no digit (a number, "2nd" or "MP3" is no word to
// judge). kLongestWord is the longest word the plug-in's scan hands to the engine; a longer one
// is visited as well, for its caller to answer without the engine.
#pragma once

#include <wordbreak.h>

#include <cstddef>
#include <string_view>

namespace tolven {

inline constexpr std::size_t kLongestWord = 511;

// Calls visit(offset, word) for each word of `text` that is checked, in order.
template <class Visit>
void ForEachWord(std::string_view text, Visit&& visit) {
    auto charAt = [](void* context, unsigned long pos) -> int {
        return static_cast<unsigned char>((*static_cast<std::string_view*>(context))[pos]);
    };
    std::size_t start = 0;
    while (start < text.size() && !IsWordBreakWordByte(static_cast<unsigned char>(text[start])))
        ++start;
    while (start < text.size()) {
        std::size_t next = FindNextWordStart(charAt, &text, start, text.size());
        std::size_t end = next;
        while (end > start && !IsWordBreakWordByte(static_cast<unsigned char>(text[end - 1])))
            --end;
        std::string_view word = text.substr(start, end - start);
        bool letter = false, digit = false;
        for (char c : word) {
            letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            digit = digit || (c >= '0' && c <= '9');
        }
        if (letter && !digit) visit(start, word);
        start = next;
    }
}

}  // namespace tolven
