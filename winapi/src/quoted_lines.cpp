// quoted_lines.cpp: finding the line of a word start (from the line start remembered last) and
// passing over the quoted lines, a line at a time, with the word-break rule of wordbreak.h.
#include "quoted_lines.h"

namespace winapi::detail {
namespace {

bool IsLineBreak(int c) {
    return c == '\n' || c == '\r';
}

}  // namespace

bool QuotedLines::IsQuoted(const WordBreakText& text, unsigned long pos) {
    const unsigned long floor = from_ != kNothing && from_ <= pos ? from_ : 0;
    unsigned long at = pos;
    while (at > floor && !IsLineBreak(WordBreakByte(&text, at - 1))) --at;
    const bool sameLine = floor != 0 && at == floor && !IsLineBreak(WordBreakByte(&text, at - 1));
    if (!sameLine) {
        lineStart_ = at;
        unsigned long first = at;
        while (first < text.nChars &&
               (WordBreakByte(&text, first) == ' ' || WordBreakByte(&text, first) == '\t'))
            ++first;
        quoted_ = first < text.nChars && WordBreakByte(&text, first) == '>';
    }
    from_ = pos;
    return quoted_;
}

unsigned long QuotedLines::NextUnquotedWordStart(const WordBreakText& text, unsigned long start) {
    while (start < text.nChars && IsQuoted(text, start)) {
        unsigned long end = start;
        while (end < text.nChars && !IsLineBreak(WordBreakByte(&text, end))) ++end;
        if (end >= text.nChars) return text.nChars;
        start = FindNextWordStartInText(&text, end);
    }
    return start;
}

}  // namespace winapi::detail
