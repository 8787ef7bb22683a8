// vtd_rules.h: the rules section of a version 4 .VTD file: an AffixRules (all its fields but the
// language, which the file's header holds) as a stream of bytes, written by the builder and read
// back by the loader. Counts and lengths are unsigned LEB128 (seven bits a byte, the low ones
// first), flags little-endian u16, a flag set its count and its flags, switches one byte (0 or
// 1); the fields come in one order, RulesFields', for both sides.
#pragma once

#include <cstddef>
#include <vector>

#include "affix_rules.h"

namespace vspell::vtd {

// Appends the rules to `out`.
void AppendRules(const affix::AffixRules& rules, std::vector<unsigned char>& out);

// Reads the rules from the `size` bytes at `data` into `rules` (its language left as it is);
// false when they are not exactly one rules section: cut short, with bytes left over, a switch
// other than 0 or 1, a flag set unsorted or holding flag 0, a number too large. Never reads
// outside the bytes, and allocates no more than they can describe.
bool ReadRules(const unsigned char* data, size_t size, affix::AffixRules& rules);

}  // namespace vspell::vtd
