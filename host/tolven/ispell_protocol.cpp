// ispell_protocol.cpp: the dispatch of control lines and the answers for the words of a data
// line.
#include "ispell_protocol.h"

#include "word_spans.h"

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

void IspellProtocol::Answer(std::string_view line, std::string& out) {
    if (line.empty()) {
        AnswerData(line, 0, out);
        return;
    }
    switch (line.front()) {
        case '*':
            if (std::string word = Argument(line); !word.empty()) speller_.Add(word);
            return;
        case '&':
            if (std::string word = Argument(line); !word.empty()) speller_.Add(Lowered(word));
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
            AnswerData(line, 1, out);
            return;
        default:
            AnswerData(line, 0, out);
            return;
    }
}

void IspellProtocol::AnswerData(std::string_view line, std::size_t skip, std::string& out) {
    ForEachWord(line.substr(skip), [&](std::size_t offset, std::string_view span) {
        std::string word(span);
        std::string at = std::to_string(offset + skip);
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
