// res_format_test.cpp: the readers of the binary resource forms on bytes built by hand (names
// as ordinals and strings, alignment, truncation at every length) and on what windres wrote
// for the test program.
#include <gtest/gtest.h>
#include <winapi/res_format.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "res_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The resource file that windres wrote for the test program.
const test_support::ResFile& TestResources() {
    // Loaded on first use and kept until the program ends, so the entries that Find returns stay
    // valid through each test.
    static const test_support::ResFile resources(TOLVEN_WINAPI_TEST_RES);
    return resources;
}

// Little-endian writers for building resource bytes.
struct Writer {
    Bytes bytes;
    // Only the low 16 bits are kept, the low byte first: 0x1030 becomes 30 10.
    void Word(unsigned v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    }
    void Dword(unsigned v) {
        Word(v & 0xFFFF);
        Word(v >> 16);
    }
    void Text(const std::string& s) {
        // Each char is widened to 16 bits. Without the cast, a char above 0x7F would be extended
        // with its sign and written with a high byte of FF.
        for (char c : s) Word(static_cast<unsigned char>(c));
        Word(0);
    }
    // The word 0xFFFF stands where the first character of a string would be and says that a number
    // follows.
    void Ordinal(unsigned n) {
        Word(0xFFFF);
        Word(n);
    }
    // Pads relative to the start of these bytes. That suits a header built on its own, because
    // entries begin on multiples of four and have 8 bytes of sizes before the header.
    void Align() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
};

// One .res entry: a type and a name (an ordinal when `name` is empty), and its data.
void Entry(Writer& w, unsigned type, const std::string& name, unsigned ordinal,
           const std::string& data) {
    // The header is built apart because its size has to be written before it and depends on the
    // length of the name.
    Writer header;
    header.Ordinal(type);
    if (name.empty())
        header.Ordinal(ordinal);
    else
        header.Text(name);
    header.Align();
    header.Dword(0);      // DataVersion
    header.Word(0x1030);  // MemoryFlags
    header.Word(0x0409);  // LanguageId
    header.Dword(0);      // Version
    header.Dword(0);      // Characteristics
    // The data size leaves out the padding that Align adds after the data; a reader has to round
    // it up to find the next entry.
    w.Dword(static_cast<unsigned>(data.size()));
    // The header size counts the two size fields as well, hence the 8.
    w.Dword(static_cast<unsigned>(header.bytes.size() + 8));
    w.bytes.insert(w.bytes.end(), header.bytes.begin(), header.bytes.end());
    w.bytes.insert(w.bytes.end(), data.begin(), data.end());
    w.Align();
}

Bytes SampleRes() {
    Writer w;
    Entry(w, 0, "", 0, "");  // the empty entry that opens every .res
    Entry(w, 10, "", 7, "abc");
    Entry(w, 5, "Settings", 0, "12345");
    // The length is given because the data begins with a zero, at which a plain literal would end.
    Entry(w, 14, "", 131, std::string("\0\0\1\0", 4));
    return w.bytes;
}

TEST(ResFile, ReadsOrdinalAndStringNamesWithTheirData) {
    Bytes res = SampleRes();
    auto entries = winapi::ParseResFile(res.data(), res.size());
    // Four entries were written and three come back, since the empty one at the start is not
    // reported.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].type.Matches(MAKEINTRESOURCEA(10)));
    EXPECT_TRUE(entries[0].name.Matches(MAKEINTRESOURCEA(7)));
    EXPECT_TRUE(entries[0].name.Matches("#7"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[0].data), entries[0].size), "abc");
    EXPECT_EQ(entries[0].language, 0x0409);
    EXPECT_TRUE(entries[1].name.Matches("SETTINGS"));
    EXPECT_TRUE(entries[1].name.Matches("settings"));
    EXPECT_FALSE(entries[1].name.Matches("Setting"));
    // The second entry has the type 5 but a string as its name, and a string name matches no
    // number.
    EXPECT_FALSE(entries[1].name.Matches(MAKEINTRESOURCEA(5)));
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_EQ(entries[2].size, 4u);
}

TEST(ResFile, NameMatchingRulesForNumbersInText) {
    winapi::ResourceId ordinal;
    ordinal.ordinal = 12;
    // A number in text may have leading zeros but nothing after its digits, and without the # it
    // is a name. 65548 is 65536 + 12, so cutting it to 16 bits would wrongly match 12.
    const struct {
        const char* name;
        bool matches;
    } cases[] = {{"#12", true},   {"#012", true}, {"#", false},
                 {"#12x", false}, {"12", false},  {"#65548", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ordinal.Matches(c.name), c.matches);
    }
    EXPECT_FALSE(ordinal.Matches(nullptr));
}

