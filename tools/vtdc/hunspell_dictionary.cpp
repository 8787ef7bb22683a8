// hunspell_dictionary.cpp: a dictionary's two files read into one model, and its figures.
#include "hunspell_dictionary.h"

#include "hunspell_aff.h"
#include "hunspell_dic.h"

namespace vspell::hunspell {

affix::HunspellDictionary ReadHunspellDictionary(const std::string& path, ReadNotes* notes) {
    std::string base = path;
    if (base.ends_with(".dic") || base.ends_with(".aff")) base.resize(base.size() - 4);
    const std::size_t slash = base.find_last_of('/');
    const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);

    AffFile aff = ReadAffFile(base + ".aff", name);
    affix::HunspellDictionary dictionary;
    const std::size_t badFlags = ReadDicFile(base + ".dic", aff, dictionary);
    dictionary.affixesOutsideCodePage = aff.affixesOutsideCodePage;
    dictionary.rules = std::move(aff.rules);
    if (notes) *notes = {name, std::move(aff.skipped), badFlags};
    return dictionary;
}

std::string StatsLine(const affix::HunspellDictionary& d, const ReadNotes& notes) {
    const affix::AffixRules& r = d.rules;
    std::string line = notes.name + ": " + std::to_string(d.stems.size()) + " stems (" +
                       std::to_string(d.stemsOutsideCodePage) + " outside Windows-1252, " +
                       std::to_string(notes.stemsWithBadFlags) + " with bad flags), " +
                       std::to_string(r.prefixes.size()) + " prefixes and " +
                       std::to_string(r.suffixes.size()) + " suffixes (" +
                       std::to_string(d.affixesOutsideCodePage) + " outside), compounds:";
    const std::pair<const char*, bool> compounding[] = {
        {"COMPOUNDFLAG", r.compoundFlag != affix::kNoFlag},
        {"COMPOUNDBEGIN", r.compoundBegin != affix::kNoFlag},
        {"COMPOUNDMIDDLE", r.compoundMiddle != affix::kNoFlag},
        {"COMPOUNDEND", r.compoundEnd != affix::kNoFlag},
        {"COMPOUNDPERMITFLAG", r.compoundPermit != affix::kNoFlag},
        {"COMPOUNDFORBIDFLAG", r.compoundForbid != affix::kNoFlag},
        {"ONLYINCOMPOUND", r.onlyInCompound != affix::kNoFlag},
        {"COMPOUNDRULE", !r.compoundRules.empty()},
        {"CHECKCOMPOUNDPATTERN", !r.compoundPatterns.empty()},
    };
    bool any = false;
    for (const auto& [flagName, present] : compounding)
        if (present) {
            line += std::string(" ") + flagName;
            any = true;
        }
    if (!any) line += " none";
    line += ", skipped:";
    for (const auto& [directive, count] : notes.skipped)
        line += " " + directive + (count > 1 ? "x" + std::to_string(count) : "");
    if (notes.skipped.empty()) line += " none";
    return line;
}

}  // namespace vspell::hunspell
