// vspell32.cpp: the C operations of VSPELL32 (vspell.h): each one finds the instance behind the
// handle and hands the call to it; a null handle does nothing and gives the neutral answer. No
// exception leaves an operation: one that fails (memory ran out) gives its failure value.
#include <windows.h>
#include <vspell.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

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

namespace {

// Runs `body`; an exception gives `failure` instead of crossing the C boundary.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <class Body>
void Guarded(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// The last-error code that VSOpenStandard leaves for a dictionary that did not open, so that a
// caller can tell a missing file from a damaged one.
DWORD OpenError(vspell::FileStatus why) {
    switch (why) {
        case vspell::FileStatus::Ok:
            return ERROR_SUCCESS;
        case vspell::FileStatus::NotFound:
            return ERROR_FILE_NOT_FOUND;
        case vspell::FileStatus::FolderMissing:
            return ERROR_PATH_NOT_FOUND;
        case vspell::FileStatus::Directory:
        case vspell::FileStatus::NotRegular:
            return ERROR_BAD_FILE_TYPE;
        case vspell::FileStatus::ReadOnly:
        case vspell::FileStatus::AccessDenied:
            return ERROR_ACCESS_DENIED;
        case vspell::FileStatus::Damaged:
        case vspell::FileStatus::TooLarge:
            return ERROR_FILE_CORRUPT;
        case vspell::FileStatus::DiskFull:
        case vspell::FileStatus::Failed:
            break;
    }
    return ERROR_GEN_FAILURE;
}

}  // namespace

VSPELL_EXPORT SpellerHandle VSAPI VSInit(void) {
    return Guarded<SpellerHandle>(nullptr, [] { return std::make_unique<VSSpeller>().release(); });
}

VSPELL_EXPORT void VSAPI VSShutdown(SpellerHandle hvs) {
    std::unique_ptr<VSSpeller> owned(hvs);
}

// The last error it leaves is said in vspell.h (OpenError).
VSPELL_EXPORT short VSAPI VSOpenStandard(SpellerHandle hvs, const char* path, short) {
    vspell::FileStatus why = vspell::FileStatus::Failed;
    bool noRoom = false;
    const short opened = Guarded<short>(0, [&]() -> short {
        try {
            return hvs && hvs->speller.OpenStandard(path, &why) ? 1 : 0;
        } catch (const std::bad_alloc&) {
            noRoom = true;
            return 0;
        }
    });
    // A null handle is what VSInit gave when there was no memory for the instance.
    noRoom = noRoom || !hvs;
    SetLastError(opened ? ERROR_SUCCESS : noRoom ? ERROR_NOT_ENOUGH_MEMORY : OpenError(why));
    return opened;
}

VSPELL_EXPORT short VSAPI VSOpenCustom(SpellerHandle hvs, const char* path, short) {
    return Guarded<short>(0, [&] { return hvs && hvs->speller.OpenCustom(path) ? 1 : 0; });
}

VSPELL_EXPORT unsigned short VSAPI VSGetSpellOptions(SpellerHandle hvs) {
    return hvs ? hvs->speller.Options() : 0;
}

VSPELL_EXPORT void VSAPI VSEnableSpellOptions(SpellerHandle hvs, unsigned short options) {
    Guarded([&] {
        if (hvs) hvs->speller.SetOptions(options);
    });
}

VSPELL_EXPORT unsigned short VSAPI VSGetSuggestionsLimit(SpellerHandle hvs) {
    return hvs ? hvs->speller.SuggestionsLimit() : 0;
}

VSPELL_EXPORT void VSAPI VSSetSuggestionsLimit(SpellerHandle hvs, unsigned short limit) {
    Guarded([&] {
        if (hvs) hvs->speller.SetSuggestionsLimit(limit);
    });
}

VSPELL_EXPORT unsigned short VSAPI VSGetCacheSize(SpellerHandle hvs) {
    return hvs ? hvs->speller.CacheSize() : 0;
}

VSPELL_EXPORT void VSAPI VSSetCacheSize(SpellerHandle hvs, unsigned short size) {
    Guarded([&] {
        if (hvs) hvs->speller.SetCacheSize(size);
    });
}

VSPELL_EXPORT void VSAPI VSClearCounts(SpellerHandle hvs) {
    if (hvs) hvs->speller.ClearCounts();
}

VSPELL_EXPORT void VSAPI VSSetWordMisspelledTitle(SpellerHandle hvs, const char* title) {
    Guarded([&] {
        if (hvs) hvs->speller.SetTitle(title);
    });
}

VSPELL_EXPORT short VSAPI VSCheckText(SpellerHandle hvs, const char* word) {
    if (!hvs) return VS_RESULT_NO_WORD;
    try {
        return hvs->speller.Check(word, hvs->prompter);
    } catch (...) {
        return hvs->speller.Abandon();
    }
}

VSPELL_EXPORT short VSAPI VSGetResultCode(SpellerHandle hvs) {
    return hvs ? hvs->speller.ResultCode() : VS_RESULT_NO_WORD;
}

VSPELL_EXPORT const char* VSAPI VSGetText(SpellerHandle hvs) {
    return hvs ? hvs->speller.Text().c_str() : "";
}

VSPELL_EXPORT short VSAPI VSPopupOptions(SpellerHandle hvs) {
    if (!hvs) return 0;
    return Guarded<short>(-1, [&] {
        return static_cast<short>(vspell::RunOptionsDialog(GetActiveWindow(), hvs->speller));
    });
}

VSPELL_EXPORT short VSAPI VSIsWordCorrect(SpellerHandle hvs, const char* word) {
    return Guarded<short>(
        0, [&] { return hvs && word && *word && hvs->speller.IsCorrect(word) ? 1 : 0; });
}

namespace {

// The suggestions for `word` between `before` and `after` into the caller's buffer, as
// VSGetSuggestions says.
short WriteSuggestions(SpellerHandle hvs, const char* before, const char* word, const char* after,
                       char* buffer, int size) noexcept {
    if (!buffer || size < 2) {
        return 0;
    }
    buffer[0] = buffer[1] = '\0';
    if (!hvs || !word) return 0;
    std::vector<std::string> suggestions;
    try {
        suggestions = hvs->speller.Suggestions(word, before ? before : "", after ? after : "");
    } catch (...) {
        return 0;  // the buffer holds the empty list
    }
    size_t used = 0;
    short count = 0;
    for (const auto& s : suggestions) {
        // Room for the suggestion, its zero and the list's closing zero.
        if (used + s.size() + 2 > static_cast<size_t>(size)) break;
        std::memcpy(buffer + used, s.c_str(), s.size() + 1);
        used += s.size() + 1;
        ++count;
    }
    buffer[used] = '\0';
    return count;
}

}  // namespace

VSPELL_EXPORT short VSAPI VSGetSuggestions(SpellerHandle hvs, const char* word, char* buffer,
                                           int size) {
    return WriteSuggestions(hvs, nullptr, word, nullptr, buffer, size);
}

VSPELL_EXPORT short VSAPI VSGetSuggestionsInContext(SpellerHandle hvs, const char* before,
                                                    const char* word, const char* after,
                                                    char* buffer, int size) {
    return WriteSuggestions(hvs, before, word, after, buffer, size);
}

VSPELL_EXPORT short VSAPI VSAddWord(SpellerHandle hvs, const char* word) {
    return Guarded<short>(
        0, [&] { return hvs && word && hvs->speller.AddWord(word, hvs->prompter) ? 1 : 0; });
}

VSPELL_EXPORT void VSAPI VSIgnoreAll(SpellerHandle hvs, const char* word) {
    Guarded([&] {
        if (hvs && word) hvs->speller.IgnoreAll(word);
    });
}

VSPELL_EXPORT void VSAPI VSChangeAll(SpellerHandle hvs, const char* word, const char* replacement) {
    Guarded([&] {
        if (hvs && word && replacement) hvs->speller.ChangeAll(word, replacement);
    });
}

VSPELL_EXPORT unsigned long VSAPI VSGetCount(SpellerHandle hvs, int which) {
    return hvs ? hvs->speller.Count(which) : 0;
}
