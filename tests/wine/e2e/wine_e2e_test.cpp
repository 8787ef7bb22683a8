// wine_e2e_test.cpp: the Wine half of the end-to-end check. tolvhost's compose window, with the
// real TOLVEN32.dll, VSPELL32.dll and AMERICAN.VTD copied into a plug-in folder of the prefix,
// opens the scenario's message from a file into a real RICHEDIT, runs "Spell Check" from its
// Special menu with the engine's dialog answered through the WH_CBT hook, and saves; and so does
// tolvhost.exe itself with --check-and-save, its thread hooked with e2e_hook.dll. The file, the
// settings file and the custom dictionary must be exactly what the native half gets.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../scenarios/e2e_scenario.h"
#include "answer_scripts.h"
#include "cbt_driver.h"
#include "compose_window.h"
#include "gtest/gtest.h"
#include "host_modes.h"
#include "menu_bar.h"

namespace {

namespace fs = std::filesystem;
using wine_test::CbtDriver;
using wine_test::DialogStep;

constexpr const char* kModules[] = {"TOLVEN32.dll", "VSPELL32.dll", "AMERICAN.VTD"};

fs::path ProgramDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

using e2e::FileBytes;

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A mail client's folders in the prefix's temporary directory: <root>\Mail\Plugins holding the
// plug-in, the engine and the dictionary, as the install text says.
class HostFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        root =
            fs::temp_directory_path() / ("tolvhost-e2e-" + std::to_string(GetCurrentProcessId()) +
                                         "-" + std::to_string(++serial));
        fs::remove_all(root);
        fs::create_directories(plugins());
        for (const char* module : kModules)
            fs::copy_file(ProgramDir() / module, plugins() / module);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path mail() const { return root / "Mail"; }
    fs::path plugins() const { return root / "Mail" / "Plugins"; }
    fs::path letter() const { return root / "letter.txt"; }

    fs::path root;
};

// What one opening of the engine's dialog showed: its caption and the word.
struct Seen {
    std::string caption;
    std::string word;
    bool operator==(const Seen&) const = default;
};

