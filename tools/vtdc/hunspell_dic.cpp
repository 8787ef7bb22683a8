// hunspell_dic.cpp: the .dic file's stems and their flags.
#include "hunspell_dic.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "hunspell_source.h"

namespace vspell::hunspell {
namespace {

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// True when the spaces at `line[i]` are followed by morphological fields ("po:noun", and where
// the .aff has AM lines a number for them) rather than the next word of the stem ("a lot").
bool MorphologyFollows(std::string_view line, std::size_t i, bool aliases) {
    const std::size_t start = line.find_first_not_of(' ', i);
    if (start == std::string_view::npos || line[start] == '\t') return true;
    const std::string_view rest = line.substr(start);
    if (rest.size() >= 3 && rest[1] != ' ' && rest[1] != '\t' && rest[2] == ':') return true;
    return aliases && IsDigits(rest.substr(0, rest.find_first_of(" \t")));
}

// One line's stem, its bytes as the file writes them, and its flags as written.
struct DicLine {
    std::string word;
    std::string_view flags;
};

DicLine Split(std::string_view line, bool aliases) {
    DicLine out;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size() && line[i + 1] == '/') {
            out.word += '/';
            ++i;
        } else if (c == '/') {
            const std::size_t end = line.find_first_of(" \t", i + 1);
            out.flags = line.substr(i + 1, end == std::string_view::npos ? end : end - i - 1);
            break;
        } else if (c == '\t' || (c == ' ' && MorphologyFollows(line, i, aliases))) {
            break;
        } else {
            out.word += c;
        }
    }
    while (!out.word.empty() && out.word.back() == ' ') out.word.pop_back();
    return out;
}

}  // namespace

std::size_t ReadDicFile(const std::string& path, const AffFile& aff,
                        affix::HunspellDictionary& out) {
    const SourceFile file(path);
    std::size_t badFlags = 0;
    const auto& lines = file.lines();
    if (lines.empty()) file.Fail(0, "the file is empty: its first line is the count of stems");
    try {
        const auto first = Fields(lines[0]);
        if (first.empty()) throw LineError("the first line is not the count of stems");
        const std::size_t count = ParseNumber(first[0], "the count of stems");
        out.stems.reserve(out.stems.size() + std::min(count, lines.size()));
    } catch (const LineError& e) {
        file.Fail(0, e.what());
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        try {
            const DicLine d = Split(line, aff.morphologyAliases);
            if (d.word.empty()) continue;  // a note in the file ("\tThis is ...")
            affix::Stem stem;
            try {
                if (!d.flags.empty()) stem.flags = aff.flags.ReadSet(d.flags);
            } catch (const LineError&) {
                ++badFlags;  // Danish "A/S" with its slash not escaped: no flags "S"
                continue;
            }
            const std::optional<std::u32string> text = Decode(d.word, aff.encoding);
            if (!text) throw LineError("the stem is no UTF-8");
            std::optional<std::string> word = aff.writer.WriteWord(*text);
            if (!word || word->empty()) {
                out.stemsOutsideCodePage += !word;
                continue;
            }
            stem.word = std::move(*word);
            out.stems.push_back(std::move(stem));
        } catch (const LineError& e) {
            file.Fail(i, e.what());
        }
    }
    return badFlags;
}

}  // namespace vspell::hunspell
