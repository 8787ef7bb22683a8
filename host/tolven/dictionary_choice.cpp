// dictionary_choice.cpp: the names of the shipped dictionaries, and the run's choice among them
// laid over the settings file through the profile services (winapi/profile.h).
#include "dictionary_choice.h"

#include <winapi/profile.h>

#include <filesystem>

#include "data_directory.h"
#include "failure.h"

namespace tolven {
namespace {

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '-') c = '_';
    }
    return folded;
}

struct Named {
    const char* file;
    const char* names[3];
};
constexpr Named kEnglishes[] = {
    {kStandardDictName, {"en_us", "american", "english"}},
    {"BRITISH.VTD", {"en_gb", "british", nullptr}},
    {"CANADIAN.VTD", {"en_ca", "canadian", nullptr}},
    {"AUSTRALIAN.VTD", {"en_au", "australian", nullptr}},
};

}  // namespace

std::string DictionaryPathFor(std::string_view name) {
    const std::string folded = Folded(name);
    for (const Named& english : kEnglishes) {
        bool match = folded == Folded(english.file);
        for (const char* alias : english.names) match = match || (alias && folded == alias);
        if (match) return std::string(kPluginDirectories.plugins) + english.file;
    }
    if (folded.size() > 4 && folded.ends_with(".vtd"))
        return std::filesystem::absolute(std::string(name)).string();
    throw Failure("unknown dictionary '" + std::string(name) +
                  "' (choose en_US or american, en_GB or british, en_CA or canadian, "
                  "en_AU or australian, or the path of a .VTD file)");
}

void UseDictionaryForThisRun(const std::optional<std::string>& path) {
    if (path)
        winapi::SetProfileOverride(kPluginDirectories.SettingsFile(), kConfigSection,
                                   kStandardDictKey, *path);
}

}  // namespace tolven
