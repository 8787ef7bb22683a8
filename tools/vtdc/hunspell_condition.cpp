// hunspell_condition.cpp: an affix's condition written in Windows-1252.
#include "hunspell_condition.h"

#include "hunspell_source.h"

namespace vspell::hunspell {

std::optional<std::string> ConditionInCodePage(std::u32string_view condition,
                                               const CodePageWriter& writer) {
    std::string out;
    for (std::size_t i = 0; i < condition.size();) {
        if (condition[i] != U'[') {
            const std::optional<std::string> letter = writer.Write(condition.substr(i, 1));
            if (!letter) return std::nullopt;  // a letter no stem in the code page has
            out += *letter;
            ++i;
            continue;
        }
        const std::size_t close = condition.find(U']', i + 1);
        if (close == std::u32string_view::npos)
            throw LineError("the condition has a \"[\" not closed");
        std::size_t first = i + 1;
        const bool outside = first < close && condition[first] == U'^';
        if (outside) ++first;
        std::string set;
        for (std::size_t k = first; k < close; ++k) {
            const std::optional<std::string> letter = writer.Write(condition.substr(k, 1));
            if (letter && letter->size() == 1) set += *letter;  // else it drops out of the set
        }
        if (!set.empty())
            out += (outside ? "[^" : "[") + set + "]";
        else if (outside)
            out += '.';  // outside a set of letters no stem has: any letter
        else
            return std::nullopt;  // one of no letters: no stem meets it
        i = close + 1;
    }
    return out;
}

}  // namespace vspell::hunspell
