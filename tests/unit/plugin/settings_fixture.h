// settings_fixture.h: a temporary drive C: holding the host's directories, the plug-in's
// directories derived from C:\Mail\Plugins, the scripted engine reset, and a scripted presenter.
#pragma once

#include <gtest/gtest.h>
#include <tolven.h>
#include <ui/scripted_presenter.h>
#include <winapi/paths.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "mail_drive.h"
#include "scripted_engine.h"

namespace tolven_test {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetPluginDirectories("C:\\Mail\\Plugins");
        scripted::Reset();
        installed.emplace(presenter);
    }
    void TearDown() override { installed.reset(); }

    fs::path IniPath() const { return root / "MAIL" / "TOLVEN32.INI"; }
    // The settings file as the profile services find it (the directory is "Mail" on disk).
    fs::path IniOnDisk() const { return root / "Mail" / "TOLVEN32.INI"; }

    void WriteIni(const std::string& contents) const {
        std::ofstream(IniOnDisk(), std::ios::binary) << contents;
    }
    std::optional<std::string> ReadFile(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // A key of section "Config" of the settings file, or nullopt when absent.
    std::optional<std::string> Stored(const char* key) const {
        char value[1024];
        DWORD n =
            GetPrivateProfileStringA("Config", key, "\x01", value, sizeof value, gszIniFilePath);
        if (n == 1 && value[0] == '\x01') return std::nullopt;
        return std::string(value, n);
    }

    MailDrive drive;
    fs::path root = drive.root;
    ui::ScriptedPresenter presenter;
    std::optional<ui::ScopedPresenter> installed;
};

}  // namespace tolven_test
