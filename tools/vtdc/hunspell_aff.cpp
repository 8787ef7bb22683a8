// hunspell_aff.cpp: the .aff file's directives read into affix::AffixRules.
#include "hunspell_aff.h"

#include <optional>
#include <string_view>
#include <vector>

#include "hunspell_condition.h"
#include "hunspell_source.h"

namespace vspell::hunspell {
namespace {

using affix::AffixRules;
using FieldList = std::vector<std::string_view>;

// The directives that name one flag, one number, or nothing but themselves, each with the field
// it sets.
template <class T>
struct Directive {
    std::string_view name;
    T AffixRules::*field;
};
const Directive<affix::Flag> kFlagDirectives[] = {
    {"NEEDAFFIX", &AffixRules::needAffix},
    {"PSEUDOROOT", &AffixRules::needAffix},
    {"ONLYINCOMPOUND", &AffixRules::onlyInCompound},
    {"FORBIDDENWORD", &AffixRules::forbiddenWord},
    {"KEEPCASE", &AffixRules::keepCase},
    {"CIRCUMFIX", &AffixRules::circumfix},
    {"NOSUGGEST", &AffixRules::noSuggest},
    {"FORCEUCASE", &AffixRules::forceUpperCase},
    {"SUBSTANDARD", &AffixRules::substandard},
    {"COMPOUNDFLAG", &AffixRules::compoundFlag},
    {"COMPOUNDBEGIN", &AffixRules::compoundBegin},
    {"COMPOUNDMIDDLE", &AffixRules::compoundMiddle},
    {"COMPOUNDEND", &AffixRules::compoundEnd},
    {"COMPOUNDLAST", &AffixRules::compoundEnd},
    {"COMPOUNDPERMITFLAG", &AffixRules::compoundPermit},
    {"COMPOUNDFORBIDFLAG", &AffixRules::compoundForbid},
    {"COMPOUNDROOT", &AffixRules::compoundRoot},
};
const Directive<unsigned> kNumberDirectives[] = {
    {"COMPOUNDMIN", &AffixRules::compoundMin},
    {"COMPOUNDWORDMAX", &AffixRules::compoundWordMax},
    {"MAXNGRAMSUGS", &AffixRules::maxNgramSuggestions},
};
const Directive<bool> kSwitchDirectives[] = {
    {"CHECKCOMPOUNDDUP", &AffixRules::checkCompoundDup},
    {"CHECKCOMPOUNDREP", &AffixRules::checkCompoundRep},
    {"CHECKCOMPOUNDCASE", &AffixRules::checkCompoundCase},
    {"CHECKCOMPOUNDTRIPLE", &AffixRules::checkCompoundTriple},
    {"SIMPLIFIEDTRIPLE", &AffixRules::simplifiedTriple},
    {"CHECKSHARPS", &AffixRules::checkSharps},
    {"FULLSTRIP", &AffixRules::fullStrip},
};
// The directives whose first line announces how many lines of the same name follow.
const std::string_view kTables[] = {
    "REP",          "MAP", "PHONE", "ICONV", "OCONV", "BREAK", "CHECKCOMPOUNDPATTERN",
    "COMPOUNDRULE", "AF",  "AM"};

bool IsTable(std::string_view name) {
    for (std::string_view t : kTables)
        if (t == name) return true;
    return false;
}

// A field that begins a comment at the end of a line.
bool IsComment(std::string_view field) {
    return field.starts_with('#');
}

class AffReader {
  public:
    AffReader(const SourceFile& file, AffFile& out) : file_(file), out_(out) {}

    void Run() {
        const auto& lines = file_.lines();
        for (std::size_t pass = 0; pass < 3; ++pass)
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const FieldList f = Fields(lines[i]);
                if (f.empty() || IsComment(f[0])) continue;
                try {
                    if (pass == 0)
                        Setting(f);
                    else if (pass == 1)
                        TextSetting(f);
                    else
                        Line(i, f);
                } catch (const LineError& e) {
                    file_.Fail(i, e.what());
                }
            }
        if (remaining_ > 0)
            file_.Fail(headerLine_, group_.name + " announces " + std::to_string(announced_) +
                                        " lines, and the file ends after " +
                                        std::to_string(announced_ - remaining_));
        if (!sawBreak_) out_.rules.breaks = {"-", "^-", "-$"};
    }

  private:
    // What the PFX or SFX group or the table being read is.
    struct Group {
        std::string name;
        affix::Flag flag = affix::kNoFlag;
        bool crossProduct = false;
    };

    // SET and FLAG, which say how every other line is written.
    void Setting(const FieldList& f) {
        if (f[0] == "SET") {
            const std::optional<Encoding> e = f.size() > 1 ? EncodingNamed(f[1]) : std::nullopt;
            if (!e)
                throw LineError(
                    "SET names no encoding this reader knows (UTF-8, ISO8859-1, ISO8859-15)");
            out_.encoding = *e;
        } else if (f[0] == "FLAG") {
            const std::optional<FlagType> t = f.size() > 1 ? FlagTypeNamed(f[1]) : std::nullopt;
            if (!t) throw LineError("FLAG names no flag notation (long, num, UTF-8)");
            out_.flags = FlagReader(*t);
        }
    }

