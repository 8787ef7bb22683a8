// language_check.h: whether a language's dictionary (a .VTD of version 4) accepts a word as the
// scan hands it over: by the dictionary's affix and compound rules over its stems, read in
// place; and, as the scan ends a word at an apostrophe that no English ending follows, an elided
// word: "l" of "l'\xE9cole", "dell" of "dell'anno", "jusqu" of "jusqu'\xE0", what one of the
// rules' prefixes adds before its apostrophe or a stem that ends in one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary.h"
#include "dictionary_stem_index.h"
#include "rule_check.h"

namespace vspell {

class LanguageCheck {
  public:
    // Keeps a reference to the dictionary, which must stay open, unchanged, while this lives.
    explicit LanguageCheck(const Dictionary& dictionary);

    // The dictionary's verdict on `word` as written, under its case rules; a typographic
    // apostrophe (0x92) is taken for a plain one.
    bool Accepts(std::string_view word) const;
    // Whether `word` in some case (as written, in lower case, Capitalised) is accepted.
    bool AcceptsInAnyCase(std::string_view word) const;

  private:
    bool IsElided(std::string_view word) const;

    DictionaryStemIndex stems_;
    affix::RuleCheck check_;
    std::vector<std::string> elided_;  // sorted: what the rules' prefixes add before an apostrophe
};

}  // namespace vspell
