// dictionary_choice.cpp: the run's choice among the shipped dictionaries by their names (the
// table's, shipped_dictionaries.h), laid over the settings file through the profile services
// (winapi/profile.h).
#include "dictionary_choice.h"

#include <winapi/profile.h>

#include <filesystem>

#include "data_directory.h"
#include "failure.h"
#include "shipped_dictionaries.h"

namespace tolven {
namespace {

// Turns a dictionary name into a path and lays that path over the stored setting. Folding lowers
// ASCII capitals and makes '-' into '_', so "en-GB" and "EN_gb" compare equal. The table of
// Englishes is searched first, then a .vtd ending is accepted as a path.
std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '-') c = '_';
    }
    return folded;
}

static_assert(std::string_view(kShippedDictionaries[0].file) == kStandardDictName,
              "the table's first dictionary is the plug-in's default one");

// Whether NAME (folded) is one of the dictionary's names or its file's.
bool Names(const ShippedDictionary& dictionary, const std::string& folded) {
    if (folded == Folded(dictionary.name) || folded == Folded(dictionary.file)) return true;
    for (const char* alias : dictionary.aliases)
        if (alias && folded == Folded(alias)) return true;
    return false;
}

}  // namespace

std::string DictionaryPathFor(std::string_view name) {
    const std::string folded = Folded(name);
    for (const ShippedDictionary& dictionary : kShippedDictionaries)
        if (Names(dictionary, folded))
            return std::string(kPluginDirectories.plugins) + dictionary.file;
    if (folded.size() > 4 && folded.ends_with(".vtd"))
        return std::filesystem::absolute(std::string(name)).string();
    throw Failure("unknown dictionary '" + std::string(name) + "' (choose " + kDictionaryChoices +
                  "; or the path of a .VTD file)");
}

void UseDictionaryForThisRun(const std::optional<std::string>& path) {
    if (path)
        winapi::SetProfileOverride(kPluginDirectories.SettingsFile(), kConfigSection,
                                   kStandardDictKey, *path);
}

}  // namespace tolven
