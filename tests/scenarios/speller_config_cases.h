// speller_config_cases.h: the configuration of a new speller instance as a table of cases, run
// against the scripted engine by the plug-in's ConfigSpellChecker and by the hosts' own
// ConfigureSpeller (host/common/speller_config.h), so that the two cannot drift apart. Each case
// gives the settings file and the custom dictionary before, the engine's answers to the opens,
// and every engine call, the result and the files after. The plug-in's directories are derived
// from the host directory C:\Mail\Plugins (C:\MAIL\PLUGINS\ and C:\MAIL\).
#pragma once

#include <gtest/gtest.h>
#include <vspell.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_engine.h"

namespace config_cases {

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    std::optional<std::string> settings;      // TOLVEN32.INI before; nullopt: no file
    std::optional<std::string> customBefore;  // C:\MAIL\custom.vtc before; nullopt: absent
    std::vector<short> openStandardResults;   // the engine's answers to VSOpenStandard
    bool reportMissing;                       // failOnError: a missing dictionary stops it
    bool ready;                               // the result
    Lines calls;                              // every engine call, in order
    std::optional<std::string> customAfter;   // C:\MAIL\custom.vtc after; nullopt: absent
    std::optional<std::string> reported;      // the path named as not found, if any
};

inline const std::string kDefaultStandard = "C:\\MAIL\\PLUGINS\\AMERICAN.VTD";
inline const std::string kDefaultCustom = "C:\\MAIL\\custom.vtc";

// The calls that apply the three numbers with these setter values (0: the setter is not called;
// the option bits are always set) and end the configuration.
inline Lines Numbers(unsigned options, unsigned limit, unsigned cache) {
    Lines calls = {"VSGetSpellOptions", "VSEnableSpellOptions " + std::to_string(options),
                   "VSGetSuggestionsLimit"};
    if (limit != 0) calls.push_back("VSSetSuggestionsLimit " + std::to_string(limit));
    calls.push_back("VSGetCacheSize");
    if (cache != 0) calls.push_back("VSSetCacheSize " + std::to_string(cache));
    calls.push_back("VSClearCounts");
    return calls;
}

