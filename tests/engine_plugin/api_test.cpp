// api_test.cpp: the C operations of VSPELL32 without a dialog: checking, suggestions into a
// buffer, Add, Ignore All, Change All, counts, settings, bad dictionaries and null handles.
#include <cstring>

#include "engine_plugin_fixture.h"

namespace {

using engine_test::EngineInstanceTest;
using engine_test::ReadBytes;
using engine_test::WriteBytes;

using Operations = EngineInstanceTest;

// Splits the engine's packed list: each word ends with a zero and an empty word ends the list, so
// "cat\0car\0\0" gives "cat" and "car". A buffer that starts with a zero gives an empty list; one
// without the closing zero would be read past its end.
std::vector<std::string> Unpack(const char* buffer) {
    std::vector<std::string> out;
    for (const char* p = buffer; *p; p += std::strlen(p) + 1) out.emplace_back(p);
    return out;
}

TEST_F(Operations, ChecksWithoutADialog) {
    EXPECT_EQ(VSIsWordCorrect(hvs, "the"), 1);
    EXPECT_EQ(VSIsWordCorrect(hvs, "The"), 1);
    EXPECT_EQ(VSIsWordCorrect(hvs, "teh"), 0);
    EXPECT_EQ(VSIsWordCorrect(hvs, ""), 0);
    EXPECT_EQ(VSIsWordCorrect(hvs, nullptr), 0);
    EXPECT_TRUE(presenter.Dialogs().empty());
}

TEST_F(Operations, SuggestionsFillTheBufferAsFarAsTheyFit) {
    char buffer[64];
    // The filler makes a missing terminator or a write past the given size visible, which leftover
    // zeros in the buffer would hide.
    std::memset(buffer, 'x', sizeof buffer);
    short n = VSGetSuggestions(hvs, "cax", buffer, sizeof buffer);
    ASSERT_GE(n, 2);
    auto list = Unpack(buffer);
    EXPECT_EQ(list.size(), static_cast<size_t>(n));
    EXPECT_EQ(list[0], "cat");
    // Room for "cat" and the closing zero only.
    std::memset(buffer, 'x', sizeof buffer);
    // "cat" and its zero take four bytes and the zero that closes the list takes a fifth. Size 5
    // therefore holds exactly one word, and size 4 below holds none and leaves an empty list.
    EXPECT_EQ(VSGetSuggestions(hvs, "cax", buffer, 5), 1);
    EXPECT_EQ(Unpack(buffer), std::vector<std::string>{"cat"});
    EXPECT_EQ(buffer[5], 'x');  // nothing past the size given
    EXPECT_EQ(VSGetSuggestions(hvs, "cax", buffer, 4), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(VSGetSuggestions(hvs, "cax", buffer, 1), 0);
    EXPECT_EQ(VSGetSuggestions(hvs, "cax", nullptr, 64), 0);
    EXPECT_EQ(VSGetSuggestions(hvs, "zzzzzzzzzzzz", buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
}

// The operation with the words beside it keeps VSGetSuggestions' rules for the buffer and the
// word; a neighbour may be null or empty, and a dictionary without counts ranks as without them.
TEST_F(Operations, SuggestionsInContextFollowTheRulesOfSuggestions) {
    char plain[256], between[256];
    const short n = VSGetSuggestions(hvs, "cax", plain, sizeof plain);
    ASSERT_GE(n, 2);
    struct {
        const char *before, *after;
    } const sides[] = {{nullptr, nullptr}, {"", ""}, {"the", "sat"}, {"zorp", nullptr}};
    for (const auto& side : sides) {
        std::memset(between, 'x', sizeof between);
        EXPECT_EQ(
            VSGetSuggestionsInContext(hvs, side.before, "cax", side.after, between, sizeof between),
            n);
        EXPECT_EQ(Unpack(between), Unpack(plain));
    }
    std::memset(between, 'x', sizeof between);
    EXPECT_EQ(VSGetSuggestionsInContext(hvs, "the", "cax", "sat", between, 5), 1);
    EXPECT_EQ(Unpack(between), std::vector<std::string>{"cat"});
    EXPECT_EQ(between[5], 'x');  // nothing past the size given
    EXPECT_EQ(VSGetSuggestionsInContext(hvs, "the", "cax", "sat", between, 4), 0);
    EXPECT_EQ(between[0], '\0');
    EXPECT_EQ(VSGetSuggestionsInContext(hvs, "the", "cax", "sat", between, 1), 0);
    EXPECT_EQ(VSGetSuggestionsInContext(hvs, "the", "cax", "sat", nullptr, 64), 0);
    std::memset(between, 'x', sizeof between);
    EXPECT_EQ(VSGetSuggestionsInContext(hvs, "the", nullptr, "sat", between, sizeof between), 0);
    EXPECT_EQ(between[0], '\0');
    EXPECT_EQ(VSGetSuggestionsInContext(nullptr, "the", "cax", "sat", between, sizeof between), 0);
    EXPECT_EQ(between[0], '\0');
}

TEST_F(Operations, AddIgnoreAllAndChangeAll) {
    EXPECT_NE(VSAddWord(hvs, "Tolven"), 0);
    EXPECT_EQ(VSIsWordCorrect(hvs, "Tolven"), 1);
    EXPECT_EQ(ReadBytes(dir.File("custom.vtc")), "Tolven\r\n");
    EXPECT_EQ(VSAddWord(hvs, "two words"), 0);
    VSIgnoreAll(hvs, "zorp");
    EXPECT_EQ(VSIsWordCorrect(hvs, "zorp"), 1);
    // A word under Ignore All counts as correct for VSIsWordCorrect, but a check still tells it
    // apart from a known word by its result code.
    EXPECT_EQ(Check("zorp"), VS_RESULT_IGNORED);
    VSChangeAll(hvs, "teh", "the");
    EXPECT_EQ(Check("teh"), VS_RESULT_TEXT);
    EXPECT_EQ(text, "the");
    EXPECT_TRUE(presenter.Dialogs().empty());
    // The two are the Check calls for "zorp" and "teh"; the VSIsWordCorrect calls above are not
    // counted. Only "teh" was changed.
    EXPECT_EQ(VSGetCount(hvs, VS_COUNT_CHECKED), 2u);
    EXPECT_EQ(VSGetCount(hvs, VS_COUNT_CHANGED), 1u);
    VSClearCounts(hvs);
    EXPECT_EQ(VSGetCount(hvs, VS_COUNT_CHECKED), 0u);
}

TEST_F(Operations, ABadStandardDictionaryGivesZeroAndKeepsTheOpenOne) {
    WriteBytes(dir.File("BAD.VTD"), "not a dictionary");
    EXPECT_EQ(VSOpenStandard(hvs, "C:\\BAD.VTD", 1), 0);
    EXPECT_EQ(VSOpenStandard(hvs, "C:\\MISSING.VTD", 1), 0);
    EXPECT_EQ(VSOpenStandard(hvs, "", 1), 0);
    EXPECT_EQ(VSOpenStandard(hvs, nullptr, 1), 0);
    // "the" is still known after four failed opens, so a failure must not drop the dictionary that
    // was open before.
    EXPECT_EQ(VSIsWordCorrect(hvs, "the"), 1);
    // The counterpart: an instance that never had a dictionary does not know "the", so the result
    // above did come from the one kept open.
    SpellerHandle fresh = VSInit();
    EXPECT_EQ(VSOpenStandard(fresh, "C:\\BAD.VTD", 1), 0);
    EXPECT_EQ(VSIsWordCorrect(fresh, "the"), 0);
    VSShutdown(fresh);
}

// The 0 for NEW.VTC means only that there was nothing to read. The path is still taken as the
// custom dictionary, which is why the word added next lands in that file.
TEST_F(Operations, OpenCustomTellsWhetherTheFileWasRead) {
    EXPECT_EQ(VSOpenCustom(hvs, "C:\\CUSTOM.VTC", 1), 1);
    EXPECT_EQ(VSOpenCustom(hvs, "C:\\NEW.VTC", 1), 0);
    EXPECT_NE(VSAddWord(hvs, "Zorbly"), 0);  // Add creates it
    EXPECT_EQ(ReadBytes(dir.File("NEW.VTC")), "Zorbly\r\n");
}

TEST(NullHandle, EveryOperationIsHarmless) {
    // The buffer starts non-empty so that the check after VSGetSuggestions shows that even a null
    // handle gets an empty list written.
    char buffer[8] = "abc";
    EXPECT_EQ(VSOpenStandard(nullptr, "X", 1), 0);
    EXPECT_EQ(VSOpenCustom(nullptr, "X", 1), 0);
    EXPECT_EQ(VSGetSpellOptions(nullptr), 0);
    VSEnableSpellOptions(nullptr, 1);
    EXPECT_EQ(VSGetSuggestionsLimit(nullptr), 0);
    VSSetSuggestionsLimit(nullptr, 1);
    EXPECT_EQ(VSGetCacheSize(nullptr), 0);
    VSSetCacheSize(nullptr, 1);
    VSClearCounts(nullptr);
    VSSetWordMisspelledTitle(nullptr, "x");
    EXPECT_EQ(VSCheckText(nullptr, "x"), VS_RESULT_NO_WORD);
    EXPECT_EQ(VSGetResultCode(nullptr), VS_RESULT_NO_WORD);
    EXPECT_STREQ(VSGetText(nullptr), "");
    EXPECT_EQ(VSPopupOptions(nullptr), 0);
    EXPECT_EQ(VSIsWordCorrect(nullptr, "x"), 0);
    EXPECT_EQ(VSGetSuggestions(nullptr, "x", buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(VSAddWord(nullptr, "x"), 0);
    VSIgnoreAll(nullptr, "x");
    VSChangeAll(nullptr, "x", "y");
    EXPECT_EQ(VSGetCount(nullptr, 0), 0u);
    VSShutdown(nullptr);
}

TEST(NewInstance, GetTextIsNeverNull) {
    SpellerHandle h = VSInit();
    EXPECT_STREQ(VSGetText(h), "");
    EXPECT_EQ(VSGetResultCode(h), VS_RESULT_NO_WORD);
    EXPECT_EQ(VSGetSpellOptions(h), VS_OPTIONS_DEFAULT);
    VSShutdown(h);
}

}  // namespace
