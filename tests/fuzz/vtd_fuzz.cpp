// vtd_fuzz.cpp: the libFuzzer target of the .VTD loader. Any bytes are handed to the dictionary
// as a mapped file would be; when they open, lookups, the trie walk, suggestions, the counts of
// words and word pairs, and a language's stem flags and rules run over them. Built with
// FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION the loader does not insist on the checksum, so that
// mutated files reach the structure checks behind it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dictionary.h"
#include "suggester.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vspell::Dictionary dict;
    if (!dict.Attach(data, size)) return 0;
    uint32_t terminals = 0;
    for (const char* w : {"the", "The", "THE", "a", "isn", "zzzz", "Paris", "Haus", "Ecke"}) {
        dict.Find(w);
        dict.ForEachHomonym(w, [&](const vspell::affix::Flag* flags, size_t count) {
            for (size_t i = 0; i < count; ++i) terminals += flags[i];
        });
    }
    for (const auto& e : dict.Rules().suffixes) terminals += e.add.size() + e.continuation.size();
    for (uint32_t child = 1; child < dict.SubtreeEnd(0); child = dict.SubtreeEnd(child))
        terminals += dict.Terminal(child);
    if (const vspell::ContextCounts* counts = dict.Context()) {
        terminals += static_cast<uint32_t>(counts->TotalWords());
        for (const char* w : {"the", "will", "receive", "zzzz", ""}) {
            terminals += counts->WordCount(w) + counts->PairCount("the", w);
            const auto add = [&](std::string_view word, uint32_t n) {
                terminals += word.size() + n;
            };
            counts->ForEachFollower(w, add);
            counts->ForEachPredecessor(w, add);
        }
    }
    vspell::SuggestOptions options;
    for (const char* w : {"teh", "inthe", "recieve", "x"})
        vspell::Suggest(dict, nullptr, w, options);
    return static_cast<int>(terminals & 0);
}
