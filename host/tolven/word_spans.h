// word_spans.h: the words of a line for `tolven pipe`, found the way the plug-in's scan finds
// them in the editor: a span starts where the editor's word-break rule (wordbreak.h) puts a
// word; it is checked when it begins with a letter (A-Z, a-z), and the word is its run of
// letters; a run longer than kLongestWord is passed over. One difference: the first word is
// found by the same rule too, so a word right after a leading quote or blank is checked.
#pragma once

#include <wordbreak.h>

#include <cstddef>
#include <string_view>

namespace tolven {

inline constexpr std::size_t kLongestWord = 511;

inline bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Calls visit(offset, word) for each word of `text`, in order.
template <class Visit>
void ForEachWord(std::string_view text, Visit&& visit) {
    auto charAt = [](void* context, unsigned long pos) -> int {
        return static_cast<unsigned char>((*static_cast<std::string_view*>(context))[pos]);
    };
    std::size_t start = 0;
    while (start < text.size() && !IsWordBreakWordByte(static_cast<unsigned char>(text[start])))
        ++start;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && IsLetter(static_cast<unsigned char>(text[end]))) ++end;
        if (end > start && end - start <= kLongestWord)
            visit(start, text.substr(start, end - start));
        if (end == start) end = start + 1;
        start = FindNextWordStart(charAt, &text, end, text.size());
    }
}

}  // namespace tolven
