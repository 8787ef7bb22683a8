// letters_test.cpp: the Windows-1252 letters of codepage_letters.h, byte by byte: the table
// against the code page's own letters and case pairs, then every part that asks which bytes
// are letters and what their cases are against the table: the plug-in's scan, the editor's
// word-break rule, the engine's letter case, its one-letter option, its dictionary format and
// the dictionary compiler.
#include <windows.h>
#include <gtest/gtest.h>

#include <codepage_letters.h>
#include <wordbreak.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "casing.h"
#include "dictionary.h"
#include "engine_fixture.h"
#include "speller.h"
#include "tolven.h"
#include "vtd_format.h"

namespace {

using engine_test::ScratchDir;

constexpr int kBytes = 256;

// The byte b as a one-character string.
std::string Byte(int b) {
    return std::string(1, static_cast<char>(b));
}

// An editor for the plug-in's letter test, which ends each word of the scan by asking the
// editor for the byte after it.
class Windows1252Letters : public ::testing::Test {
  protected:
    void SetUp() override {
        editor = CreateWindowExA(0, "RICHEDIT", "", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override { DestroyWindow(editor); }
    HWND editor = nullptr;
};

TEST_F(Windows1252Letters, TheTableIsTheCodePage) {
    // The case pairs of Windows-1252: A-Z, the accented capitals 0xC0-0xDE but the sign 0xD7,
    // S, OE and Z with their marks, and capital Y with diaeresis, whose small letter is 0xFF.
    int lower[kBytes], upper[kBytes];
    for (int b = 0; b < kBytes; ++b) lower[b] = upper[b] = b;
    auto pair = [&](int capital, int small) {
        lower[capital] = small;
        upper[small] = capital;
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pair(c, c + 0x20);
    for (auto [capital, small] : {std::pair{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}})
        pair(capital, small);
    for (int b = 0; b < kBytes; ++b) {
        SCOPED_TRACE(b);
        // A letter where Unicode has a letter, but for the modifier letter circumflex (0x88),
        // which in this code page is a spacing accent; f with hook, the ordinals, the micro sign
        // and sharp s are letters without a case of their own.
        const unsigned long cp = Windows1252CodePoint(b);
        const bool letter = UnicodeCharClass(cp) == kCharLetter && b != 0x88;
        const int expected = letter ? kCharLetter : b >= '0' && b <= '9' ? kCharDigit : kCharBreak;
        EXPECT_EQ(Windows1252CharClass(b), expected);
        EXPECT_EQ(Windows1252Lower(b), lower[b]);
        EXPECT_EQ(Windows1252Upper(b), upper[b]);
        EXPECT_EQ(IsWindows1252Capital(b) != 0, lower[b] != b);
        if (!letter) {
            EXPECT_EQ(Windows1252Base(b), b);
            continue;
        }
        // The base of a letter is an ASCII letter of the same case, or the letter itself.
        const int base = Windows1252Base(b);
        EXPECT_TRUE(base == b || (base < 0x80 && IsAsciiLetter(base))) << base;
        EXPECT_EQ(IsWindows1252Capital(base), IsWindows1252Capital(b)) << base;
        EXPECT_EQ(Windows1252Base(lower[b]), Windows1252Lower(base)) << "base of the small letter";
    }
    for (int b : {0x83, 0xAA, 0xB5, 0xBA, 0xDF}) {
        EXPECT_EQ(Windows1252CharClass(b), kCharLetter) << b;
        EXPECT_EQ(Windows1252Upper(b), b) << b;
    }
    EXPECT_EQ(Windows1252Base(0xC9), 'E');
    EXPECT_EQ(Windows1252Base(0x9A), 's');
    EXPECT_EQ(Windows1252Base(0xFF), 'y');
    EXPECT_EQ(Windows1252Base(0xC6), 0xC6);  // the ligature AE has no ASCII base
    for (int outside : {-1, kBytes}) {       // a byte that could not be read, and none at all
        EXPECT_EQ(Windows1252CharClass(outside), kCharBreak);
        EXPECT_FALSE(IsWindows1252Letter(outside));
    }
}

TEST_F(Windows1252Letters, EveryPartAsksTheTable) {
    // The compiler over one list of every character of the code page, a line each; it keeps
    // the letters.
    ScratchDir dir;
    std::string list;
    for (int b = 1; b < kBytes; ++b) {
        if (b == '\n' || b == '\r' || b == '#') continue;  // line ends and the comment sign
        char utf8[4];
        list.append(utf8, static_cast<size_t>(Windows1252ToUtf8(b, utf8)));
        list += '\n';
    }
    engine_test::WriteBytes(dir.File("all.txt"), list);
    const std::string vtdc = std::string(TOLVEN_BINARY_DIR) + "/bin/vtdc";
    const std::string command =
        "'" + vtdc + "' --list '" + dir.File("all.txt") + "' --out '" + dir.File("ALL.VTD") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    vspell::Dictionary compiled;
    ASSERT_TRUE(compiled.Open(dir.File("ALL.VTD").c_str()));

    // The one-letter option accepts every letter alone, as it accepts "x".
    vspell::Speller speller;
    ASSERT_TRUE(
        speller.OpenStandard(engine_test::WriteDictionary(dir, {{"word", 0}}, "WORD.VTD").c_str()));
    speller.SetOptions(VS_OPT_IGNORE_SINGLE);

    for (int b = 0; b < kBytes; ++b) {
        SCOPED_TRACE(b);
        const int cls = Windows1252CharClass(b);
        const bool letter = cls == kCharLetter;
        const char c = static_cast<char>(b);
        if (b != 0) {  // the editor holds no NUL
            SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Byte(b).c_str()));
            EXPECT_EQ(IsNextCharInEditControlAlpha(editor, 0) != 0, letter) << "the scan";
        }
        unsigned char byte = static_cast<unsigned char>(b);
        const WordBreakText text{BufferByteAt, &byte, 1, kCodePageWindows1252};
        unsigned long length = 0;
        const bool apostrophe = b == '\'' || b == 0x92;
        EXPECT_EQ(WordBreakCharAt(&text, 0, &length), apostrophe ? kCharApostrophe : cls)
            << "the word-break rule";

        EXPECT_EQ(vspell::IsLetter(c), letter) << "the engine's case";
        EXPECT_EQ(vspell::IsUpper(c), IsWindows1252Capital(b) != 0);
        EXPECT_EQ(vspell::ToLower(c), static_cast<char>(Windows1252Lower(b)));
        EXPECT_EQ(vspell::ToUpper(c), static_cast<char>(Windows1252Upper(b)));
        EXPECT_EQ(vspell::ApplyCase("AB", Byte(b)), Byte(Windows1252Upper(b)));
        EXPECT_EQ(vspell::ShapeOf(Byte(b)) == vspell::Shape::Capitalized, vspell::IsUpper(c));
        if (b != 0) {
            EXPECT_EQ(speller.IsCorrect(Byte(b)), letter) << "the one-letter option";
        }

        EXPECT_EQ(vspell::vtd::FoldLetter(c), static_cast<char>(Windows1252Lower(b)))
            << "the dictionary format";
        EXPECT_EQ(vspell::vtd::BaseLetter(c), static_cast<char>(Windows1252Base(b)));

        if (b != 0 && b != '\n' && b != '\r' && b != '#') {
            EXPECT_EQ(compiled.Find(Byte(b)).found, letter) << "the dictionary compiler";
        }
    }
}

}  // namespace
