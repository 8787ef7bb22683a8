// known_gap.h: a known gap of the platform (Wine departing from Windows) held as an expected
// failure, as Wine's own tests hold one with todo_wine: while the gap stands the test passes and
// prints it; once the gap is gone the test fails, so that the stale mark is removed, not kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace wine_test {

// `failure` is what the check found wrong ("" when it behaved as the table says); `gap` says
// which known gap explains it.
inline void ExpectKnownGap(const std::string& gap, const std::string& failure) {
    if (failure.empty()) {
        ADD_FAILURE() << "known gap (" << gap << ") is gone: the check passes, remove the mark";
        return;
    }
    ::testing::Test::RecordProperty("known_gap", gap);
    std::printf("[ KNOWN GAP] %s: %s\n", gap.c_str(), failure.c_str());
}

}  // namespace wine_test
