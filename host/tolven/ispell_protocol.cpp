// ispell_protocol.cpp: the dispatch of control lines, the words of a data line in the run's
// encoding, and their answers.
#include "ispell_protocol.h"

#include <algorithm>
#include <optional>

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

// The Windows-1252 form of characters, with the typographic apostrophe as the engine's '; empty
// when one of them has no form there.
std::string EngineForm(const std::vector<PipeChar>& chars, std::size_t first, std::size_t end) {
    std::string word;
    word.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        unsigned long cp = chars[i].codePoint == 0x2019 ? '\'' : chars[i].codePoint;
        std::optional<char> byte = cp == kNotACharacter ? std::nullopt : Windows1252Of(cp);
        if (!byte) return {};
        word += *byte;
    }
    return word;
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
            if (std::string word = Argument(line); !word.empty()) AddForSession(word, false);
            return;
        case '&':
            if (std::string word = Argument(line); !word.empty()) AddForSession(word, true);
            return;
        case '@':
            if (std::string word = Argument(line); !word.empty()) Accept(word);
            return;
        case '#':
            Save();
            return;
        case '~':
            return;
        case '+':
            mode_ = PipeTextMode::kTex;
            return;
        case '-':
            mode_ = settings_.textMode == PipeTextMode::kTex ? PipeTextMode::kPlain
                                                             : settings_.textMode;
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

template <class Visit>
void IspellProtocol::ForEachWord(std::string_view line, std::size_t skip, Visit&& visit) {
    // A long line is decoded a segment at a time, each ended at a space or tab (no word, URL or
    // command goes over one), so that memory follows the segment, not the line; character
    // offsets run on over the segments.
    constexpr std::size_t kSegmentBytes = std::size_t{1} << 16;
    std::size_t begin = 0;
    std::size_t charsBefore = 0;
    // Whether a word has been seen and only blanks stand after it so far.
    bool blanksSinceWord = false;
    auto blanks = [](const std::vector<PipeChar>& chars, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (chars[i].codePoint != ' ' && chars[i].codePoint != '\t') return false;
        return true;
    };
    while (begin < line.size()) {
        std::size_t end = line.size();
        if (end - begin > kSegmentBytes) {
            std::size_t space = line.find_first_of(" \t", begin + kSegmentBytes);
            if (space != std::string_view::npos) end = space;
        }
        const std::string_view segment = line.substr(begin, end - begin);
        const std::vector<PipeChar> chars = DecodeLine(segment, settings_.encoding);
        const std::size_t from = begin == 0 ? std::min(skip, chars.size()) : 0;
        auto codeAt = [&](std::size_t i) { return chars[from + i].codePoint; };
        std::size_t scanFrom = from;  // where the text after the last word begins
        ForEachPipeWord(chars.size() - from, codeAt, mode_,
                        [&](std::size_t first, std::size_t last) {
                            first += from;
                            last += from;
                            std::size_t wordBegin = chars[first].byte;
                            std::size_t wordEnd = chars[last - 1].byte + chars[last - 1].length;
                            const bool joined = blanksSinceWord && blanks(chars, scanFrom, first);
                            blanksSinceWord = true;
                            scanFrom = last;
                            visit(Word{std::string(segment.substr(wordBegin, wordEnd - wordBegin)),
                                       EngineForm(chars, first, last), charsBefore + first,
                                       last - first, joined});
                        });
        blanksSinceWord = blanksSinceWord && blanks(chars, scanFrom, chars.size());
        charsBefore += chars.size();
        begin = end;
    }
}

bool IspellProtocol::IsCorrect(const Word& word) {
    if (word.characters < settings_.shortestChecked) return true;
    if (word.engineWord.empty()) return accepted_.contains(word.text);
    if (word.engineWord.size() > kLongestWord) return false;
    return speller_.IsCorrect(word.engineWord);
}

// An added word holds for the session at once and goes to the custom dictionary at the next
// save; one that Windows-1252 cannot write, which no dictionary file can take, holds for the
// session alone.
void IspellProtocol::AddForSession(const std::string& word, bool lowered) {
    std::string text = lowered ? Lowered(word) : word;
    Accept(text);
    const std::vector<PipeChar> chars = DecodeLine(text, settings_.encoding);
    std::string form = EngineForm(chars, 0, chars.size());
    if (!form.empty() && std::find(added_.begin(), added_.end(), form) == added_.end())
        added_.push_back(std::move(form));
}

// A word the custom dictionary does not take stays accepted for the session; the protocol has
// no way to say more, and a message on the side would be read by some editors as an answer
// (the speller tells it on standard error).
void IspellProtocol::Save() {
    for (const std::string& word : added_) speller_.Add(word);
    added_.clear();
}

void IspellProtocol::Accept(const std::string& word) {
    const std::vector<PipeChar> chars = DecodeLine(word, settings_.encoding);
    if (std::string form = EngineForm(chars, 0, chars.size()); !form.empty())
        speller_.Accept(form);
    else
        accepted_.insert(word);
}

void IspellProtocol::AnswerWord(const Word& word, const std::string& before,
                                const std::string& after, std::string& out) {
    if (IsCorrect(word)) {
        if (!terse_) out += "*\n";
        return;
    }
    const std::string at = std::to_string(word.offset);
    std::vector<std::string> suggestions;
    if (!word.engineWord.empty() && word.engineWord.size() <= kLongestWord)
        for (const std::string& s : speller_.Suggest(word.engineWord, before, after))
            if (std::optional<std::string> written = FromWindows1252(s, settings_.encoding))
                suggestions.push_back(std::move(*written));
    if (suggestions.empty()) {
        out += "# " + word.text + " " + at + "\n";
        return;
    }
    out += "& " + word.text + " " + std::to_string(suggestions.size()) + " " + at + ":";
    for (std::size_t i = 0; i < suggestions.size(); ++i)
        out += (i == 0 ? " " : ", ") + suggestions[i];
    out += "\n";
}

// Each word is answered once the word after it is known (the line is given whole), in order.
void IspellProtocol::AnswerData(std::string_view line, std::size_t skip, std::string& out,
                                const std::function<void(std::string&)>& drain) {
    std::optional<Word> pending;
    std::string before;  // the word before the pending one, when only blanks stand between
    auto neighbour = [](const Word& word) {
        return word.engineWord.size() <= kLongestWord ? word.engineWord : std::string();
    };
    ForEachWord(line, skip, [&](const Word& word) {
        if (pending) {
            if (drain && out.size() >= kDrainSize) drain(out);
            AnswerWord(*pending, before, word.joined ? neighbour(word) : std::string(), out);
            before = word.joined ? neighbour(*pending) : std::string();
        }
        pending = word;
    });
    if (pending) {
        if (drain && out.size() >= kDrainSize) drain(out);
        AnswerWord(*pending, before, {}, out);
    }
    out += "\n";
}

void IspellProtocol::List(std::string_view line, std::string& out,
                          const std::function<void(std::string&)>& drain) {
    ForEachWord(line, 0, [&](const Word& word) {
        if (drain && out.size() >= kDrainSize) drain(out);
        if (!IsCorrect(word)) out += word.text + "\n";
    });
}

}  // namespace tolven
