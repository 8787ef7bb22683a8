// hunspell_condition.h: an affix's condition ("[^aeiou]y", "[ée]r") written in Windows-1252
// with the same meaning: a letter that the code page lacks drops out of a "[...]" set; the
// condition cannot be written when such a letter stands alone, or when a set keeps no letter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hunspell_text.h"

namespace vspell::hunspell {

// `condition` in Windows-1252; nothing when no stem written in the code page can meet it.
// LineError when a "[" is not closed.
std::optional<std::string> ConditionInCodePage(std::u32string_view condition,
                                               const CodePageWriter& writer);

}  // namespace vspell::hunspell
