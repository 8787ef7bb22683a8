// word_cache_test.cpp: the verdict cache: every pair of words that share a set is told apart
// (prefixes of one another across the 8-byte chunks, a last byte or an accent apart), two entries
// per set with the most recent kept first, words too long for a key never cached, 0 entries off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word_cache.h"

namespace {

using vspell::WordCache;

std::optional<bool> Get(const WordCache& cache, std::string_view word) {
    return cache.Get(WordCache::Key(word));
}
void Put(WordCache& cache, std::string_view word, bool known) {
    cache.Put(WordCache::Key(word), known);
}

// Words that a compare by chunks could take for one another.
std::vector<std::string> CloseWords() {
    const std::string longest = "abcdefghijklmnopqrstuv";
    static_assert(WordCache::kMaxKey == 22);
    std::vector<std::string> words;
    for (size_t n = 1; n <= longest.size(); ++n) words.push_back(longest.substr(0, n));
    for (size_t n : {7u, 8u, 9u, 16u, 17u, 22u}) {
        std::string w = longest.substr(0, n);
        w.back() = 'Z';
        words.push_back(w);
        w.back() = '\xe9';
        words.push_back(w);
    }
    words.push_back(std::string("ab\0", 3));
    words.push_back(std::string("abcdefgh\0", 9));
    words.push_back("\xe9");
    words.push_back("caf\xe9");
    words.push_back("Caf\xe9");
    return words;
}

// One set (two entries) holds both words of each pair, and nothing else is found in it.
TEST(WordCache, TellsEveryPairOfCloseWordsApart) {
    const std::vector<std::string> words = CloseWords();
    WordCache cache;
    cache.Resize(2);
    for (const std::string& a : words)
        for (const std::string& b : words) {
            if (a == b) continue;
            cache.Clear();
            Put(cache, a, true);
            Put(cache, b, false);
            ASSERT_EQ(Get(cache, a), true) << a << " / " << b;
            ASSERT_EQ(Get(cache, b), false) << a << " / " << b;
            for (const std::string& c : words) {
                if (c == a || c == b) continue;
                ASSERT_EQ(Get(cache, c), std::nullopt) << c;
            }
        }
}

TEST(WordCache, KeepsTheTwoMostRecentWordsOfASet) {
    WordCache cache;
    cache.Resize(2);
    Put(cache, "one", true);
    Put(cache, "two", false);
    Put(cache, "three", true);
    EXPECT_EQ(Get(cache, "one"), std::nullopt);
    EXPECT_EQ(Get(cache, "two"), false);
    EXPECT_EQ(Get(cache, "three"), true);
    Put(cache, "four", false);  // "two", the older of the two, goes
    EXPECT_EQ(Get(cache, "two"), std::nullopt);
    EXPECT_EQ(Get(cache, "three"), true);
    EXPECT_EQ(Get(cache, "four"), false);
    cache.Clear();
    EXPECT_EQ(Get(cache, "four"), std::nullopt);
}

TEST(WordCache, CachesNoWordTooLongForAKeyAndNothingWhenOff) {
    WordCache cache;
    cache.Resize(64);
    const std::string tooLong(WordCache::kMaxKey + 1, 'a');
    Put(cache, tooLong, true);
    Put(cache, "", true);
    EXPECT_EQ(Get(cache, tooLong), std::nullopt);
    EXPECT_EQ(Get(cache, tooLong.substr(0, WordCache::kMaxKey)), std::nullopt);
    EXPECT_EQ(Get(cache, ""), std::nullopt);
    Put(cache, tooLong.substr(0, WordCache::kMaxKey), true);
    EXPECT_EQ(Get(cache, tooLong.substr(0, WordCache::kMaxKey)), true);

    struct Size {
        size_t asked, capacity;
    } sizes[] = {{0, 0}, {1, 2}, {2, 2}, {5, 4}, {4096, 4096}};
    for (const Size& s : sizes) {
        cache.Resize(s.asked);
        EXPECT_EQ(cache.Capacity(), s.capacity) << s.asked;
        Put(cache, "word", true);
        EXPECT_EQ(Get(cache, "word"), s.capacity ? std::optional<bool>(true) : std::nullopt);
    }
}

}  // namespace
