// host_harness_test.cpp: a stand-in for the mail client. It loads the plug-in (built against
// the scripted engine) through LoadLibraryA and GetProcAddress only, as the host does, runs
// start-up, a whole check in a compose window and the configuration command, and gives back
// every block it was handed through ems_free, counting them.
#include <ems-win.h>
#include <gtest/gtest.h>
#include <winapi/paths.h>
#include <winapi/scripted_presenter.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "scripted_engine.h"

namespace {

namespace fs = std::filesystem;

template <typename F>
F Entry(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The plug-in's entry points, looked up by name, and the blocks it handed over.
class Host {
public:
    explicit Host(const std::string& path) : module_(LoadLibraryA(path.c_str())) {
        if (!module_)
            return;
        version = Entry<decltype(version)>(module_, "ems_plugin_version");
        init = Entry<decltype(init)>(module_, "ems_plugin_init");
        specialInfo = Entry<decltype(specialInfo)>(module_, "ems_special_info");
        specialHook = Entry<decltype(specialHook)>(module_, "ems_special_hook");
        config = Entry<decltype(config)>(module_, "ems_plugin_config");
        finish = Entry<decltype(finish)>(module_, "ems_plugin_finish");
        free = Entry<decltype(free)>(module_, "ems_free");
    }
    ~Host() {
        FreeAll();
        if (module_)
            FreeLibrary(module_);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HMODULE module() const { return module_; }
    void Received(void* block) {
        if (block)
            received_.insert(block);
    }
    // Gives back every block once; returns how many.
    int FreeAll() {
        int n = 0;
        for (void* block : received_) {
            EXPECT_EQ(free(block), 0);
            ++n;
        }
        freed_ += n;
        received_.clear();
        return n;
    }
    int freed() const { return freed_; }

    LONG(WINAPI* version)(short*) = nullptr;
    LONG(WINAPI* init)(void**, short, emsMailConfigP, emsPluginInfoP) = nullptr;
    LONG(WINAPI* specialInfo)(void*, emsMenuP) = nullptr;
    LONG(WINAPI* specialHook)(void*, emsMenuP) = nullptr;
    LONG(WINAPI* config)(void*, emsMailConfigP) = nullptr;
    LONG(WINAPI* finish)(void*) = nullptr;
    LONG(WINAPI* free)(void*) = nullptr;

private:
    HMODULE module_;
    std::set<void*> received_;  // a set: a block handed over twice would show as one
    int freed_ = 0;
};

const std::string kPlugin = std::string(TOLVEN_SCRIPTED_DIR) + "/TOLVEN32.dll";

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolven-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "Eudora" / "Plugins");
        winapi::SetDriveRoot('C', root.string());
        scripted::Reset();
    }
    void TearDown() override {
        winapi::ResetDriveRoots();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(HarnessTest, WholeSessionThroughTheLoadedLibrary) {
    Host host(kPlugin);
    ASSERT_NE(host.module(), nullptr);
    ASSERT_TRUE(host.version && host.init && host.specialInfo && host.specialHook && host.config &&
                host.finish && host.free);

    short api = 0;
    EXPECT_EQ(host.version(&api), 0);
    EXPECT_EQ(api, 3);

    char configDir[] = "C:\\Eudora\\Plugins";
    emsMailConfig mailConfig{28, nullptr, configDir, {16, nullptr, nullptr, nullptr}};
    emsPluginInfo info{28, 5, 2, 0, nullptr, 0, nullptr};
    void* globals = nullptr;
    EXPECT_EQ(host.init(&globals, 3, &mailConfig, &info), 0);
    EXPECT_EQ(info.numSpecials, 1);
    EXPECT_EQ(info.id, 99);
    EXPECT_STREQ(info.desc, "Velmora Spell Check, v1.0");
    ASSERT_NE(info.icon, nullptr);
    EXPECT_NE(*info.icon, nullptr) << "icon 131 from the plug-in's own resources";
    host.Received(info.desc);
    host.Received(info.icon);

    std::map<int, std::string> items;
    for (LONG id = 1;; ++id) {
        emsMenu menu{12, id, nullptr};
        if (host.specialInfo(globals, &menu) != 0)
            break;
        items[id] = menu.desc;
        host.Received(menu.desc);
    }
    EXPECT_EQ(items, (std::map<int, std::string>{{1, "Spell Check"}}));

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

    emsMenu spell{12, 1, nullptr};
    EXPECT_EQ(host.specialHook(globals, &spell), 0);
    char text[128] = {};
    GetWindowTextA(editor, text, sizeof text);
    EXPECT_STREQ(text, "Dear Sam, the meeting is tomorrow.");
    EXPECT_EQ(scripted::LiveInstances(), 0);
    EXPECT_TRUE(fs::exists(root / "Eudora" / "TOLVEN32.INI")) << "the settings were written";
    EXPECT_TRUE(fs::exists(root / "Eudora" / "custom.vtc"));

    winapi::ScriptedPresenter presenter;
    presenter.OnDialog("Spell Check Settings").Press(IDOK);
    {
        winapi::ScopedPresenter installed(presenter);
        EXPECT_EQ(host.config(globals, &mailConfig), 0);
    }
    ASSERT_EQ(presenter.Dialogs().size(), 1u);
    EXPECT_EQ(presenter.Dialogs()[0].request.owner, compose);

    EXPECT_EQ(host.finish(globals), 0);
    EXPECT_EQ(host.FreeAll(), 3) << "description, icon block and one item text";
    EXPECT_EQ(host.free(nullptr), 0);
    SetActiveWindow(nullptr);
    DestroyWindow(compose);
}

TEST_F(HarnessTest, RepeatedStartUpHandsOverNewBlocks) {
    Host host(kPlugin);
    ASSERT_NE(host.module(), nullptr);
    char configDir[] = "C:\\Eudora\\Plugins";
    emsMailConfig mailConfig{28, nullptr, configDir, {}};
    for (int i = 0; i < 3; ++i) {
        emsPluginInfo info{};
        host.init(nullptr, 3, &mailConfig, &info);
        host.Received(info.desc);
        host.Received(info.icon);
    }
    EXPECT_EQ(host.FreeAll(), 6);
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
        if (std::regex_match(text, m, line))
            exports[std::stoi(m[2])] = m[1];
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
