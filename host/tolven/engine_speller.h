// engine_speller.h: the engine VSPELL32 on its own, for `tolven pipe`: loaded through the Win32
// loader, one speller instance prepared from the plug-in's settings file as the plug-in
// prepares its own (dictionary paths, option bits, suggestions limit, cache size), and the
// engine's operations without a dialog behind the PipeSpeller interface.
#pragma once

#include <speller_config.h>
#include <vspell.h>

#include <optional>
#include <string>
#include <vector>

#include "ispell_protocol.h"
#include "library.h"

namespace tolven {

class EngineSpeller : public PipeSpeller {
  public:
    // Loads the engine and prepares an instance; `personalDictionary` (a host path) takes the
    // place of the settings file's custom dictionary for the session. Throws Failure
    // ("Dictionary Not Found: PATH") when no standard dictionary opens. Words are Windows-1252.
    explicit EngineSpeller(const std::optional<std::string>& personalDictionary = std::nullopt);
    ~EngineSpeller() override;
    EngineSpeller(const EngineSpeller&) = delete;
    EngineSpeller& operator=(const EngineSpeller&) = delete;

    bool IsCorrect(const std::string& word) override;
    std::vector<std::string> Suggest(const std::string& word, const std::string& before,
                                     const std::string& after) override;
    // Saves the word: in the personal dictionary when there is one (personal_dictionary.h), else
    // through the engine in the custom dictionary of the settings file.
    bool Add(const std::string& word) override;
    void Accept(const std::string& word) override;

  private:
    void Configure(const std::optional<std::string>& personalDictionary);

    Library library_;
    decltype(&VSInit) init_;
    decltype(&VSShutdown) shutdown_;
    tolven_host::SpellerConfigCalls config_;
    decltype(&VSIsWordCorrect) isCorrect_;
    decltype(&VSGetSuggestionsInContext) suggest_;
    decltype(&VSAddWord) add_;
    decltype(&VSIgnoreAll) ignoreAll_;
    SpellerHandle hvs_ = nullptr;
    std::optional<std::string> personalDictionary_;
    bool personalFailureTold_ = false;
};

}  // namespace tolven
