// exports_test.cpp: the entry points that introduce the plug-in to the host: the interface
// version, the plug-in record, the Special-menu item, and the blocks handed to the host.
#include <gtest/gtest.h>
#include <tolven.h>

#include <cstring>

namespace {

TEST(Exports, VersionWritesExactlySixteenBits) {
    // The words on both sides are guards: a 32-bit write of 3 at the middle one would turn
    // words[2] into 0.
    short words[3] = {0x1111, 0x2222, 0x3333};
    EXPECT_EQ(ems_plugin_version(&words[1]), 0);
    EXPECT_EQ(words[0], 0x1111);
    EXPECT_EQ(words[1], 3);
    EXPECT_EQ(words[2], 0x3333);
}

TEST(Exports, InitFillsTheRecordAndKeepsTheHostsFields) {
    // Stores the module handle in ghInstance before init runs, in the order a host gets by loading
    // the DLL.
    DllEntryPoint(GetModuleHandleA(nullptr), DLL_PROCESS_ATTACH, nullptr);
    char configDir[] = "C:\\Mail\\Plugins";
    emsMailConfig config{};
    config.configDir = configDir;
    emsPluginInfo info{};
    // The starting values differ from anything init should write: size and numAttachers must
    // survive, while numTrans has to go from 7 to 0.
    info.size = 0x5EED;
    info.numTrans = 7;
    info.numAttachers = 42;
    void* globals = reinterpret_cast<void*>(0xABCD);
    EXPECT_EQ(ems_plugin_init(&globals, 3, &config, &info), 0);
    EXPECT_EQ(globals, reinterpret_cast<void*>(0xABCD));
    EXPECT_EQ(info.size, 0x5EED);
    EXPECT_EQ(info.numAttachers, 42);
    EXPECT_EQ(info.numTrans, 0);
    EXPECT_EQ(info.numSpecials, 1);
    EXPECT_EQ(info.id, 99);
    ASSERT_NE(info.desc, nullptr);
    EXPECT_STREQ(info.desc, "Velmora Spell Check, v1.0");
    ASSERT_NE(info.icon, nullptr);
    EXPECT_STREQ(gszIniFilePath, "C:\\MAIL\\TOLVEN32.INI");
    // The description and the icon now belong to the caller, which gives them back through
    // ems_free.
    EXPECT_EQ(ems_free(info.desc), 0);
    EXPECT_EQ(ems_free(info.icon), 0);
}

// With no text to derive from, only the closing backslash is left, and the settings path is built
// on it. Null globals and a version of 0 are accepted as well.
TEST(Exports, InitWithAnEmptyDirectory) {
    char configDir[] = "";
    emsMailConfig config{};
    config.configDir = configDir;
    emsPluginInfo info{};
    EXPECT_EQ(ems_plugin_init(nullptr, 0, &config, &info), 0);
    EXPECT_STREQ(gszPluginsDir, "\\");
    EXPECT_STREQ(gszIniFilePath, "\\TOLVEN32.INI");
    EXPECT_EQ(info.numSpecials, 1);
    ems_free(info.desc);
    ems_free(info.icon);
}

TEST(Exports, SpecialInfoOutOfRangeChangesNothing) {
    for (LONG id : {0, -1, 2, 1000}) {
        SCOPED_TRACE(id);
        // Compared by address below, so replacing the pointer would show even if the new text were
        // the same.
        char sentinel[] = "untouched";
        emsMenu menu{12, id, sentinel};
        EXPECT_EQ(ems_special_info(nullptr, &menu), 3);
        EXPECT_EQ(menu.desc, sentinel);
        EXPECT_EQ(menu.size, 12);
        EXPECT_EQ(menu.id, id);
    }
}

// Both records hold their blocks at the same time, so different addresses prove separate copies
// and freeing one cannot affect the other.
TEST(Exports, SpecialInfoHandsOverASeparateCopyEachTime) {
    emsMenu first{12, 1, nullptr};
    emsMenu second{12, 1, nullptr};
    EXPECT_EQ(ems_special_info(nullptr, &first), 0);
    EXPECT_EQ(ems_special_info(nullptr, &second), 0);
    ASSERT_NE(first.desc, nullptr);
    ASSERT_NE(second.desc, nullptr);
    EXPECT_NE(first.desc, second.desc);
    EXPECT_STREQ(first.desc, "Spell Check");
    EXPECT_STREQ(second.desc, "Spell Check");
    EXPECT_EQ(first.size, 12);
    EXPECT_EQ(first.id, 1);
    ems_free(first.desc);
    ems_free(second.desc);
}

// A null record is no request, at every entry point alike: nothing is read from it or written
// to it and nothing is allocated for it (the sanitizer build's leak check sees any block), and
// the result says what was not done where the host has a code for it.
TEST(Exports, ANullRecordIsNoRequestAtEveryEntryPoint) {
    EXPECT_EQ(ems_plugin_version(nullptr), 0);
    EXPECT_EQ(ems_special_info(nullptr, nullptr), 3);
    EXPECT_EQ(ems_special_hook(nullptr, nullptr), 1);

    char configDir[] = "C:\\Mail\\Plugins";
    emsMailConfig config{};
    config.configDir = configDir;
    EXPECT_EQ(ems_plugin_init(nullptr, 3, &config, nullptr), 0);
    EXPECT_STREQ(gszIniFilePath, "C:\\MAIL\\TOLVEN32.INI");

    emsPluginInfo info{};
    EXPECT_EQ(ems_plugin_init(nullptr, 3, nullptr, &info), 0);
    EXPECT_STREQ(gszIniFilePath, "\\TOLVEN32.INI");  // as for an empty directory
    EXPECT_EQ(info.numSpecials, 1);
    EXPECT_NE(info.desc, nullptr);
    ems_free(info.desc);
    ems_free(info.icon);
    EXPECT_EQ(ems_plugin_init(nullptr, 3, nullptr, nullptr), 0);
}

TEST(Exports, FreeAndFinishAlwaysSucceed) {
    EXPECT_EQ(ems_free(nullptr), 0);
    EXPECT_EQ(ems_plugin_finish(nullptr), 0);
    // The address 1 cannot be read, so this passes only if the argument is not dereferenced.
    EXPECT_EQ(ems_plugin_finish(reinterpret_cast<void*>(1)), 0);
}

TEST(Exports, EntryFunctionKeepsTheHandleForEveryReason) {
    // ghInstance is shared by the whole process, so the real handle is put back at the end for
    // later tests.
    HINSTANCE saved = ghInstance;
    for (DWORD reason :
         {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH}) {
        // A different handle for each reason, such as 0x1001 for process attach (1) and 0x1000 for
        // process detach (0), so a call that stored nothing would leave the previous one and fail.
        HINSTANCE handle = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x1000 + reason));
        EXPECT_EQ(DllEntryPoint(handle, reason, nullptr), TRUE);
        EXPECT_EQ(ghInstance, handle);
    }
    ghInstance = saved;
}

}  // namespace
