// plugin_load_test.cpp: TOLVEN32.dll loaded the way the mail client loads it (LoadLibraryA and
// GetProcAddress, by name and by ordinal), then introduced: version, init, special info, and
// every block it hands over given back through ems_free. The records' layouts are checked at
// compile time by ems-win.h's static_asserts, which this file includes.
#include <windows.h>
#include <ems-win.h>
#include <gtest/gtest.h>
#include <plugin_entries.h>

#include <cstring>
#include <string>

namespace {

// The entry points of the .def, in ordinal order.
const char* const kEntryPoints[] = {
    "ems_plugin_version", "ems_plugin_init",   "ems_special_info",
    "ems_special_hook",   "ems_plugin_config", "ems_plugin_finish",
    "ems_free",           "AboutDlgProc",      "SettingsDlgProc",
};

// The directory of this program, where the build puts the plug-in beside it.
std::string ProgramDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    // The + 1 keeps the separator; with none found, npos + 1 wraps to 0 and the directory is
    // empty.
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

class PluginLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        module = LoadLibraryA((ProgramDir() + "TOLVEN32.dll").c_str());
        ASSERT_NE(module, nullptr) << "LoadLibraryA failed, error " << GetLastError();
        // Load reports success with null, so a non-null result is the failure here.
        ASSERT_EQ(plugin.Load(module), nullptr) << "an entry point is missing";
    }
    void TearDown() override {
        // TearDown also runs after SetUp has failed, so module can still be null.
        if (module != nullptr) FreeLibrary(module);
    }

    HMODULE module = nullptr;
    tolven_host::PluginEntries plugin;
};

TEST_F(PluginLoadTest, EveryEntryPointIsFoundByNameAndByItsOrdinal) {
    // Ordinals count from 1 and the table from 0: ordinal 9 is kEntryPoints[8], "SettingsDlgProc".
    for (int ordinal = 1; ordinal <= 9; ++ordinal) {
        const char* name = kEntryPoints[ordinal - 1];
        SCOPED_TRACE(name);
        FARPROC byName = GetProcAddress(module, name);
        FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
        // Without this check two failed lookups, both null, would pass as equal below.
        EXPECT_NE(byName, nullptr);
        EXPECT_EQ(byName, byOrdinal);
    }
    EXPECT_EQ(GetProcAddress(module, "_ems_plugin_version@4"), nullptr) << "no decorated names";
    // One past the table: a tenth export at this ordinal fails the test until the table and the
    // loop bound follow.
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(10)), nullptr);
}

TEST_F(PluginLoadTest, VersionWritesSixteenBitsOnly) {
    // The outer words are guards around the one passed in. A 32-bit write of 3 to words[1] would
    // also zero words[2], which must stay 0x3333.
    short words[3] = {0x1111, 0x2222, 0x3333};
    EXPECT_EQ(plugin.version(&words[1]), 0);
    EXPECT_EQ(words[0], 0x1111);
    EXPECT_EQ(words[1], 3);
    EXPECT_EQ(words[2], 0x3333);
}

