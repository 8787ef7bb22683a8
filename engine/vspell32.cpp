// vspell32.cpp: the C operations of VSPELL32 (vspell.h): each one finds the instance behind the
// handle and hands the call to it; a null handle does nothing and gives the neutral answer.
#include <vspell.h>

#include <cstring>
#include <memory>

#include "dialogs.h"
#include "speller.h"

struct VSSpeller {
    vspell::Speller speller;
    vspell::DialogPrompter prompter;
};

#if defined(_WIN32)
#define VSPELL_EXPORT extern "C"
#else
#define VSPELL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

VSPELL_EXPORT SpellerHandle VSAPI VSInit(void) { return std::make_unique<VSSpeller>().release(); }

VSPELL_EXPORT void VSAPI VSShutdown(SpellerHandle hvs) { std::unique_ptr<VSSpeller> owned(hvs); }

VSPELL_EXPORT short VSAPI VSOpenStandard(SpellerHandle hvs, const char* path, short) {
    return hvs && hvs->speller.OpenStandard(path) ? 1 : 0;
}

VSPELL_EXPORT short VSAPI VSOpenCustom(SpellerHandle hvs, const char* path, short) {
    return hvs && hvs->speller.OpenCustom(path) ? 1 : 0;
}

VSPELL_EXPORT unsigned short VSAPI VSGetSpellOptions(SpellerHandle hvs) {
    return hvs ? hvs->speller.Options() : 0;
}

VSPELL_EXPORT void VSAPI VSEnableSpellOptions(SpellerHandle hvs, unsigned short options) {
    if (hvs)
        hvs->speller.SetOptions(options);
}

VSPELL_EXPORT unsigned short VSAPI VSGetSuggestionsLimit(SpellerHandle hvs) {
    return hvs ? hvs->speller.SuggestionsLimit() : 0;
}

VSPELL_EXPORT void VSAPI VSSetSuggestionsLimit(SpellerHandle hvs, unsigned short limit) {
    if (hvs)
        hvs->speller.SetSuggestionsLimit(limit);
}

VSPELL_EXPORT unsigned short VSAPI VSGetCacheSize(SpellerHandle hvs) {
    return hvs ? hvs->speller.CacheSize() : 0;
}

VSPELL_EXPORT void VSAPI VSSetCacheSize(SpellerHandle hvs, unsigned short size) {
    if (hvs)
        hvs->speller.SetCacheSize(size);
}

VSPELL_EXPORT void VSAPI VSClearCounts(SpellerHandle hvs) {
    if (hvs)
        hvs->speller.ClearCounts();
}

VSPELL_EXPORT void VSAPI VSSetWordMisspelledTitle(SpellerHandle hvs, const char* title) {
    if (hvs)
        hvs->speller.SetTitle(title);
}

VSPELL_EXPORT short VSAPI VSCheckText(SpellerHandle hvs, const char* word) {
    return hvs ? hvs->speller.Check(word, hvs->prompter) : VS_RESULT_NO_WORD;
}

VSPELL_EXPORT short VSAPI VSGetResultCode(SpellerHandle hvs) {
    return hvs ? hvs->speller.ResultCode() : VS_RESULT_NO_WORD;
}

VSPELL_EXPORT const char* VSAPI VSGetText(SpellerHandle hvs) {
    return hvs ? hvs->speller.Text().c_str() : "";
}

VSPELL_EXPORT short VSAPI VSPopupOptions(SpellerHandle hvs) {
    if (!hvs)
        return 0;
    return static_cast<short>(vspell::RunOptionsDialog(GetActiveWindow(), hvs->speller));
}

VSPELL_EXPORT short VSAPI VSIsWordCorrect(SpellerHandle hvs, const char* word) {
    return hvs && word && *word && hvs->speller.IsCorrect(word) ? 1 : 0;
}

VSPELL_EXPORT short VSAPI VSGetSuggestions(SpellerHandle hvs, const char* word, char* buffer,
                                           int size) {
    if (!buffer || size < 2) {
        return 0;
    }
    buffer[0] = buffer[1] = '\0';
    if (!hvs || !word)
        return 0;
    size_t used = 0;
    short count = 0;
    for (const auto& s : hvs->speller.Suggestions(word)) {
        // Room for the suggestion, its zero and the list's closing zero.
        if (used + s.size() + 2 > static_cast<size_t>(size))
            break;
        std::memcpy(buffer + used, s.c_str(), s.size() + 1);
        used += s.size() + 1;
        ++count;
    }
    buffer[used] = '\0';
    return count;
}

VSPELL_EXPORT short VSAPI VSAddWord(SpellerHandle hvs, const char* word) {
    return hvs && word && hvs->speller.AddWord(word) ? 1 : 0;
}

VSPELL_EXPORT void VSAPI VSIgnoreAll(SpellerHandle hvs, const char* word) {
    if (hvs && word)
        hvs->speller.IgnoreAll(word);
}

VSPELL_EXPORT void VSAPI VSChangeAll(SpellerHandle hvs, const char* word, const char* replacement) {
    if (hvs && word && replacement)
        hvs->speller.ChangeAll(word, replacement);
}

VSPELL_EXPORT unsigned long VSAPI VSGetCount(SpellerHandle hvs, int which) {
    return hvs ? hvs->speller.Count(which) : 0;
}
