// host_harness_test.cpp: the plug-in (built against the scripted engine) in the mail client's
// place, loaded through LoadLibraryA and GetProcAddress only, as a host loads it: a whole host
// session (start-up, a check in a compose window, the configuration command, the finish), and
// every block the plug-in hands over given back through its ems_free, counted.
#include <ems-win.h>
#include <gtest/gtest.h>
#include <plugin_entries.h>
#include <ui/scripted_presenter.h>
#include <winapi/paths.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host_session.h"
#include "mail_drive.h"
#include "scripted_engine.h"

namespace {

namespace fs = std::filesystem;

const std::string kPlugin = std::string(TOLVEN_SCRIPTED_DIR) + "/TOLVEN32.dll";

class HarnessTest : public ::testing::Test {
  protected:
    void SetUp() override { scripted::Reset(); }
    tolven_test::MailDrive drive;
    fs::path root = drive.root;
};

TEST_F(HarnessTest, WholeSessionThroughTheLoadedLibrary) {
    std::optional<tolven::HostSession> session;
    ASSERT_NO_THROW(session.emplace("C:\\Mail\\Plugins"));
    EXPECT_EQ(session->description(), "Velmora Spell Check, v1.0");
    EXPECT_EQ(session->pluginId(), 99);
    EXPECT_EQ(session->itemName(), "Spell Check");
    EXPECT_NE(session->icon(), nullptr) << "icon 131 from the plug-in's own resources";

    // A compose window: a top-level window with a toolbar, a header field and the editor.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "HarnessCompose";
    RegisterClassA(&wc);
    HWND compose = CreateWindowExA(0, "HarnessCompose", "New Message", WS_OVERLAPPEDWINDOW, 0, 0,
                                   640, 480, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "HarnessCompose", "toolbar", WS_CHILD, 0, 0, 640, 20, compose, nullptr,
                    nullptr, nullptr);
    HWND body = CreateWindowExA(0, "HarnessCompose", "", WS_CHILD, 0, 20, 640, 460, compose,
                                nullptr, nullptr, nullptr);
    HWND editor = CreateWindowExA(0, "RICHEDIT", "Dear Sam, teh meeting is tomorow.", WS_CHILD, 0,
                                  0, 640, 460, body, nullptr, nullptr, nullptr);
    SetActiveWindow(compose);
    scripted::CurrentScript().answers = {{"teh", {0, "the"}}, {"tomorow", {0, "tomorrow"}}};

    EXPECT_EQ(session->RunSpellCheck(), 0);
    char text[128] = {};
    GetWindowTextA(editor, text, sizeof text);
    EXPECT_STREQ(text, "Dear Sam, the meeting is tomorrow.");
    EXPECT_EQ(scripted::LiveInstances(), 0);
    EXPECT_TRUE(fs::exists(root / "Mail" / "TOLVEN32.INI")) << "the settings were written";
    EXPECT_TRUE(fs::exists(root / "Mail" / "custom.vtc"));

    ui::ScriptedPresenter presenter;
    presenter.OnDialog("Spell Check Settings").Press(IDOK);
    {
        ui::ScopedPresenter installed(presenter);
        session->Configure();
    }
    ASSERT_EQ(presenter.Dialogs().size(), 1u);
    EXPECT_EQ(presenter.Dialogs()[0].request.owner, compose);

    session.reset();  // ems_plugin_finish, then the library is unloaded
    SetActiveWindow(nullptr);
    DestroyWindow(compose);
}

// The plug-in's ems_free, and the blocks given back through it.
decltype(&ems_free) gPluginFree = nullptr;
std::set<void*> gFreed;  // a set: a block handed over twice would show as one
int gFrees = 0;

LONG WINAPI CountingFree(void* block) {
    gFreed.insert(block);
    ++gFrees;
    return gPluginFree(block);
}

TEST_F(HarnessTest, EveryBlockHandedOverIsNewAndGivenBack) {
    HMODULE module = LoadLibraryA(kPlugin.c_str());
    ASSERT_NE(module, nullptr);
    tolven_host::PluginEntries plugin;
    ASSERT_EQ(plugin.Load(module), nullptr);
    gPluginFree = plugin.free;
    plugin.free = CountingFree;
    gFreed.clear();
    gFrees = 0;

    char configDir[] = "C:\\Mail\\Plugins";
    HWND mainWindow = nullptr;
    emsMailConfig mailConfig = tolven_host::MakeMailConfig(configDir, &mainWindow);
    void* globals = nullptr;
    std::vector<tolven_host::Block> blocks;  // held to the end, so that no address comes again
    for (int i = 0; i < 3; ++i) {
        emsPluginInfo info{};
        info.size = static_cast<LONG>(sizeof info);
        EXPECT_EQ(plugin.init(&globals, tolven_host::kHostInterfaceVersion, &mailConfig, &info), 0);
        EXPECT_EQ(info.numSpecials, 1);
        blocks.push_back(plugin.Take(info.desc));
        blocks.push_back(plugin.Take(info.icon));
    }
    std::map<int, std::string> items;
    for (LONG id = 1;; ++id) {
        emsMenu menu = tolven_host::MakeMenu(id);
        if (plugin.specialInfo(globals, &menu) != 0) break;
        blocks.push_back(plugin.Take(menu.desc));
        items[id] = menu.desc;
    }
    EXPECT_EQ(items, (std::map<int, std::string>{{1, "Spell Check"}}));
    EXPECT_EQ(plugin.finish(globals), 0);
    blocks.clear();
    EXPECT_EQ(gFrees, 7) << "three descriptions, three icon blocks and one item text";
    EXPECT_EQ(gFreed.size(), 7u) << "every block is a new one";
    EXPECT_EQ(plugin.free(nullptr), 0);
    FreeLibrary(module);
}

LONG WINAPI SpeaksVersion2(short* version) {
    *version = 2;
    return 0;
}

TEST(PluginEntries, AnotherInterfaceVersionIsNamed) {
    tolven_host::PluginEntries plugin;
    plugin.version = SpeaksVersion2;
    EXPECT_EQ(plugin.CheckVersion("tolven"),
              "TOLVEN32.dll speaks plug-in interface version 2; tolven speaks 3");
}

// Every name the module definition file exports is an entry point of the loaded library, at
// the ordinals 1 to 9.
TEST(ModuleDefinition, ExportsMatchTheLibrary) {
    std::ifstream def(std::string(TOLVEN_SOURCE_DIR) + "/src/tolven32.def");
    ASSERT_TRUE(def);
    const std::regex line(R"(^\s+(\w+)\s+@(\d+)\s*$)");
    std::map<int, std::string> exports;
    for (std::string text; std::getline(def, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line)) exports[std::stoi(m[2])] = m[1];
    }
    EXPECT_EQ(exports, (std::map<int, std::string>{{1, "ems_plugin_version"},
                                                   {2, "ems_plugin_init"},
                                                   {3, "ems_special_info"},
                                                   {4, "ems_special_hook"},
                                                   {5, "ems_plugin_config"},
                                                   {6, "ems_plugin_finish"},
                                                   {7, "ems_free"},
                                                   {8, "AboutDlgProc"},
                                                   {9, "SettingsDlgProc"}}));
    HMODULE module = LoadLibraryA(kPlugin.c_str());
    ASSERT_NE(module, nullptr);
    for (const auto& [ordinal, name] : exports)
        EXPECT_NE(GetProcAddress(module, name.c_str()), nullptr) << ordinal << " " << name;
    FreeLibrary(module);
}

}  // namespace
