// plugin_fixture.cpp: loading the plug-in and making each test's host directory.
#include "plugin_fixture.h"

#include <module_export.h>

#include <fstream>
#include <sstream>

namespace wine_test {

// Keeps everything up to and including the last separator, so a caller can append a file name
// directly: "Z:\t\a.exe" gives "Z:\t\". With no separator find_last_of gives npos, npos + 1 wraps
// to 0 and the result is empty.
std::string ProgramDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

// Binary mode keeps "\r\n" as stored. An empty file gives "", which a test can tell from
// "<absent>".
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<absent>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PluginTest::SetUp() {
    module = LoadLibraryA((ProgramDir() + "TOLVEN32.dll").c_str());
    ASSERT_NE(module, nullptr) << "LoadLibraryA failed, error " << GetLastError();
    using tolven_host::ModuleExport;
    init = ModuleExport<decltype(&ems_plugin_init)>(module, "ems_plugin_init");
    config = ModuleExport<decltype(&ems_plugin_config)>(module, "ems_plugin_config");
    specialHook = ModuleExport<decltype(&ems_special_hook)>(module, "ems_special_hook");
    freeBlock = ModuleExport<decltype(&ems_free)>(module, "ems_free");
    ASSERT_TRUE(init && config && specialHook && freeBlock);

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string base = std::string(temp) + "tolven-" + std::to_string(GetCurrentProcessId()) + "-" +
                       info->name() + "\\";
    // A parameterised test's name holds a slash ("Case/0"), which would read as one more directory
    // level.
    for (char& ch : base)
        if (ch == '/') ch = '_';
    hostDir = base + "Eudora\\";
    configDir = hostDir + "Plugins\\";
    // Parents come first, because CreateDirectoryA makes only the last level of a path.
    for (const std::string& dir : {base, hostDir, configDir})
        CreateDirectoryA(dir.c_str(), nullptr);
}

void PluginTest::TearDown() {
    // GoogleTest runs TearDown even after a failed assertion in SetUp, when module may still be
    // null.
    if (module != nullptr) FreeLibrary(module);
}

void PluginTest::Init() {
    // The copy gives the config record a writable buffer, whose lifetime covers the call.
    std::string dir = configDir;
    emsMailConfig mailConfig{};
    mailConfig.size = sizeof(mailConfig);
    mailConfig.configDir = dir.data();
    emsPluginInfo info{};
    void* globals = nullptr;
    ASSERT_EQ(init(&globals, 3, &mailConfig, &info), 0);
    freeBlock(info.desc);
    freeBlock(info.icon);
}

std::string PluginTest::IniValue(const char* key) const {
    char value[300] = {};
    // A missing key gives "<absent>", a key with no value "".
    GetPrivateProfileStringA("Config", key, "<absent>", value, sizeof(value), IniPath().c_str());
    return value;
}

}  // namespace wine_test
