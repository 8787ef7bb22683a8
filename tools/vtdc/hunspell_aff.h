// hunspell_aff.h: reads a dictionary's .aff file into affix::AffixRules, in Windows-1252: its
// SET and FLAG lines first, which say how the rest is written, then every directive of the
// rules in the order of the file; the PFX and SFX groups and the tables (REP, MAP, ICONV ...)
// each with the count of lines its first line announces. What the .dic reader needs to read
// the stems comes with the rules.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "affix_rules.h"
#include "hunspell_flags.h"
#include "hunspell_text.h"

namespace vspell::hunspell {

struct AffFile {
    affix::AffixRules rules;
    Encoding encoding = Encoding::kIso8859_1;    // SET; without it, ISO 8859-1
    FlagReader flags;                            // FLAG, and the AF aliases
    CodePageWriter writer;                       // IGNORE, and OCONV for letters outside
    bool morphologyAliases = false;              // AM: a .dic line may end in a number for them
    std::size_t affixesOutsideCodePage = 0;      // PFX and SFX lines left out
    std::map<std::string, std::size_t> skipped;  // directives not read, and their lines
};

// Reads `path`; FormatError, naming the file and line, when it cannot be read or a line of it
// is no valid one. `language` is the rules' language where the file has no LANG line.
AffFile ReadAffFile(const std::string& path, const std::string& language);

}  // namespace vspell::hunspell