TEST(ResFile, FindsWhatWindresWroteByNumberTextNumberAndName) {
    struct Case {
        LPCSTR name;
        LPCSTR type;
        std::string data;  // the first bytes
    };
    const Case cases[] = {
        {MAKEINTRESOURCEA(42), MAKEINTRESOURCEA(10), "raw bytes"},  // RT_RCDATA
        {"#42", "#10", "raw bytes"},
        {"GREETING", "TEXTDATA", "hello"},
        {"greeting", "textdata", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Find takes the type first, while the rows above list the name first.
        const winapi::ResourceEntry* found = TestResources().Find(c.type, c.name);
        ASSERT_NE(found, nullptr);
        // Only as many bytes as the row lists are compared, because the resource may hold more
        // after them.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(found->data), found->size)
                      .substr(0, c.data.size()),
                  c.data);
    }
    EXPECT_EQ(TestResources().Find(RT_MENU, MAKEINTRESOURCEA(100)), nullptr);
    EXPECT_EQ(TestResources().Find(RT_DIALOG, "NOSUCH"), nullptr);
}

TEST(ResFile, TruncatedBytesKeepTheEntriesBeforeTheCut) {
    Bytes res = SampleRes();
    size_t previous = 0;
    // The loop includes both 0 bytes and the whole file, so the last count must be all three
    // entries.
    for (size_t n = 0; n <= res.size(); ++n) {
        SCOPED_TRACE(n);
        auto entries = winapi::ParseResFile(res.data(), n);
        EXPECT_GE(entries.size(), previous);  // never more lost by reading further
        previous = entries.size();
        // An entry's data points into the buffer that was parsed, so it must end within the n
        // bytes given and not just within the larger buffer behind them.
        for (const auto& e : entries) EXPECT_LE(e.data + e.size, res.data() + n);
    }
    EXPECT_EQ(previous, 3u);
}

TEST(ResFile, ALengthThatPointsPastTheEndEndsTheList) {
    Bytes res = SampleRes();
    Bytes broken = res;
    // The opening entry takes 32 bytes: 8 for the sizes, 8 for two ordinals and 16 for the fixed
    // fields. Byte 32 is thus the low byte of the next data size, which changes from 3 to 65535.
    // Reading stops there, and the good entries behind it are not searched for.
    broken[32] = 0xFF;  // the second entry's data size
    broken[33] = 0xFF;
    EXPECT_TRUE(winapi::ParseResFile(broken.data(), broken.size()).empty());
}

// Builds a dialog with two controls that take different branches of the reader: the first has a
// class given by number, no text and no creation data, the second a class by name, a text and two
// bytes of data.
Bytes ClassicTemplate() {
    Writer w;
    // DS_SETFONT announces the point size and typeface after the caption; without it a reader must
    // not look for them.
    w.Dword(WS_POPUP | WS_CAPTION | DS_SETFONT);
    w.Dword(0);
    w.Word(2);  // controls
    w.Word(0), w.Word(0), w.Word(100), w.Word(50);
    w.Word(0);  // no menu
    w.Word(0);  // the standard class
    w.Text("Hello");
    w.Word(8);
    w.Text("MS Sans Serif");
    // Each control starts on a multiple of four, so padding is needed after the texts, whose
    // length varies.
    w.Align();
    w.Dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP), w.Dword(0);
    w.Word(1), w.Word(2), w.Word(30), w.Word(12);
    w.Word(0xFFFF);  // the id -1
    w.Ordinal(0x81);
    w.Word(0);  // empty text
    w.Word(0);  // no creation data
    w.Align();
    w.Dword(WS_CHILD | BS_DEFPUSHBUTTON), w.Dword(WS_EX_CLIENTEDGE);
    w.Word(5), w.Word(20), w.Word(40), w.Word(14);
    w.Word(IDOK);
    w.Text("MyClass");
    w.Text("&Go");
    w.Word(2);  // two bytes of creation data
    w.Word(0xBEEF);
    return w.bytes;
}

