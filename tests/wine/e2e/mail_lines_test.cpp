// mail_lines_test.cpp: the lines of tests/scenarios/mail_lines.h in Windows-1252, each opened
// from a file into tolvhost's compose window (a real RICHEDIT) and checked with "Spell Check" by
// the real TOLVEN32.dll, VSPELL32.dll and AMERICAN.VTD; every dialog the engine opens is
// answered with Ignore, and the words it showed must be the line's planted misspellings.
#include "../../scenarios/mail_lines.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../../engine/vspell_res.h"
#include "cbt_driver.h"
#include "compose_window.h"
#include "gtest/gtest.h"
#include "menu_bar.h"

namespace {

namespace fs = std::filesystem;

fs::path ProgramDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

std::string WordShown(HWND dialog) {
    char text[512] = {};
    GetWindowTextA(GetDlgItem(dialog, kWordTextID), text, sizeof text);
    return text;
}

TEST(TolvhostMailLines, SpellCheckShowsExactlyThePlantedMisspellings) {
    const fs::path root =
        fs::temp_directory_path() / ("tolvhost-mail-" + std::to_string(GetCurrentProcessId()));
    const fs::path plugins = root / "Mail" / "Plugins";
    fs::remove_all(root);
    fs::create_directories(plugins);
    for (const char* module : {"TOLVEN32.dll", "VSPELL32.dll", "AMERICAN.VTD"})
        fs::copy_file(ProgramDir() / module, plugins / module);
    {
        tolvhost::ComposeWindow compose(plugins.string(), false);
        ASSERT_TRUE(compose.PluginLoaded()) << compose.PluginError();
        ShowWindow(compose.Window(), SW_SHOW);
        for (const mail_scenarios::MailLine& line : mail_scenarios::kMailLines) {
            SCOPED_TRACE(line.name);
            const fs::path file = root / "line.txt";
            std::ofstream(file, std::ios::binary) << mail_scenarios::ToWindows1252(line.text);
            std::string error;
            ASSERT_TRUE(compose.Open(file.string(), error)) << error;

            std::vector<std::string> shown;
            std::vector<wine_test::DialogScript> scripts(
                line.flagged.size() + 2,
                {wine_test::DialogStep::Call([&shown](HWND d) { shown.push_back(WordShown(d)); }),
                 wine_test::DialogStep::Click(kIgnoreButtonID)});
            {
                wine_test::CbtDriver driver(std::move(scripts));
                ASSERT_TRUE(driver.Installed());
                SendMessageA(compose.Window(), WM_COMMAND, tolvhost::kCmdSpecialFirst, 0);
            }
            std::vector<std::string> expected;
            for (const std::string& word : line.flagged)
                expected.push_back(mail_scenarios::ToWindows1252(word));
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(compose.EditorText(), mail_scenarios::ToWindows1252(line.text));
        }
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