inline Lines Join(Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

inline std::string Open(const char* what, const std::string& path) {
    return std::string(what) + " " + path + " 1";
}

// The scripted engine's own settings of a new instance: options 7, limit 10, cache 64.
inline Lines EngineNumbers() {
    return Numbers(7, 10, 64);
}

// A settings file that stores `value` under the three numeric keys.
inline std::string StoredNumbers(const std::string& value) {
    return "[Config]\r\nSpell Options=" + value + "\r\nSuggestions Limit=" + value +
           "\r\nCache Size=" + value + "\r\n";
}

inline std::vector<Case> Cases() {
    const Lines openDefaults = {Open("VSOpenStandard", kDefaultStandard),
                                Open("VSOpenCustom", kDefaultCustom)};
    const std::string longPath = "C:\\" + std::string(297, 'p');
    const std::string cut = longPath.substr(0, 258);
    std::vector<Case> cases = {
        {"NoSettingsFile",
         std::nullopt,
         std::nullopt,
         {},
         true,
         true,
         Join(openDefaults, EngineNumbers()),
         "",
         std::nullopt},
        {"BareNameWhenTheStoredPathFails",
         "[Config]\r\nStandardDictPath=D:\\Gone\\X.VTD\r\n",
         std::nullopt,
         {0, 1},
         true,
         true,
         Join({Open("VSOpenStandard", "D:\\Gone\\X.VTD"), Open("VSOpenStandard", "AMERICAN.VTD"),
               Open("VSOpenCustom", kDefaultCustom)},
              EngineNumbers()),
         "",
         std::nullopt},
        {"BothAttemptsFailAndStop",
         std::nullopt,
         std::nullopt,
         {0, 0},
         true,
         false,
         {Open("VSOpenStandard", kDefaultStandard), Open("VSOpenStandard", "AMERICAN.VTD")},
         std::nullopt,
         kDefaultStandard},
        {"BothAttemptsFailOnAStoredPath",
         "[Config]\r\nStandardDictPath=D:\\Gone\\X.VTD\r\n",
         std::nullopt,
         {0, 0},
         true,
         false,
         {Open("VSOpenStandard", "D:\\Gone\\X.VTD"), Open("VSOpenStandard", "AMERICAN.VTD")},
         std::nullopt,
         "D:\\Gone\\X.VTD"},
        {"BothAttemptsFailAndGoOn",
         std::nullopt,
         std::nullopt,
         {0, 0},
         false,
         true,
         Join({Open("VSOpenStandard", kDefaultStandard), Open("VSOpenStandard", "AMERICAN.VTD"),
               Open("VSOpenCustom", kDefaultCustom)},
              EngineNumbers()),
         "",
         std::nullopt},
        {"PresentEmptyPathIsUsedAsItStands",
         "[Config]\r\nStandardDictPath=\r\n",
         std::nullopt,
         {},
         true,
         true,
         Join({"VSOpenStandard  1", Open("VSOpenCustom", kDefaultCustom)}, EngineNumbers()),
         "",
         std::nullopt},
        {"StoredPathsAreCutTo258Characters",
         "[Config]\r\nStandardDictPath=" + longPath + "\r\nCustomDictPath=" + longPath + "\r\n",
         std::nullopt,
         {},
         true,
         true,
         Join({Open("VSOpenStandard", cut), Open("VSOpenCustom", cut)}, EngineNumbers()),
         std::nullopt,
         std::nullopt},
        {"StoredCacheSizeNeverChangesTheLimit",
         "[Config]\r\nCache Size=500\r\n",
         std::nullopt,
         {},
         true,
         true,
         Join(openDefaults, Numbers(7, 10, 500)),
         "",
         std::nullopt},
        {"ExistingCustomDictionaryKeepsItsContents",
         std::nullopt,
         "tolven\r\nvelmora\n",
         {},
         true,
         true,
         Join(openDefaults, EngineNumbers()),
         "tolven\r\nvelmora\n",
         std::nullopt},
        {"UnwritableCustomDictionaryIsNotReported",
         "[Config]\r\nCustomDictPath=C:\\No\\Such\\Dir\\custom.vtc\r\n",
         std::nullopt,
         {},
         true,
         true,
         Join({Open("VSOpenStandard", kDefaultStandard),
               Open("VSOpenCustom", "C:\\No\\Such\\Dir\\custom.vtc")},
              EngineNumbers()),
         std::nullopt,
         std::nullopt},
    };
    // Only the low 16 bits of a stored number reach the engine; a limit or a cache size of 0
    // leaves the engine's own.
    struct Stored {
        const char* name;
        const char* text;
        Lines numbers;
    };
    const Stored numbers[] = {
        {"Numbers65537", "65537", Numbers(1, 1, 1)},
        {"Numbers65536", "65536", Numbers(0, 0, 0)},
        {"Numbers0", "0", Numbers(0, 0, 0)},
        {"NumbersMinus1", "-1", Numbers(65535, 65535, 65535)},
        {"NumbersNotANumber", "abc", Numbers(0, 0, 0)},
        {"NumbersWithATail", "12abc", Numbers(12, 12, 12)},
        {"NumbersHuge", "99999999999999999999", Numbers(65535, 65535, 65535)},
        {"NumbersEmpty", "", EngineNumbers()},
    };
    for (const Stored& n : numbers)
        cases.push_back({n.name,
                         StoredNumbers(n.text),
                         std::nullopt,
                         {},
                         true,
                         true,
                         Join(openDefaults, n.numbers),
                         "",
                         std::nullopt});
    return cases;
}

// A case shows by its name in a failure.
inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// What a configuration gives: its result, and the path it named as not found, if any.
struct Outcome {
    bool ready = false;
    std::optional<std::string> reported;
};

// Configures a new instance of the scripted engine; `reportMissing` is the case's failOnError.
using Configure = std::function<Outcome(SpellerHandle hvs, bool reportMissing)>;

inline std::optional<std::string> FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `c` with drive C: at `root`, which holds Mail/Plugins and nothing else yet.
inline void Run(const Case& c, const std::filesystem::path& root, const Configure& configure) {
    const std::filesystem::path mail = root / "Mail";
    if (c.settings) std::ofstream(mail / "TOLVEN32.INI", std::ios::binary) << *c.settings;
    if (c.customBefore) std::ofstream(mail / "custom.vtc", std::ios::binary) << *c.customBefore;
    scripted::CurrentScript().openStandardResults = c.openStandardResults;
    SpellerHandle hvs = VSInit();
    scripted::ClearLog();
    Outcome outcome = configure(hvs, c.reportMissing);
    Lines calls = scripted::Log();
    VSShutdown(hvs);
    EXPECT_EQ(outcome.ready, c.ready);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(outcome.reported, c.reported);
    EXPECT_EQ(FileText(mail / "custom.vtc"), c.customAfter);
}

}  // namespace config_cases