std::string WindowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// tolvhost.exe run as a process, its thread hooked before it starts with e2e_hook.dll (which
// answers the engine's dialogs by `answers`); gives its exit code, or -1 when it had to be
// stopped, and what the answered dialogs showed.
int RunTolvhost(const std::string& arguments, const std::vector<e2e::FileAnswer>& answers = {},
                std::vector<Seen>* seen = nullptr) {
    const std::string stem = "tolvhost-e2e-" + std::to_string(GetCurrentProcessId());
    const fs::path answersFile = fs::temp_directory_path() / (stem + "-answers.txt");
    const fs::path seenFile = fs::temp_directory_path() / (stem + "-seen.txt");
    e2e::WriteAnswers(answersFile.string(), answers);
    fs::remove(seenFile);
    SetEnvironmentVariableA(e2e::kAnswersVariable, answersFile.string().c_str());
    SetEnvironmentVariableA(e2e::kSeenVariable, seenFile.string().c_str());

    HMODULE hookModule = LoadLibraryA((ProgramDir() / "e2e_hook.dll").string().c_str());
    auto hookProc = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void (*)()>(GetProcAddress(hookModule, "AnswerHook")));
    std::string command = "\"" + (ProgramDir() / "tolvhost.exe").string() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (hookProc == nullptr ||
        !CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &process)) {
        ADD_FAILURE() << "e2e_hook.dll or tolvhost.exe, error " << GetLastError();
        return -2;
    }
    HHOOK hook = SetWindowsHookExA(WH_CBT, hookProc, hookModule, process.dwThreadId);
    EXPECT_NE(hook, nullptr) << "the hook on tolvhost's thread, error " << GetLastError();
    ResumeThread(process.hThread);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, static_cast<UINT>(-1));
    if (hook != nullptr) UnhookWindowsHookEx(hook);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    FreeLibrary(hookModule);

    if (seen != nullptr) {
        std::istringstream lines(FileBytes(seenFile));
        for (std::string line; std::getline(lines, line);) {
            size_t tab = line.find('\t');
            seen->push_back(
                {line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
        }
    }
    fs::remove(answersFile);
    fs::remove(seenFile);
    return static_cast<int>(code);
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

enum class Runner {
    kComposeWindow,  // in this program: tolvhost's compose window, the commands from its menu
    kProgram,        // tolvhost.exe --check-and-save
};

struct ScenarioCase {
    const char* name;
    Runner runner;
    bool crlf;
};

class TolvhostEndToEnd : public HostFolders, public ::testing::WithParamInterface<ScenarioCase> {
  protected:
    // Spell Check from the Special menu, then File > Save, with the hook answering the dialogs.
    std::vector<Seen> RunInComposeWindow() {
        tolvhost::ComposeWindow compose(plugins().string(), false);
        EXPECT_TRUE(compose.PluginLoaded()) << compose.PluginError();
        std::string error;
        EXPECT_TRUE(compose.Open(letter().string(), error)) << error;
        ShowWindow(compose.Window(), SW_SHOW);
        char className[64] = {};
        GetClassNameA(compose.Editor(), className, sizeof className);
        EXPECT_STREQ(className, "RICHEDIT");
        HMENU special = GetSubMenu(GetMenu(compose.Window()), 1);
        char itemText[64] = {};
        GetMenuStringA(special, tolvhost::kCmdSpecialFirst, itemText, sizeof itemText,
                       MF_BYCOMMAND);
        EXPECT_STREQ(itemText, "Spell Check");

        std::vector<Seen> seen;
        auto record = [&seen](HWND dialog) {
            seen.push_back({WindowText(dialog), WindowText(GetDlgItem(dialog, kWordTextID))});
        };
        {
            CbtDriver driver(e2e::AnswerScripts(e2e::ScenarioAnswers(), record));
            EXPECT_TRUE(driver.Installed());
            SendMessageA(compose.Window(), WM_COMMAND, tolvhost::kCmdSpecialFirst, 0);
            EXPECT_EQ(driver.Seen().size(), std::size(e2e::kAnswers)) << "dialogs opened";
        }
        // The control holds Windows line ends; the file gets its own back.
        EXPECT_EQ(compose.EditorText(), e2e::WithCrLf(e2e::kCorrected));
        SendMessageA(compose.Window(), WM_COMMAND, tolvhost::kCmdSave, 0);
        return seen;
    }
};

TEST_P(TolvhostEndToEnd, SpellCheckGivesTheNativeResults) {
    const bool crlf = GetParam().crlf;
    auto lineEnds = [crlf](std::string_view text) {
        return crlf ? e2e::WithCrLf(text) : std::string(text);
    };
    WriteBytes(letter(), lineEnds(e2e::kMessage));

    std::vector<Seen> seen;
    if (GetParam().runner == Runner::kComposeWindow) {
        seen = RunInComposeWindow();
    } else {
        EXPECT_EQ(
            RunTolvhost(Quoted(letter()) + " --plugins " + Quoted(plugins()) + " --check-and-save",
                        e2e::ScenarioAnswers(), &seen),
            tolvhost::kExitChecked);
    }
    std::vector<Seen> expected;
    for (const e2e::Answer& answer : e2e::kAnswers)
        expected.push_back({std::string(e2e::kDialogCaption), answer.word});
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(FileBytes(letter()), lineEnds(e2e::kCorrected));
    EXPECT_EQ(FileBytes(mail() / "TOLVEN32.INI"), e2e::kSettingsFile);
    EXPECT_EQ(FileBytes(mail() / "custom.vtc"), e2e::kCustomDictionary);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TolvhostEndToEnd,
    ::testing::Values(ScenarioCase{"ComposeWindowLf", Runner::kComposeWindow, false},
                      ScenarioCase{"ComposeWindowCrLf", Runner::kComposeWindow, true},
                      ScenarioCase{"ProgramLf", Runner::kProgram, false},
                      ScenarioCase{"ProgramCrLf", Runner::kProgram, true}),
    [](const auto& info) { return std::string(info.param.name); });

// "Plug-in Settings..." opens the plug-in's Settings dialog over the compose window, showing
// the default paths of this plug-in folder; OK stores them.
TEST_F(HostFolders, PluginSettingsFromTheMenuOpensTheSettingsDialog) {
    tolvhost::ComposeWindow compose(plugins().string(), false);
    ASSERT_TRUE(compose.PluginLoaded()) << compose.PluginError();
    ShowWindow(compose.Window(), SW_SHOW);
    CbtDriver driver({{DialogStep::Read(102), DialogStep::Read(101), DialogStep::Click(IDOK)}});
    SendMessageA(compose.Window(), WM_COMMAND, tolvhost::kCmdSettings, 0);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0].caption, "Spell Check Settings");
    std::string upper = plugins().string();
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::string mailDir = upper.substr(0, upper.size() - std::string("PLUGINS").size());
    ASSERT_EQ(driver.Seen()[0].reads.size(), 2u);
    EXPECT_EQ(driver.Seen()[0].reads[0], upper + "\\AMERICAN.VTD");
    EXPECT_EQ(driver.Seen()[0].reads[1], mailDir + "custom.vtc");
    EXPECT_EQ(FileBytes(mail() / "TOLVEN32.INI"),
              "[Config]\r\nStandardDictPath=" + upper +
                  "\\AMERICAN.VTD\r\nCustomDictPath=" + mailDir + "custom.vtc\r\n");
}

