// casing_test.cpp: word shapes, the case rule of dictionary entries and case transfer.
#include <gtest/gtest.h>

#include "casing.h"

namespace {

using vspell::Shape;

TEST(Casing, ShapeOfWords) {
    // Letters beyond ASCII too; sharp s, f with hook and the ordinals have no capital.
    struct Case {
        const char* word;
        Shape shape;
    } cases[] = {
        {"the", Shape::Lower},         {"The", Shape::Capitalized},
        {"THE", Shape::AllCaps},       {"tHe", Shape::Mixed},
        {"iPod", Shape::Mixed},        {"McDonald", Shape::Mixed},
        {"A", Shape::Capitalized},     {"a", Shape::Lower},
        {"isn't", Shape::Lower},       {"ISN'T", Shape::AllCaps},
        {"O'Neil", Shape::Mixed},      {"'", Shape::Lower},
        {"\xC9T\xC9", Shape::AllCaps}, {"\xC9t\xE9", Shape::Capitalized},
        {"\x8Ao", Shape::Capitalized}, {"caf\xC9", Shape::Mixed},
        {"GRO\xDF", Shape::AllCaps},   {"\xDF", Shape::Lower},
        {"N\xBA", Shape::Capitalized}, {"\x83", Shape::Lower},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(vspell::ShapeOf(cases[i].word), cases[i].shape) << i << ": " << cases[i].word;
}

TEST(Casing, EntryAcceptsWrittenForm) {
    struct Case {
        const char* entry;
        const char* word;
        bool accepted;
    } cases[] = {
        // A lower-case entry: itself, Capitalised, ALL CAPS.
        {"the", "the", true},
        {"the", "The", true},
        {"the", "THE", true},
        {"the", "tHe", false},
        {"the", "thE", false},
        {"the", "ThE", false},
        // A Capitalised entry: itself and ALL CAPS, not lower case.
        {"Paris", "Paris", true},
        {"Paris", "PARIS", true},
        {"Paris", "paris", false},
        {"Paris", "pARIS", false},
        // Other mixed-case entries: themselves and ALL CAPS.
        {"iPod", "iPod", true},
        {"iPod", "IPOD", true},
        {"iPod", "Ipod", false},
        {"iPod", "ipod", false},
        {"McDonald", "MCDONALD", true},
        {"McDonald", "Mcdonald", false},
        // An ALL CAPS entry: only itself.
        {"NASA", "NASA", true},
        {"NASA", "Nasa", false},
        {"NASA", "nasa", false},
        // One letter.
        {"a", "A", true},
        {"I", "i", false},
        // Apostrophes do not count as letters.
        {"isn't", "Isn't", true},
        {"isn't", "ISN'T", true},
        // Letters beyond ASCII follow the same rule.
        {"caf\xE9", "CAF\xC9", true},
        {"caf\xE9", "Caf\xE9", true},
        {"caf\xE9", "CAF\xE9", false},
        {"\xE9t\xE9", "\xC9t\xE9", true},
        {"\x9Ao", "\x8Ao", true},
        {"\xFFo", "\x9FO", true},
        {"gro\xDF", "GRO\xDF", true},
        {"gro\xDF", "GrO\xDF", false},
        // Different lengths never match.
        {"the", "then", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(vspell::CaseAccepts(cases[i].entry, cases[i].word), cases[i].accepted)
            << i << ": entry " << cases[i].entry << ", word " << cases[i].word;
}

TEST(Casing, SuggestionTakesTheCaseOfTheWord) {
    struct Case {
        const char* word;
        const char* suggestion;
        const char* expected;
    } cases[] = {
        {"teh", "the", "the"},
        {"Teh", "the", "The"},
        {"TEH", "the", "THE"},
        {"paris", "Paris", "Paris"},
        {"Ipdo", "iPod", "iPod"},
        {"IPDO", "iPod", "IPOD"},
        {"inthe", "in the", "in the"},
        {"Inthe", "in the", "In the"},
        {"INTHE", "in the", "IN THE"},
        {"tEh", "the", "the"},
        {"CAFE", "caf\xE9", "CAF\xC9"},
        {"Ete", "\xE9t\xE9", "\xC9t\xE9"},
        {"SOY", "\x9Ao\xFF", "\x8AO\x9F"},
        {"GROS", "gro\xDF", "GRO\xDF"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(vspell::ApplyCase(cases[i].word, cases[i].suggestion), cases[i].expected) << i;
}

}  // namespace
