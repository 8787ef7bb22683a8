// allocation_failure_test.cpp: the engine's allocations. This program's operator new (which
// VSPELL32 uses too) counts every allocation and fails the Nth one while a countdown is armed:
// when memory runs out every operation must give its failure value, and no exception may leave
// it; and checking words seen before must allocate nothing.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine_plugin_fixture.h"

namespace {

std::atomic<long> gAllocationsLeft{-1};  // -1: disarmed; else allocations until one fails
std::atomic<bool> gFailed{false};        // set when the countdown made an allocation fail
std::atomic<long> gAllocations{0};       // every allocation so far

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    ++gAllocations;
    long left = gAllocationsLeft.load();
    while (left >= 0 && !gAllocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) {
        gAllocationsLeft = -1;
        gFailed = true;
        throw std::bad_alloc();
    }
    void* p = nullptr;
    if (alignment == 0)
        p = std::malloc(size ? size : 1);
    else if (posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment,
                            size ? size : 1) != 0)
        p = nullptr;
    if (p) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using engine_test::EngineInstanceTest;

// Each operation in turn, with the Nth allocation failing, for every N up to the first run
// that needs no failure at all.
TEST_F(EngineInstanceTest, NoExceptionLeavesAnOperationWhenMemoryRunsOut) {
    const std::string custom = dir.File("custom.vtc");
    for (long n = 0; n < 100000; ++n) {
        SCOPED_TRACE(n);
        gFailed = false;
        bool escaped = false;
        char buffer[256];
        try {
            gAllocationsLeft = n;
            SpellerHandle h = VSInit();
            if (h) {
                VSOpenStandard(h, "C:\\small.vtd", 1);
                VSOpenCustom(h, "C:\\CUSTOM.VTC", 1);
                VSSetWordMisspelledTitle(h, "A title long enough to need memory of its own");
                VSEnableSpellOptions(h, VS_OPTIONS_ALL);
                VSSetSuggestionsLimit(h, 20);
                VSSetCacheSize(h, 128);
                VSIsWordCorrect(h, "letter");
                VSGetSuggestions(h, "recieve", buffer, sizeof buffer);
                VSIgnoreAll(h, "Zorbly");
                VSChangeAll(h, "teh", "the");
                VSCheckText(h, "teh");
                VSGetText(h);
                VSAddWord(h, "Blorptastic");
                VSGetResultCode(h);
            }
            gAllocationsLeft = -1;
            VSShutdown(h);
        } catch (...) {
            escaped = true;
        }
        gAllocationsLeft = -1;
        ASSERT_FALSE(escaped) << "an exception left the engine at allocation " << n;
        if (!gFailed) return;  // the whole run went through without a failed allocation
    }
    FAIL() << "the countdown never ran out";
}

// The failure values themselves.
TEST_F(EngineInstanceTest, OperationsGiveTheirFailureValueWhenMemoryRunsOut) {
    gAllocationsLeft = 0;
    EXPECT_EQ(VSInit(), nullptr);
    gAllocationsLeft = 0;
    char buffer[64] = "x";
    EXPECT_EQ(VSGetSuggestions(hvs, "recieve", buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    gAllocationsLeft = 0;
    EXPECT_EQ(VSCheckText(hvs, "Zorblaxian"), VS_RESULT_NO_DIALOG);
    EXPECT_EQ(VSGetResultCode(hvs), VS_RESULT_NO_DIALOG);
    gAllocationsLeft = -1;
    EXPECT_EQ(Check("the"), VS_RESULT_TEXT);  // the instance goes on working
    EXPECT_EQ(text, "the");
}

// Once every word of a text has been checked, checking the text again allocates nothing, with
// the word cache on and off: known words in each case form, possessives, accented words and
// their spellings without accents, words longer than the cache's keys, and misspellings that
// the misspelled-word dialog answered with Change All or Ignore All the first time.
TEST_F(EngineInstanceTest, CheckingWordsSeenBeforeAllocatesNothing) {
    engine_test::WriteDictionary(dir,
                                 {{"the", 0},
                                  {"receive", 1},
                                  {"letter", 1},
                                  {"Paris", 2},
                                  {"dog", 0},
                                  {"caf\xe9", 5},
                                  {"na\xefve", 5},
                                  {"electroencephalographically", 6},
                                  {"\xe9lectroencephalographique", 6}},
                                 "WORDS.VTD");
    ASSERT_NE(VSOpenStandard(hvs, "C:\\WORDS.VTD", 1), 0);
    const char* const words[] = {"the",
                                 "The",
                                 "THE",
                                 "letter",
                                 "receive",
                                 "Paris",
                                 "PARIS",
                                 "Paris's",
                                 "dog's",
                                 "DOG'S",
                                 "a",
                                 "caf\xe9",
                                 "Caf\xe9",
                                 "CAF\xc9",
                                 "cafe",
                                 "Na\xefve",
                                 "na\xefve",
                                 "naive",
                                 "electroencephalographically",
                                 "Electroencephalographically",
                                 "electroencephalographically's",
                                 "\xe9lectroencephalographique",
                                 "electroencephalographique",
                                 "teh",
                                 "recieve",
                                 "electroencephalografically",
                                 "cafx",
                                 "the",
                                 "teh",
                                 "recieve",
                                 "letter"};
    constexpr size_t kWords = std::size(words);
    // The misspellings in the order they first come: Change All for "teh", Ignore All after.
    presenter.OnDialog(kMisspelledDialogID).Press(kChangeAllButtonID);
    for (int i = 0; i < 3; ++i) presenter.OnDialog(kMisspelledDialogID).Press(kIgnoreAllButtonID);

    for (int cacheSize : {VS_DEFAULT_CACHE_SIZE, 0}) {
        SCOPED_TRACE(cacheSize);
        VSSetCacheSize(hvs, static_cast<unsigned short>(cacheSize));
        std::vector<short> codes(kWords), correct(kWords), codesAgain(kWords), correctAgain(kWords);
        std::vector<std::string> texts(kWords);
        for (size_t i = 0; i < kWords; ++i) {
            codes[i] = VSCheckText(hvs, words[i]);
            texts[i] = VSGetText(hvs);
            correct[i] = VSIsWordCorrect(hvs, words[i]);
        }
        ASSERT_EQ(presenter.Dialogs().size(), 4u);
        EXPECT_EQ(texts[23], "the");  // Change All
        EXPECT_EQ(codes[24], VS_RESULT_IGNORED);

        bool sameTexts = true;
        const long before = gAllocations.load();
        for (size_t i = 0; i < kWords; ++i) {
            codesAgain[i] = VSCheckText(hvs, words[i]);
            sameTexts &= std::strcmp(VSGetText(hvs), texts[i].c_str()) == 0 &&
                         VSGetResultCode(hvs) == codesAgain[i];
            correctAgain[i] = VSIsWordCorrect(hvs, words[i]);
        }
        const long allocated = gAllocations.load() - before;

        EXPECT_EQ(allocated, 0);
        EXPECT_EQ(codesAgain, codes);
        EXPECT_EQ(correctAgain, correct);
        EXPECT_TRUE(sameTexts);
        EXPECT_EQ(presenter.Dialogs().size(), 4u);
    }
}

}  // namespace