    // IGNORE and OCONV, which say how the text of the others is written in the code page.
    void TextSetting(const FieldList& f) {
        if (f[0] == "IGNORE" && f.size() > 1)
            out_.writer.SetIgnored(Text(f[1]));
        else if (f[0] == "OCONV" && f.size() > 2)
            out_.writer.AddOutputConversion(Text(f[1]), Text(f[2]));
    }

    void Line(std::size_t index, const FieldList& f) {
        const std::string_view name = f[0];
        if (remaining_ > 0) {
            if (name != group_.name)
                throw LineError(group_.name + " announces " + std::to_string(announced_) +
                                " lines, and " + std::to_string(announced_ - remaining_) +
                                " come before this one");
            --remaining_;
            if (name == "PFX" || name == "SFX")
                AffixLine(f);
            else
                TableLine(f);
            return;
        }
        if (name == "PFX" || name == "SFX") {
            Need(f, 4, "PFX and SFX groups begin with FLAG Y|N COUNT");
            group_ = {std::string(name), out_.flags.ReadOne(f[1]), f[2] == "Y"};
            if (f[2] != "Y" && f[2] != "N") throw LineError("the cross product is not Y or N");
            Announce(index, ParseNumber(f[3], "the count of lines"));
            return;
        }
        if (IsTable(name)) {
            Need(f, 2, "a table begins with the count of its lines");
            group_ = {std::string(name)};
            Announce(index, ParseNumber(f[1], "the count of lines"));
            if (name == "BREAK" && !sawBreak_) {
                sawBreak_ = true;
                out_.rules.breaks.clear();
            }
            if (name == "AM") {
                out_.morphologyAliases = true;
                ++out_.skipped["AM"];
            }
            return;
        }
        if (Directive(f)) return;
        ++out_.skipped[std::string(name)];
    }

    // One of the directives of one line; false for a name this reader does not know.
    bool Directive(const FieldList& f) {
        AffixRules& r = out_.rules;
        const std::string_view name = f[0];
        for (const auto& d : kSwitchDirectives)
            if (name == d.name) return r.*d.field = true;
        if (name == "SET" || name == "FLAG") return true;  // read first
        const bool known = name == "TRY" || name == "KEY" || name == "WORDCHARS" ||
                           name == "IGNORE" || name == "LANG";
        bool flagOrNumber = false;
        for (const auto& d : kFlagDirectives) flagOrNumber |= name == d.name;
        for (const auto& d : kNumberDirectives) flagOrNumber |= name == d.name;
        if (!known && !flagOrNumber) return false;
        Need(f, 2, std::string(name) + " needs its value");
        for (const auto& d : kFlagDirectives)
            if (name == d.name) r.*d.field = out_.flags.ReadOne(f[1]);
        for (const auto& d : kNumberDirectives)
            if (name == d.name) r.*d.field = ParseNumber(f[1], d.name.data());
        if (name == "TRY") r.tryChars = out_.writer.WriteWhatFits(Text(f[1]));
        if (name == "KEY") r.keyboard = out_.writer.WriteWhatFits(Text(f[1]));
        if (name == "WORDCHARS") r.wordChars = out_.writer.WriteWhatFits(Text(f[1]));
        if (name == "IGNORE") r.ignore = out_.writer.WriteWhatFits(Text(f[1]));
        if (name == "LANG") r.language = std::string(f[1]);
        return true;
    }

    // A line of a PFX or SFX group: FLAG STRIP ADD[/FLAGS] [CONDITION [MORPHOLOGY...]].
    void AffixLine(const FieldList& f) {
        Need(f, 4, "an affix line holds FLAG STRIP ADD [CONDITION]");
        if (out_.flags.ReadOne(f[1]) != group_.flag)
            throw LineError("the flag is not that of the group above");
        const std::string_view add = f[3].substr(0, f[3].find('/'));
        const std::string_view continuation =
            add.size() < f[3].size() ? f[3].substr(add.size() + 1) : std::string_view();
        const std::string_view condition = f.size() > 4 && !IsComment(f[4]) ? f[4] : ".";
        affix::AffixEntry entry;
        entry.flag = group_.flag;
        entry.crossProduct = group_.crossProduct;
        if (!continuation.empty()) entry.continuation = out_.flags.ReadSet(continuation);
        const std::optional<std::string> strip = Affix(f[2]);
        const std::optional<std::string> added = Affix(add);
        const std::optional<std::string> met = ConditionInCodePage(Text(condition), out_.writer);
        if (!strip || !added || !met) {
            ++out_.affixesOutsideCodePage;
            return;
        }
        entry.strip = *strip;
        entry.add = *added;
        entry.condition = *met;
        (group_.name == "PFX" ? out_.rules.prefixes : out_.rules.suffixes)
            .push_back(std::move(entry));
    }

