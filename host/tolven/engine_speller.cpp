// engine_speller.cpp: loading VSPELL32, preparing its instance from TOLVEN32.INI as the plug-in
// does (host/common/speller_config.h), and the dialog-free operations.
#include "engine_speller.h"

#include <windows.h>
#include <dictionary_failure.h>
#include <winapi/paths.h>

#include "data_directory.h"
#include "failure.h"
#include "personal_dictionary.h"
#include "standard_streams.h"

namespace tolven {
namespace {

constexpr const char* kEngineModule = "VSPELL32.dll";
constexpr int kSuggestionsBufferSize = 1 << 16;  // 100 suggestions of the longest words

}  // namespace

EngineSpeller::EngineSpeller(const std::optional<std::string>& personalDictionary)
    : library_(kEngineModule),
      init_(library_.Entry<decltype(init_)>("VSInit")),
      shutdown_(library_.Entry<decltype(shutdown_)>("VSShutdown")),
      config_{library_.Entry<decltype(&VSOpenStandard)>("VSOpenStandard"),
              library_.Entry<decltype(&VSOpenCustom)>("VSOpenCustom"),
              library_.Entry<decltype(&VSGetSpellOptions)>("VSGetSpellOptions"),
              library_.Entry<decltype(&VSEnableSpellOptions)>("VSEnableSpellOptions"),
              library_.Entry<decltype(&VSGetSuggestionsLimit)>("VSGetSuggestionsLimit"),
              library_.Entry<decltype(&VSSetSuggestionsLimit)>("VSSetSuggestionsLimit"),
              library_.Entry<decltype(&VSGetCacheSize)>("VSGetCacheSize"),
              library_.Entry<decltype(&VSSetCacheSize)>("VSSetCacheSize"),
              library_.Entry<decltype(&VSClearCounts)>("VSClearCounts")},
      isCorrect_(library_.Entry<decltype(isCorrect_)>("VSIsWordCorrect")),
      suggest_(library_.Entry<decltype(suggest_)>("VSGetSuggestionsInContext")),
      add_(library_.Entry<decltype(add_)>("VSAddWord")),
      ignoreAll_(library_.Entry<decltype(ignoreAll_)>("VSIgnoreAll")),
      personalDictionary_(personalDictionary) {
    hvs_ = init_();
    if (!hvs_) throw Failure(std::string(kEngineModule) + " could not make a speller instance");
    try {
        Configure(personalDictionary);
    } catch (...) {
        shutdown_(hvs_);
        throw;
    }
}

EngineSpeller::~EngineSpeller() {
    // This body runs before the members are destroyed, so the entry point is called while library_
    // still exists.
    shutdown_(hvs_);
}

void EngineSpeller::Configure(const std::optional<std::string>& personalDictionary) {
    auto setup = tolven_host::ConfigureSpeller(config_, hvs_, kPluginDirectories,
                                               tolven_host::MissingDictionary::kStop,
                                               personalDictionary ? &*personalDictionary : nullptr);
    if (!setup.ready) {
        const std::string& path = setup.standardPath;
        std::string host = winapi::ResolvePath(path);
        throw Failure(std::string(DictionaryFailureCaption(setup.standardError)) + ": " + path +
                      (host.empty() || host == path ? "" : " (" + host + ")"));
    }
}

bool EngineSpeller::IsCorrect(const std::string& word) {
    return isCorrect_(hvs_, word.c_str()) != 0;
}

std::vector<std::string> EngineSpeller::Suggest(const std::string& word, const std::string& before,
                                                const std::string& after) {
    std::vector<char> buffer(kSuggestionsBufferSize, '\0');
    short count = suggest_(hvs_, before.c_str(), word.c_str(), after.c_str(), buffer.data(),
                           static_cast<int>(buffer.size()));
    std::vector<std::string> suggestions;
    const char* p = buffer.data();
    for (short i = 0; i < count && *p; ++i) {
        suggestions.emplace_back(p);
        p += suggestions.back().size() + 1;
    }
    return suggestions;
}

bool EngineSpeller::Add(const std::string& word) {
    if (!personalDictionary_) return add_(hvs_, word.c_str()) != 0;
    std::string error;
    if (AppendPersonalWord(*personalDictionary_, word, error)) return true;
    if (!personalFailureTold_)
        WriteError("tolven: Word Not Saved: Added words cannot be saved in " + error + "\n");
    personalFailureTold_ = true;
    return false;
}

void EngineSpeller::Accept(const std::string& word) {
    ignoreAll_(hvs_, word.c_str());
}

}  // namespace tolven
