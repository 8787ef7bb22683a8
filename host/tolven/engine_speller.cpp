// engine_speller.cpp: loading VSPELL32, preparing its instance from TOLVEN32.INI with the
// plug-in's keys and defaults, and the dialog-free operations.
#include "engine_speller.h"

#include <winapi/paths.h>
#include <windows.h>

#include <cstdio>

#include "data_directory.h"
#include "failure.h"

namespace tolven {
namespace {

constexpr const char* kEngineModule = "VSPELL32.dll";
constexpr const char* kSection = "Config";
constexpr DWORD kPathReadSize = 259;  // as the plug-in reads a path: at most 258 characters
constexpr int kSuggestionsBufferSize = 1 << 16;  // 100 suggestions of the longest words

std::string ReadPath(const char* key, const char* fallback) {
    char path[kPathReadSize + 1] = {};
    GetPrivateProfileStringA(kSection, key, fallback, path, kPathReadSize, kSettingsFile);
    return path;
}

}  // namespace

EngineSpeller::EngineSpeller()
    : library_(kEngineModule),
      init_(library_.Entry<decltype(init_)>("VSInit")),
      shutdown_(library_.Entry<decltype(shutdown_)>("VSShutdown")),
      openStandard_(library_.Entry<decltype(openStandard_)>("VSOpenStandard")),
      openCustom_(library_.Entry<decltype(openCustom_)>("VSOpenCustom")),
      getOptions_(library_.Entry<decltype(getOptions_)>("VSGetSpellOptions")),
      setOptions_(library_.Entry<decltype(setOptions_)>("VSEnableSpellOptions")),
      getLimit_(library_.Entry<decltype(getLimit_)>("VSGetSuggestionsLimit")),
      setLimit_(library_.Entry<decltype(setLimit_)>("VSSetSuggestionsLimit")),
      getCache_(library_.Entry<decltype(getCache_)>("VSGetCacheSize")),
      setCache_(library_.Entry<decltype(setCache_)>("VSSetCacheSize")),
      isCorrect_(library_.Entry<decltype(isCorrect_)>("VSIsWordCorrect")),
      suggest_(library_.Entry<decltype(suggest_)>("VSGetSuggestions")),
      add_(library_.Entry<decltype(add_)>("VSAddWord")),
      ignoreAll_(library_.Entry<decltype(ignoreAll_)>("VSIgnoreAll")) {
    hvs_ = init_();
    if (!hvs_) throw Failure(std::string(kEngineModule) + " could not make a speller instance");
    try {
        Configure();
    } catch (...) {
        shutdown_(hvs_);
        throw;
    }
}

EngineSpeller::~EngineSpeller() {
    shutdown_(hvs_);
}

void EngineSpeller::Configure() {
    std::string standard = ReadPath("StandardDictPath", kDefaultStandardDictionary);
    if (openStandard_(hvs_, standard.c_str(), 1) == 0 &&
        openStandard_(hvs_, kStandardDictionary, 1) == 0) {
        std::string host = winapi::ResolvePath(standard);
        throw Failure("Dictionary Not Found: " + standard +
                      (host.empty() || host == standard ? "" : " (" + host + ")"));
    }

    std::string custom = ReadPath("CustomDictPath", kDefaultCustomDictionary);
    if (FILE* file = fopen(custom.c_str(), "a"))  // created empty when absent, as the plug-in does
        fclose(file);
    openCustom_(hvs_, custom.c_str(), 1);

    auto number = [](const char* key, unsigned short fallback) {
        return static_cast<unsigned short>(
            GetPrivateProfileIntA(kSection, key, fallback, kSettingsFile));
    };
    setOptions_(hvs_, number("Spell Options", getOptions_(hvs_)));
    if (unsigned short limit = number("Suggestions Limit", getLimit_(hvs_)); limit != 0)
        setLimit_(hvs_, limit);
    if (unsigned short cache = number("Cache Size", getCache_(hvs_)); cache != 0)
        setCache_(hvs_, cache);
}

bool EngineSpeller::IsCorrect(const std::string& word) {
    return isCorrect_(hvs_, word.c_str()) != 0;
}

std::vector<std::string> EngineSpeller::Suggest(const std::string& word) {
    std::vector<char> buffer(kSuggestionsBufferSize, '\0');
    short count = suggest_(hvs_, word.c_str(), buffer.data(), static_cast<int>(buffer.size()));
    std::vector<std::string> suggestions;
    const char* p = buffer.data();
    for (short i = 0; i < count && *p; ++i) {
        suggestions.emplace_back(p);
        p += suggestions.back().size() + 1;
    }
    return suggestions;
}

bool EngineSpeller::Add(const std::string& word) {
    return add_(hvs_, word.c_str()) != 0;
}

void EngineSpeller::Accept(const std::string& word) {
    ignoreAll_(hvs_, word.c_str());
}

}  // namespace tolven
