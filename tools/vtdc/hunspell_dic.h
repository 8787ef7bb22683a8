// hunspell_dic.h: reads a dictionary's .dic file into its stems, in Windows-1252: the first line
// the count of stems; then a stem a line, "word/flags" (a "\/" in the word is a slash of it),
// the flags in the notation of the .aff file (or an AF number), morphological fields after a
// tab or a space ("po:noun", "st:"), which are not read. A stem with a letter that Windows-1252
// lacks is left out and counted, and so is one whose flags are none of the file's notation.
#pragma once

#include <string>

#include "affix_rules.h"
#include "hunspell_aff.h"

namespace vspell::hunspell {

// Appends the stems of `path` to `out.stems` and returns how many were left out for their
// flags; FormatError, naming the file and line, when it cannot be read, its first line is no
// count or a stem is no text of its encoding.
std::size_t ReadDicFile(const std::string& path, const AffFile& aff,
                        affix::HunspellDictionary& out);

}  // namespace vspell::hunspell
