// plugin_fixture.h: TOLVEN32.dll loaded from the test program's own directory the way the mail
// client loads it, its entry points looked up by name, and a fresh configuration directory in
// the prefix for each test ("...\Eudora\Plugins\", so that the settings file goes to
// "...\EUDORA\").
#pragma once

#include <windows.h>
#include <ems-win.h>
#include <gtest/gtest.h>

#include <string>

namespace wine_test {

// The directory of this program, ending in a backslash.
std::string ProgramDir();

// The text of a file, or "<absent>".
std::string FileText(const std::string& path);

class PluginTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs ems_plugin_init with configDir (the plug-in folder of the test's host directory).
    void Init();
    // The settings file that Init's directory gives.
    std::string IniPath() const { return hostDir + "TOLVEN32.INI"; }
    std::string IniValue(const char* key) const;

    HMODULE module = nullptr;
    std::string hostDir;    // ...\Eudora\ with a name of its own per test
    std::string configDir;  // hostDir + "Plugins\"
    decltype(&ems_plugin_init) init = nullptr;
    decltype(&ems_plugin_config) config = nullptr;
    decltype(&ems_special_hook) specialHook = nullptr;
    decltype(&ems_free) freeBlock = nullptr;
};

}  // namespace wine_test
