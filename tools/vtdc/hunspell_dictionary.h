// hunspell_dictionary.h: a Hunspell dictionary read whole, its .aff and its .dic, into
// affix::HunspellDictionary; and the one line of figures that `vtdc --hunspell-stats` prints
// for it.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "affix_rules.h"

namespace vspell::hunspell {

// What was read beside the dictionary itself.
struct ReadNotes {
    std::string name;                            // "fr_FR", of the path given
    std::map<std::string, std::size_t> skipped;  // directives not read, and their lines
    std::size_t stemsWithBadFlags = 0;           // stems left out: flags of no notation
};

// Reads the pair of `path`, which names either file or the two without their ending
// ("/usr/share/hunspell/fr_FR"); FormatError, naming the file and line, when one cannot be
// read or a line of it is no valid one.
affix::HunspellDictionary ReadHunspellDictionary(const std::string& path,
                                                 ReadNotes* notes = nullptr);

// "nl_NL: 180675 stems (14 outside Windows-1252, 0 with bad flags), 22 prefixes and 440
// suffixes (0 outside), compounds: COMPOUNDBEGIN ..., skipped: MAXDIFF WARN REPx2": the
// figures of one dictionary in a line.
std::string StatsLine(const affix::HunspellDictionary& dictionary, const ReadNotes& notes);

}  // namespace vspell::hunspell
