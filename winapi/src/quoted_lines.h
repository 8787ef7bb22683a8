// quoted_lines.h: which positions of an editor's text lie in a quoted line of a reply (one that
// begins with '>' after optional spaces or tabs), for the word-break rule's mode that passes
// over them. It remembers the start of the line it looked in last, so that a scan from the start
// of the text to its end reads each line's bytes about once, however long the line.
#pragma once

#include <wordbreak.h>

namespace winapi::detail {

class QuotedLines {
  public:
    // The first word start at or after the word start `start` (from the rule) that lies in no
    // quoted line, or the text's length when none does.
    unsigned long NextUnquotedWordStart(const WordBreakText& text, unsigned long start);

    // The text changed at `at` and after: what was learnt of the lines there is forgotten.
    void TextChanged(unsigned long at) {
        if (at < from_) from_ = kNothing;
    }

  private:
    bool IsQuoted(const WordBreakText& text, unsigned long pos);

    static constexpr unsigned long kNothing = ~0ul;
    unsigned long from_ = kNothing;  // no line break lies in [lineStart_, from_)
    unsigned long lineStart_ = 0;
    bool quoted_ = false;  // whether the line at lineStart_ is quoted
};

}  // namespace winapi::detail
