// templates_test.cpp: the compiled Settings and About templates, read back from the plug-in's
// compiled resource file, against the tables of every control's id, class, text, place and style;
// and the icon's one 32x32 image in 16 colours.
#include <gtest/gtest.h>
#include <tolven.h>

#include <fnmatch.h>
#include <resource.h>

#include "res_file.h"
#include "scenarios/dialog_tables.h"

namespace {

using tolven_tables::PluginDialogs;
using tolven_tables::TemplateReader;

// These tests look up entries in the compiled resource file and compare their contents with what
// the plug-in needs. Resource() finds an entry by type and id and hands back its bytes and size;
// the dialog test decodes those bytes and walks them beside the tables, while the icon test reads
// fixed offsets in the raw data. An entry that is not found comes back as a null pointer and size
// 0, so callers must check the pointer before reading.
std::pair<const void*, DWORD> Resource(int id, LPCSTR type) {
    // Static, so the file is parsed once and the returned pointers stay valid after the call.
    static const test_support::ResFile resources(TOLVEN32_RES_FILE);
    const winapi::ResourceEntry* entry = resources.Find(type, MAKEINTRESOURCEA(id));
    if (!entry) return {nullptr, 0};
    return {entry->data, entry->size};
}

TEST(Templates, MatchTheTablesControlByControl) {
    for (const auto& expected : PluginDialogs()) {
        SCOPED_TRACE(expected.caption);
        auto [bytes, size] = Resource(expected.resourceId, RT_DIALOG);
        ASSERT_NE(bytes, nullptr);
        auto dialog = TemplateReader(bytes, size).Read();
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->style, expected.style);
        EXPECT_EQ(dialog->exStyle, 0u);
        EXPECT_EQ(dialog->caption, expected.caption);
        EXPECT_EQ(dialog->x, 0);
        EXPECT_EQ(dialog->y, 0);
        EXPECT_EQ(dialog->cx, expected.cx);
        EXPECT_EQ(dialog->cy, expected.cy);
        EXPECT_FALSE(dialog->hasMenu);
        EXPECT_FALSE(dialog->hasClass);
        EXPECT_EQ(dialog->font, expected.font);
        EXPECT_EQ(dialog->pointSize, expected.pointSize);
        // Must stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(dialog->controls.size(), expected.controls.size());
        for (size_t i = 0; i < expected.controls.size(); ++i) {
            SCOPED_TRACE("control " + std::to_string(i + 1));
            const auto& want = expected.controls[i];
            const auto& got = dialog->controls[i];
            EXPECT_EQ(got.id, want.id);
            EXPECT_EQ(got.cls, want.cls);
            // The table's text is a shell pattern, not plain text; fnmatch returns 0 for a match.
            EXPECT_EQ(fnmatch(want.text.c_str(), got.text.c_str(), 0), 0) << got.text;
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.cx, want.cx);
            EXPECT_EQ(got.cy, want.cy);
            EXPECT_EQ(got.style, want.style) << std::hex << got.style;
            EXPECT_EQ(got.exStyle, 0u);
            EXPECT_EQ(got.style & WS_GROUP, 0u);
        }
    }
}

TEST(Templates, IconIsOne32By32ImageIn16Colours) {
    auto [group, groupSize] = Resource(kPluginIconID, RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(groupSize, 6u + 14u) << "a group of one image";
    const auto* g = static_cast<const unsigned char*>(group);
    EXPECT_EQ(g[4] | (g[5] << 8), 1) << "one image";
    EXPECT_EQ(g[6], 32);
    EXPECT_EQ(g[7], 32);
    EXPECT_EQ(g[12] | (g[13] << 8), 4) << "4 bits per pixel";
    // The image's id is the last field of the 14-byte group entry, at 6 + 12 = 18, low byte first.
    int imageId = g[18] | (g[19] << 8);
    auto [image, imageSize] = Resource(imageId, RT_ICON);
    ASSERT_NE(image, nullptr);
    const auto* bmp = static_cast<const unsigned char*>(image);
    EXPECT_EQ(bmp[0], 40) << "a BITMAPINFOHEADER";
    EXPECT_EQ(bmp[4], 32);
    EXPECT_EQ(bmp[8], 64) << "height counts the XOR and AND masks";
    EXPECT_EQ(bmp[14], 4) << "biBitCount";
    // Header 40, palette 16 * 4 = 64, pixels at two per byte 512, and a mask of 32 rows of 4
    // bytes, 128: 744 bytes in all.
    EXPECT_EQ(imageSize, 40u + 16 * 4 + 32 * 32 / 2 + 32 * 4);
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kPluginIconID)), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(132)), nullptr);
}

}  // namespace
