// hunspell_flags.h: a dictionary's flags as its FLAG line writes them: one byte each (without
// FLAG), two bytes each (FLAG long), decimal numbers between commas (FLAG num) or one UTF-8
// character each (FLAG UTF-8), numbered alike as 16-bit affix::Flag values; and the AF table,
// whose numbers stand for sets of flags in the .dic and in the affixes' continuations.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "affix_rules.h"

namespace vspell::hunspell {

enum class FlagType { kSingle, kLong, kNumber, kUtf8 };

// The notation that FLAG names ("long", "num", "UTF-8"); nothing for another.
std::optional<FlagType> FlagTypeNamed(std::string_view name);

class FlagReader {
  public:
    explicit FlagReader(FlagType type = FlagType::kSingle) : type_(type) {}
    FlagType type() const { return type_; }

    // The flags written in `field`, sorted, without repeats; LineError when it is no valid
    // notation of the type.
    affix::FlagSet Read(std::string_view field) const;
    // The flag of a directive ("NEEDAFFIX h") or of a PFX or SFX group: the first that `field`
    // holds, as Hunspell takes it (a UTF-8 file's "À" is the byte 0xC3 in the one-byte
    // notation); LineError when it holds none.
    affix::Flag ReadOne(std::string_view field) const;

    // An AF line: the next alias number (from 1) stands for `flags`.
    void AddAlias(affix::FlagSet flags) { aliases_.push_back(std::move(flags)); }
    bool HasAliases() const { return !aliases_.empty(); }
    // The flags of a stem or of an affix's continuation: an AF number where the file has AF
    // lines, else the flags as written.
    affix::FlagSet ReadSet(std::string_view field) const;

    // The flags of a COMPOUNDRULE ("AB*C?", "(aa)(bb)*"), each with its '*' or '?'.
    affix::CompoundRule ReadCompoundRule(std::string_view rule) const;

  private:
    // The bytes of the flag at `text[i]` (of a one-byte or two-byte flag, or a UTF-8 one; 1 for
    // a number's first digit).
    std::size_t FlagLength(std::string_view text, std::size_t i) const;
    // Appends the flags of `field` to `out` unsorted.
    void Append(std::string_view field, affix::FlagSet& out) const;

    FlagType type_;
    std::vector<affix::FlagSet> aliases_;
};

}  // namespace vspell::hunspell
