// hunspell_flags.cpp: the flag notations of FLAG, the AF aliases and COMPOUNDRULE's flags.
#include "hunspell_flags.h"

#include <algorithm>
#include <string>

#include "codepage_letters.h"
#include "hunspell_source.h"

namespace vspell::hunspell {
namespace {

std::string Quoted(std::string_view field) {
    return "\"" + std::string(field) + "\"";
}

}  // namespace

std::optional<FlagType> FlagTypeNamed(std::string_view name) {
    if (name == "long") return FlagType::kLong;
    if (name == "num") return FlagType::kNumber;
    if (name == "UTF-8" || name == "utf-8" || name == "UTF8") return FlagType::kUtf8;
    return std::nullopt;
}

void FlagReader::Append(std::string_view field, affix::FlagSet& out) const {
    switch (type_) {
        case FlagType::kSingle:
            for (char c : field) out.push_back(static_cast<unsigned char>(c));
            return;
        case FlagType::kLong:
            if (field.size() % 2 != 0)
                throw LineError("the two-character flags " + Quoted(field) + " are cut short");
            for (std::size_t i = 0; i < field.size(); i += 2)
                out.push_back(static_cast<affix::Flag>(static_cast<unsigned char>(field[i]) << 8 |
                                                       static_cast<unsigned char>(field[i + 1])));
            return;
        case FlagType::kNumber:
            for (std::size_t i = 0; i <= field.size();) {
                std::size_t comma = field.find(',', i);
                if (comma == std::string_view::npos) comma = field.size();
                const unsigned n = ParseNumber(field.substr(i, comma - i), "the flag");
                if (n == 0 || n > 0xFFFF)
                    throw LineError("the flag " + std::to_string(n) + " is not from 1 to 65535");
                out.push_back(static_cast<affix::Flag>(n));
                i = comma + 1;
            }
            return;
        case FlagType::kUtf8:
            for (std::size_t i = 0; i < field.size();) {
                unsigned long cp = 0;
                const unsigned long n = DecodeUtf8Bytes(field.data(), field.size(), i, &cp);
                if (n == 0) throw LineError("the flags " + Quoted(field) + " are no UTF-8");
                if (cp > 0xFFFF)
                    throw LineError("the flag " + Quoted(field.substr(i, n)) +
                                    " is past U+FFFF, which 16-bit flags cannot number");
                out.push_back(static_cast<affix::Flag>(cp));
                i += n;
            }
            return;
    }
}

affix::FlagSet FlagReader::Read(std::string_view field) const {
    affix::FlagSet flags;
    Append(field, flags);
    std::sort(flags.begin(), flags.end());
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return flags;
}

affix::Flag FlagReader::ReadOne(std::string_view field) const {
    affix::FlagSet flags;
    Append(field, flags);
    if (flags.empty()) throw LineError("a flag is missing");
    return flags[0];
}

affix::FlagSet FlagReader::ReadSet(std::string_view field) const {
    if (!HasAliases()) return Read(field);
    const unsigned n = ParseNumber(field, "the flag alias");
    if (n == 0 || n > aliases_.size())
        throw LineError("the flag alias " + std::to_string(n) + " is not from 1 to " +
                        std::to_string(aliases_.size()) + " (the AF lines)");
    return aliases_[n - 1];
}

affix::CompoundRule FlagReader::ReadCompoundRule(std::string_view rule) const {
    // Two-character and number flags stand in parentheses; one-byte and UTF-8 flags may, and a
    // parenthesis that closes no group of one flag is a flag itself (Swedish has ")k").
    const bool bareFlags = type_ == FlagType::kSingle || type_ == FlagType::kUtf8;
    affix::CompoundRule items;
    for (std::size_t i = 0; i < rule.size();) {
        const char c = rule[i];
        using Repeat = affix::CompoundRuleElement::Repeat;
        if ((c == '*' || c == '?') && !items.empty() && items.back().repeat == Repeat::Once) {
            items.back().repeat = c == '*' ? Repeat::Any : Repeat::Optional;
            ++i;
            continue;
        }
        const std::size_t length = FlagLength(rule, i);
        std::string_view flag = rule.substr(i, length);
        std::size_t next = i + length;
        if (c == '(') {
            // The flag inside: two bytes, the digits up to ")", or one flag of the others.
            std::size_t inside = 0;
            if (type_ == FlagType::kNumber) {
                const std::size_t close = rule.find(')', i + 1);
                inside = close == std::string_view::npos ? 0 : close - i - 1;
            } else if (i + 1 < rule.size()) {
                inside = FlagLength(rule, i + 1);
            }
            const std::size_t close = i + 1 + inside;
            if (inside > 0 && close < rule.size() && rule[close] == ')') {
                flag = rule.substr(i + 1, inside);
                next = close + 1;
            } else if (!bareFlags) {
                throw LineError("the rule " + Quoted(rule) + " has no flag in parentheses at " +
                                std::to_string(i + 1));
            }
        } else if (!bareFlags) {
            throw LineError("the rule " + Quoted(rule) + " writes a flag without parentheses");
        }
        items.push_back({ReadOne(flag), affix::CompoundRuleElement::Repeat::Once});
        i = next;
    }
    return items;
}

std::size_t FlagReader::FlagLength(std::string_view text, std::size_t i) const {
    if (type_ == FlagType::kLong) return std::min<std::size_t>(2, text.size() - i);
    if (type_ != FlagType::kUtf8) return 1;
    unsigned long cp = 0;
    const std::size_t n = DecodeUtf8Bytes(text.data(), text.size(), i, &cp);
    if (n == 0) throw LineError("the flags " + Quoted(text) + " are no UTF-8");
    return n;
}

}  // namespace vspell::hunspell