// --check-and-save on messages that need no dialog: the check runs, writes the engine's
// settings, and saves the file byte for byte as it came, LF or CR LF.
TEST_F(HostFolders, CheckAndSaveKeepsACorrectMessageByteForByte) {
    const std::string kCases[] = {
        "Dear Sam,\n\nThe budget is ready.\n",
        "Dear Sam,\r\n\r\nThe budget is ready.\r\n",
        "No line end at all",
        "",
    };
    for (const std::string& text : kCases) {
        SCOPED_TRACE(e2e::WithCrLf(text).size() == text.size() ? "no LF" : text);
        WriteBytes(letter(), text);
        fs::remove(mail() / "TOLVEN32.INI");
        EXPECT_EQ(
            RunTolvhost(Quoted(letter()) + " --plugins " + Quoted(plugins()) + " --check-and-save"),
            tolvhost::kExitChecked);
        EXPECT_EQ(FileBytes(letter()), text);
        EXPECT_EQ(FileBytes(mail() / "TOLVEN32.INI"), e2e::kSettingsFile);
        EXPECT_EQ(FileBytes(mail() / "custom.vtc"), "");
    }
}

// What --check-and-save refuses, each with a message on standard error and exit code 2, the
// message file left alone.
TEST_F(HostFolders, CheckAndSaveRefusesBadInput) {
    const std::string kMessage = "Teh letter.\r\n";
    WriteBytes(letter(), kMessage);
    WriteBytes(root / "binary.txt", std::string("Teh\0letter", 10));
    const struct {
        const char* name;
        std::string arguments;
    } kCases[] = {
        {"no plug-in there", Quoted(letter()) + " --plugins " + Quoted(root) + " --check-and-save"},
        {"no such file",
         Quoted(root / "absent.txt") + " --plugins " + Quoted(plugins()) + " --check-and-save"},
        {"a NUL byte",
         Quoted(root / "binary.txt") + " --plugins " + Quoted(plugins()) + " --check-and-save"},
        {"no file", "--plugins " + Quoted(plugins()) + " --check-and-save"},
        {"no folder after --plugins", Quoted(letter()) + " --check-and-save --plugins"},
        {"an unknown option", Quoted(letter()) + " --check-and-save --fast"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunTolvhost(c.arguments), tolvhost::kExitFailure);
        EXPECT_EQ(FileBytes(letter()), kMessage);
    }
    EXPECT_EQ(FileBytes(mail() / "TOLVEN32.INI"), "<absent>") << "no check ran";
}

}  // namespace