    // A line of a table other than PFX and SFX.
    void TableLine(const FieldList& f) {
        AffixRules& r = out_.rules;
        const std::string& name = group_.name;
        Need(f, 2, name + " lines hold a value");
        if (name == "AM") return;
        if (name == "AF") return out_.flags.AddAlias(out_.flags.Read(f[1]));
        if (name == "COMPOUNDRULE") {
            r.compoundRuleFlags.push_back(out_.flags.ReadCompoundRule(f[1]));
            r.compoundRules.emplace_back(f[1]);
            return;
        }
        if (name == "MAP") {
            if (std::optional<std::string> map = Map(Text(f[1]))) r.maps.push_back(std::move(*map));
            return;
        }
        if (name == "BREAK") {
            if (std::optional<std::string> b = out_.writer.Write(Text(f[1])))
                r.breaks.push_back(std::move(*b));
            return;
        }
        Need(f, 3, name + " lines hold two values");
        if (name == "CHECKCOMPOUNDPATTERN") return CompoundPatternLine(f);
        std::optional<std::string> first = out_.writer.Write(Text(f[1]));
        std::optional<std::string> second = out_.writer.Write(Text(f[2]));
        // A pair that no text in the code page holds, or that is one text there (Dutch "ij"
        // and "ĳ") changes nothing.
        if (!first || !second || *first == *second) return;
        auto& pairs = name == "REP"     ? r.replacements
                      : name == "ICONV" ? r.inputConversions
                      : name == "OCONV" ? r.outputConversions
                                        : r.phone;
        pairs.emplace_back(std::move(*first), std::move(*second));
    }

    // ENDCHARS[/FLAG] BEGINCHARS[/FLAG] [REPLACEMENT].
    void CompoundPatternLine(const FieldList& f) {
        affix::CompoundPattern p;
        std::optional<std::string> end = PatternPart(f[1], p.firstFlag);
        std::optional<std::string> start = PatternPart(f[2], p.secondFlag);
        std::optional<std::string> replacement("");
        if (f.size() > 3 && !IsComment(f[3])) replacement = out_.writer.Write(Text(f[3]));
        if (!end || !start || !replacement) return;
        p.endOfFirst = std::move(*end);
        p.startOfSecond = std::move(*start);
        p.replacement = std::move(*replacement);
        out_.rules.compoundPatterns.push_back(std::move(p));
    }

    std::optional<std::string> PatternPart(std::string_view field, affix::Flag& flag) {
        const std::size_t slash = field.find('/');
        if (slash != std::string_view::npos) flag = out_.flags.ReadOne(field.substr(slash + 1));
        return out_.writer.Write(Text(field.substr(0, slash)));
    }

    // A MAP line in Windows-1252: its letters and "(...)" sequences that the code page holds;
    // nothing when fewer than two are left.
    std::optional<std::string> Map(std::u32string_view text) {
        std::string out;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t next = i + 1;
            std::u32string_view unit = text.substr(i, 1);
            if (text[i] == U'(') {
                const std::size_t close = text.find(U')', i + 1);
                if (close == std::u32string_view::npos)
                    throw LineError("a \"(\" of MAP is not closed");
                unit = text.substr(i + 1, close - i - 1);
                next = close + 1;
            }
            const std::optional<std::string> written = out_.writer.Write(unit);
            if (written && !written->empty()) {
                out += written->size() == 1 && text[i] != U'(' ? *written : "(" + *written + ")";
                ++kept;
            }
            i = next;
        }
        if (kept < 2) return std::nullopt;
        return out;
    }

    // An affix's strip or add field in Windows-1252 ("0" is nothing).
    std::optional<std::string> Affix(std::string_view field) const {
        if (field == "0") return std::string();
        return out_.writer.WriteWord(Text(field));
    }

    std::u32string Text(std::string_view field) const {
        std::optional<std::u32string> text = Decode(field, out_.encoding);
        if (!text) throw LineError("\"" + std::string(field) + "\" is no UTF-8");
        return std::move(*text);
    }

    void Announce(std::size_t index, unsigned count) {
        headerLine_ = index;
        announced_ = remaining_ = count;
    }

    static void Need(const FieldList& f, std::size_t fields, const std::string& why) {
        if (f.size() < fields) throw LineError(why);
    }

    const SourceFile& file_;
    AffFile& out_;
    Group group_;
    std::size_t headerLine_ = 0;
    unsigned announced_ = 0;
    unsigned remaining_ = 0;
    bool sawBreak_ = false;
};

}  // namespace

AffFile ReadAffFile(const std::string& path, const std::string& language) {
    const SourceFile file(path);
    AffFile out;
    out.rules.language = language;
    AffReader(file, out).Run();
    return out;
}

}  // namespace vspell::hunspell
