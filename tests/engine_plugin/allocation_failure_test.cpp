// allocation_failure_test.cpp: memory that runs out inside the engine. This program's operator
// new (which VSPELL32 uses too) fails the Nth allocation while a countdown is armed; every
// operation must then give its failure value, and no exception may leave it.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine_plugin_fixture.h"

namespace {

std::atomic<long> gAllocationsLeft{-1};  // -1: disarmed; else allocations until one fails
std::atomic<bool> gFailed{false};        // set when the countdown made an allocation fail

void* Allocate(std::size_t size) {
    long left = gAllocationsLeft.load();
    while (left >= 0 && !gAllocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) {
        gAllocationsLeft = -1;
        gFailed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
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

}  // namespace