TEST(DialogTemplate, ReadsAClassicTemplate) {
    Bytes t = ClassicTemplate();
    auto parsed = winapi::ParseDialogTemplate(t.data(), t.size());
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->extended);
    EXPECT_EQ(parsed->caption, "Hello");
    EXPECT_EQ(parsed->pointSize, 8);
    EXPECT_EQ(parsed->typeface, "MS Sans Serif");
    EXPECT_EQ(parsed->cx, 100);
    ASSERT_EQ(parsed->items.size(), 2u);
    EXPECT_EQ(parsed->items[0].ClassName(), "Edit");
    // The id is a 16-bit field here, so -1 is read as 65535 and is not extended to 32 bits.
    EXPECT_EQ(parsed->items[0].id, 0xFFFFu);
    EXPECT_EQ(parsed->items[0].title.name, "");
    EXPECT_EQ(parsed->items[0].creationData, nullptr);
    EXPECT_EQ(parsed->items[1].ClassName(), "MyClass");
    EXPECT_EQ(parsed->items[1].title.name, "&Go");
    EXPECT_EQ(parsed->items[1].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(parsed->items[1].creationDataSize, 2);
    ASSERT_NE(parsed->items[1].creationData, nullptr);
    // The pointer starts at the word with the size, not behind it: the bytes are 02 00 EF BE, and
    // index 2 is the first byte of the data.
    EXPECT_EQ(parsed->items[1].creationData[2], 0xEF);
}

TEST(DialogTemplate, ATemplateCutAnywhereIsRefused) {
    Bytes t = ClassicTemplate();
    // The whole length is left out, as that one is valid. The template ends with creation data, so
    // even a cut of one byte takes something the last control has announced.
    for (size_t n = 0; n < t.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(winapi::ParseDialogTemplate(t.data(), n));
    }
}

TEST(DialogTemplate, ReadsWhatWindresWroteForBothForms) {
    struct Case {
        int id;
        bool extended;
        const char* caption;
        size_t controls;
        const char* typeface;
    };
    // The nested dialog has an empty typeface, which covers a template that names no font.
    const Case cases[] = {{winapi_test::kTestDialog, false, "Test Dialog", 11, "MS Sans Serif"},
                          {winapi_test::kExtendedDialog, true, "Extended", 2, "Segoe UI"},
                          {winapi_test::kNestedDialog, false, "Nested", 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const winapi::ResourceEntry* found =
            TestResources().Find(RT_DIALOG, MAKEINTRESOURCEA(c.id));
        ASSERT_NE(found, nullptr);
        auto parsed = winapi::ParseDialogTemplate(found->data, found->size);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->extended, c.extended);
        EXPECT_EQ(parsed->caption, c.caption);
        EXPECT_EQ(parsed->items.size(), c.controls);
        EXPECT_EQ(parsed->typeface, c.typeface);
    }
}

TEST(DialogTemplate, AnExtendedTemplateKeepsWeightItalicAndLongIds) {
    const winapi::ResourceEntry* found =
        TestResources().Find(RT_DIALOG, MAKEINTRESOURCEA(winapi_test::kExtendedDialog));
    ASSERT_NE(found, nullptr);
    auto parsed = winapi::ParseDialogTemplate(found->data, found->size);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->pointSize, 9);
    // Weight and italic are fields of the extended form only.
    EXPECT_EQ(parsed->weight, 700);
    EXPECT_EQ(parsed->italic, 1);
    EXPECT_EQ(parsed->exStyle, static_cast<DWORD>(WS_EX_CONTEXTHELP));
    EXPECT_EQ(parsed->x, 10);
    EXPECT_EQ(parsed->y, 20);
    EXPECT_EQ(parsed->items[0].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    // 70000 is above 65535, so it comes through whole only if the id is read as 32 bits; cut to 16
    // bits it would be 4464.
    EXPECT_EQ(parsed->items[1].id, 70000u);
}

TEST(GroupIcon, ReadsTheDirectoryAndRefusesOtherBytes) {
    const winapi::ResourceEntry* found = TestResources().Find(RT_GROUP_ICON, MAKEINTRESOURCEA(1));
    ASSERT_NE(found, nullptr);
    auto images = winapi::ParseGroupIcon(found->data, found->size);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ((*images)[0].width, 32);
    EXPECT_EQ((*images)[0].height, 32);
    EXPECT_EQ((*images)[0].bitCount, 4);
    // The directory holds no pixels, only the id of a separate RT_ICON resource, which must be in
    // the same file.
    EXPECT_NE(TestResources().Find(RT_ICON, MAKEINTRESOURCEA((*images)[0].iconId)), nullptr);

    const unsigned char notIcon[] = {0, 0, 2, 0, 0, 0};  // a cursor directory
    EXPECT_FALSE(winapi::ParseGroupIcon(notIcon, sizeof notIcon));
    // The header announces one image, but only 2 of the 14 bytes of its entry follow.
    const unsigned char cut[] = {0, 0, 1, 0, 1, 0, 32, 32};
    EXPECT_FALSE(winapi::ParseGroupIcon(cut, sizeof cut));
}

}  // namespace