TEST_F(PluginLoadTest, InitFillsThePluginInfoAndHandsOverBlocks) {
    char configDir[] = "C:\\users\\tester\\eudora\\";
    emsMailConfig config{};
    config.size = sizeof(config);
    config.configDir = configDir;
    emsPluginInfo info{};
    // The starting values are ones init would not plausibly write, so the checks can tell a field
    // left alone (size, numAttachers) from one that is set (numTrans goes from 7 to 0).
    info.size = 1234;
    info.numTrans = 7;
    info.numAttachers = 5;
    // A marker, not a real address: init must leave it as it is, and finish must accept it.
    void* globals = reinterpret_cast<void*>(0x5A5A);
    ASSERT_EQ(plugin.init(&globals, 3, &config, &info), 0);
    EXPECT_EQ(globals, reinterpret_cast<void*>(0x5A5A));
    EXPECT_EQ(info.size, 1234);
    EXPECT_EQ(info.numTrans, 0);
    EXPECT_EQ(info.numAttachers, 5);
    EXPECT_EQ(info.numSpecials, 1);
    EXPECT_EQ(info.id, 99);
    ASSERT_NE(info.desc, nullptr);
    EXPECT_STREQ(info.desc, "Velmora Spell Check, v1.0");
    ASSERT_NE(info.icon, nullptr);
    EXPECT_NE(*info.icon, nullptr) << "icon 131 loads from the plug-in's own module";
    ICONINFO iconInfo{};
    // GetIconInfo creates new bitmaps that the caller owns, hence the DeleteObject calls below. A
    // monochrome icon has no colour bitmap, so the width is then read from the mask.
    if (*info.icon != nullptr && GetIconInfo(*info.icon, &iconInfo)) {
        BITMAP bm{};
        GetObjectA(iconInfo.hbmColor ? iconInfo.hbmColor : iconInfo.hbmMask, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 32);
        if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
        DeleteObject(iconInfo.hbmMask);
    }
    // The description and the block holding the icon handle go back through the plug-in's own
    // ems_free, which must also take null and answer 0.
    EXPECT_EQ(plugin.free(info.desc), 0);
    EXPECT_EQ(plugin.free(info.icon), 0);
    EXPECT_EQ(plugin.free(nullptr), 0);
    EXPECT_EQ(plugin.finish(globals), 0);
}

TEST_F(PluginLoadTest, SpecialInfoNamesItemOneAndRefusesOthers) {
    emsMenu menu{};
    menu.size = 77;
    menu.id = 1;
    ASSERT_EQ(plugin.specialInfo(nullptr, &menu), 0);
    ASSERT_NE(menu.desc, nullptr);
    EXPECT_STREQ(menu.desc, "Spell Check");
    EXPECT_EQ(menu.size, 77);
    // The second call overwrites menu.desc, so the first pointer is kept to be freed. Both blocks
    // must be live when they are compared: had the first been freed already, the allocator could
    // hand out the same address again.
    char* first = menu.desc;
    ASSERT_EQ(plugin.specialInfo(nullptr, &menu), 0);
    EXPECT_NE(menu.desc, first) << "each call hands over a new copy";
    EXPECT_EQ(plugin.free(first), 0);
    EXPECT_EQ(plugin.free(menu.desc), 0);

    // The neighbours of the one valid id, 1, and a negative one.
    for (LONG id : {0L, -1L, 2L}) {
        SCOPED_TRACE(id);
        char untouched[] = "untouched";
        emsMenu other{12, id, untouched};
        EXPECT_EQ(plugin.specialInfo(nullptr, &other), 3);
        // Compares the pointer, not the text: a refused call must leave the record's desc field
        // alone.
        EXPECT_EQ(other.desc, untouched);
        EXPECT_EQ(other.id, id);
    }
}

TEST_F(PluginLoadTest, ModuleHoldsBothDialogsAndThe16ColourIcon) {
    // Type 5 is RT_DIALOG, and type 14 below is RT_GROUP_ICON.
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(5)), nullptr)
        << "dialog 1";
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(5)), nullptr)
        << "dialog 2";
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(131), MAKEINTRESOURCEA(14));
    ASSERT_NE(group, nullptr) << "icon group 131";
    // GRPICONDIR: reserved, type, count; then 14-byte entries of width, height, colours, ...,
    // planes, bit count.
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(bytes, nullptr);
    // The count is a little-endian word at offset 4. The first entry starts at offset 6, after the
    // 6-byte header, so its width, height and colours are bytes 6 to 8 and its bit count is bytes
    // 12 and 13.
    ASSERT_EQ(bytes[4] | bytes[5] << 8, 1) << "one image";
    EXPECT_EQ(bytes[6], 32);
    EXPECT_EQ(bytes[7], 32);
    EXPECT_EQ(bytes[8], 16) << "16 colours";
    EXPECT_EQ(bytes[12] | bytes[13] << 8, 4) << "4 bits per pixel";
}

TEST_F(PluginLoadTest, LoadingTwiceGivesTheSameModule) {
    HMODULE again = LoadLibraryA((ProgramDir() + "TOLVEN32.dll").c_str());
    EXPECT_EQ(again, module);
    // Windows counts loads of a module, so this drops only the second reference; the fixture's own
    // lasts until TearDown.
    FreeLibrary(again);
}

}  // namespace
