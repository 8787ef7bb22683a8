// speller_config.h: a speller instance of a VSPELL32 that a host loaded itself, prepared from
// the plug-in's settings file the way the plug-in prepares its own: the standard dictionary at
// its stored (else default) path, then by its bare name; the custom dictionary created empty
// when absent, then opened; the stored option bits, suggestions limit and cache size, each cut
// to its low 16 bits, where a limit or cache size of 0 leaves the engine's own; the counts
// cleared. The plug-in's table of configuration cases runs against this and the plug-in alike.
// A host may name a custom dictionary of its own for the session (`tolven -p FILE`).
#pragma once

#include <windows.h>
#include <tolven_settings.h>
#include <vspell.h>

#include <cstdio>
#include <string>

namespace tolven_host {

// The plug-in's two directories as it derives them from the host's, each ending in a
// backslash.
struct PluginDirectories {
    std::string plugins;  // the default place of the standard dictionary
    std::string config;   // the place of the settings file, the default place of the custom one

    std::string SettingsFile() const { return config + kSettingsFileName; }
};

// The engine operations that the configuration calls.
struct SpellerConfigCalls {
    decltype(&VSOpenStandard) openStandard = nullptr;
    decltype(&VSOpenCustom) openCustom = nullptr;
    decltype(&VSGetSpellOptions) getOptions = nullptr;
    decltype(&VSEnableSpellOptions) setOptions = nullptr;
    decltype(&VSGetSuggestionsLimit) getLimit = nullptr;
    decltype(&VSSetSuggestionsLimit) setLimit = nullptr;
    decltype(&VSGetCacheSize) getCache = nullptr;
    decltype(&VSSetCacheSize) setCache = nullptr;
    decltype(&VSClearCounts) clearCounts = nullptr;
};

// What the configuration does when neither attempt opens a standard dictionary.
enum class MissingDictionary {
    kStop,  // stop at once: no custom dictionary is created or opened, no number applied
    kGoOn,  // go on without a standard dictionary
};

struct SpellerConfigResult {
    bool ready = false;        // false only when MissingDictionary::kStop stopped it
    std::string standardPath;  // the path of the first attempt: the one to name when missing
    DWORD standardError = 0;   // the engine's last error after the first attempt failed
};

namespace speller_config_detail {

// A dictionary path: the stored value of `key`, else `fallback`, cut as the plug-in cuts it.
inline std::string ReadPath(const std::string& settings, const char* key,
                            const std::string& fallback) {
    char path[kPathReadSize + 1] = {};
    GetPrivateProfileStringA(kConfigSection, key, fallback.c_str(), path, kPathReadSize,
                             settings.c_str());
    return path;
}

// A number: the stored value of `key`, else `fallback`, cut to its low 16 bits.
inline unsigned short ReadNumber(const std::string& settings, const char* key,
                                 unsigned short fallback) {
    return static_cast<unsigned short>(
        GetPrivateProfileIntA(kConfigSection, key, fallback, settings.c_str()));
}

}  // namespace speller_config_detail

// Prepares `hvs`, just made by VSInit, from the settings file of `dirs`.
inline SpellerConfigResult ConfigureSpeller(const SpellerConfigCalls& engine, SpellerHandle hvs,
                                            const PluginDirectories& dirs,
                                            MissingDictionary onMissing,
                                            const std::string* customPath = nullptr) {
    using speller_config_detail::ReadNumber;
    using speller_config_detail::ReadPath;
    const std::string settings = dirs.SettingsFile();
    SpellerConfigResult result;
    result.standardPath = ReadPath(settings, kStandardDictKey, dirs.plugins + kStandardDictName);
    bool opened = engine.openStandard(hvs, result.standardPath.c_str(), 1) != 0;
    if (!opened) {
        result.standardError = GetLastError();
        opened = engine.openStandard(hvs, kStandardDictName, 1) != 0;
    }
    if (!opened && onMissing == MissingDictionary::kStop) return result;

    std::string custom = customPath
                             ? *customPath
                             : ReadPath(settings, kCustomDictKey, dirs.config + kCustomDictName);
    if (FILE* file = fopen(custom.c_str(), "a"))  // an absent file is created empty
        fclose(file);
    engine.openCustom(hvs, custom.c_str(), 1);

    engine.setOptions(hvs, ReadNumber(settings, kSpellOptionsKey, engine.getOptions(hvs)));
    if (unsigned short limit = ReadNumber(settings, kSuggestionsLimitKey, engine.getLimit(hvs));
        limit != 0)
        engine.setLimit(hvs, limit);
    if (unsigned short cache = ReadNumber(settings, kCacheSizeKey, engine.getCache(hvs));
        cache != 0)
        engine.setCache(hvs, cache);
    engine.clearCounts(hvs);
    result.ready = true;
    return result;
}

}  // namespace tolven_host
