// dictionary_stem_index.h: the stems of an open language dictionary (a .VTD of version 4) as the
// affix and compound checks find them, read in place from the file's slots. For a language that
// makes compounds, whose search over the splits of a word asks for many stems that are not
// there, a filter in front of the slots is made from them when it is made (about 15 ns a stem);
// for another nothing is built or allocated, so that opening its dictionary costs no more.
#pragma once

#include <string_view>

#include "dictionary.h"
#include "stem_index.h"

namespace vspell {

class DictionaryStemIndex final : public affix::StemIndex {
  public:
    // Keeps a reference to the dictionary, which must outlive it.
    explicit DictionaryStemIndex(const Dictionary& dictionary);

    // The homonyms of `stem` as the file holds them; for an ALL CAPS stem, then those of the
    // mixed-case stems that it also stands for ("IPOD" for "iPod"), unless they have KEEPCASE.
    // Stems are found as the file writes them: the letters of the rules' IGNORE stay in them.
    bool AnyHomonym(std::string_view stem, FunctionRef<bool(affix::FlagSpan)> test) const override;

  private:
    const Dictionary& dictionary_;
    // By each entry's exact hash (the ALL CAPS stems looked up among the entries equal to them
    // but for case pass by it); empty (every stem passes) in a language without compounds.
    affix::StemFilter filter_;
};

}  // namespace vspell
