// wine_scan_bench.cpp: the time of tolvhost's "Spell Check" on long messages under Wine, with the
// real TOLVEN32.dll, VSPELL32.dll and AMERICAN.VTD in a plug-in folder of the prefix and the
// compose window maximised. A WH_CBT hook answers each misspelled-word dialog with Ignore the
// moment it becomes active. It times messages of 10 to 100 KB without a misspelling and one of
// 50 KB with 21, prints the cost per KB, and marks each goal "goal met" or "goal missed".
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compose_window.h"
#include "vspell_res.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModules[] = {"TOLVEN32.dll", "VSPELL32.dll", "AMERICAN.VTD"};
constexpr int kRuns = 3;  // the fastest of these counts

// Lines of a letter that the dictionary takes whole, about 70 characters each.
constexpr const char* kLines[] = {
    "Thank you for your message about the meeting on Tuesday afternoon.",
    "I have read the report and I think the figures are right this time.",
    "We should talk about the budget for next year before the end of May.",
    "Please send me the names of the people who will come to the office.",
    "The new plan looks good, but there are a few questions I would ask.",
    "Could you tell me when the train leaves and where we should meet?",
    "My sister will be in town for a week, so I may be a little late.",
};

// Misspelled words, one of which takes the place of a line's first word now and then.
constexpr const char* kMisspellings[] = {"recieve",  "teh",      "mesage", "wierd",
                                         "tommorow", "seperate", "untill"};

std::string Letter(size_t bytes, int misspellings) {
    std::string text;
    size_t lineCount = 0;
    while (text.size() < bytes) {
        text += kLines[lineCount % std::size(kLines)];
        text += "\r\n";
        ++lineCount;
    }
    // The misspellings spread evenly: each one put at the start of a line.
    for (int i = 0; i < misspellings; ++i) {
        size_t line = (lineCount * static_cast<size_t>(2 * i + 1)) / (2 * misspellings);
        size_t at = 0;
        for (size_t n = 0; n < line; ++n) at = text.find("\r\n", at) + 2;
        const char* word = kMisspellings[i % std::size(kMisspellings)];
        text.insert(at, std::string(word) + " ");
    }
    return text;
}

int gDialogs = 0;  // misspelled-word dialogs answered in the current check

LRESULT CALLBACK AnswerIgnore(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) == "#32770" && GetDlgItem(window, kIgnoreButtonID) != nullptr) {
            ++gDialogs;
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(kIgnoreButtonID, BN_CLICKED), 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

fs::path ProgramDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Measured {
    double seconds = 0;
    int dialogs = 0;
    bool ok = false;
};

// The fastest of kRuns checks of `text` in a maximised compose window.
Measured TimeCheck(const fs::path& plugins, const fs::path& file, const std::string& text) {
    Measured best;
    for (int run = 0; run < kRuns; ++run) {
        std::ofstream(file, std::ios::binary) << text;
        tolvhost::ComposeWindow compose(plugins.string(), false);
        std::string error;
        if (!compose.PluginLoaded() || !compose.Open(file.string(), error)) {
            fprintf(stderr, "bench_wine_scan: %s%s\n", compose.PluginError().c_str(),
                    error.c_str());
            return best;
        }
        ShowWindow(compose.Window(), SW_MAXIMIZE);
        UpdateWindow(compose.Window());
        SetForegroundWindow(compose.Window());
        SetFocus(compose.Editor());
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        gDialogs = 0;
        HHOOK hook = SetWindowsHookExA(WH_CBT, AnswerIgnore, nullptr, GetCurrentThreadId());
        double start = Now();
        LONG result = compose.RunSpecialItem(0);
        double seconds = Now() - start;
        UnhookWindowsHookEx(hook);
        if (result != 0) {
            fprintf(stderr, "bench_wine_scan: the check did not run (%ld)\n", result);
            return best;
        }
        if (!best.ok || seconds < best.seconds) best = {seconds, gDialogs, true};
    }
    return best;
}

const char* Goal(bool met) {
    return met ? "goal met" : "goal missed";
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    const fs::path root =
        fs::temp_directory_path() / ("tolven-wine-scan-" + std::to_string(GetCurrentProcessId()));
    const fs::path plugins = root / "Mail" / "Plugins";
    fs::create_directories(plugins);
    for (const char* module : kModules) {
        std::error_code failed;
        fs::copy_file(ProgramDir() / module, plugins / module, failed);
        if (failed) {
            fprintf(stderr, "bench_wine_scan: %s: %s\n", module, failed.message().c_str());
            return 2;
        }
    }
    const fs::path file = root / "letter.txt";

    printf(
        "tolvhost Spell Check under Wine, maximised, each dialog answered Ignore as it opens "
        "(fastest of %d)\n",
        kRuns);
    printf("%-28s %10s %8s %10s\n", "message", "time (s)", "dialogs", "ms per KB");
    int status = 0;
    std::vector<double> perKb;
    double seconds100 = 0, seconds50 = 0;
    for (size_t kb : {10, 20, 50, 100}) {
        Measured m = TimeCheck(plugins, file, Letter(kb * 1024, 0));
        if (!m.ok || m.dialogs != 0) status = 1;
        perKb.push_back(m.seconds * 1000.0 / static_cast<double>(kb));
        printf("%3zu KB, no misspelling       %10.3f %8d %10.2f\n", kb, m.seconds, m.dialogs,
               perKb.back());
        if (kb == 100) seconds100 = m.seconds;
    }
    Measured m = TimeCheck(plugins, file, Letter(50 * 1024, 21));
    if (!m.ok || m.dialogs != 21) status = 1;
    seconds50 = m.seconds;
    printf(" 50 KB, 21 misspellings       %10.3f %8d %10.2f\n", m.seconds, m.dialogs,
           m.seconds * 1000.0 / 50.0);

    const auto [low, high] = std::minmax_element(perKb.begin(), perKb.end());
    const double spread = *high / *low;
    printf("100 KB, no misspelling: %.3f s (goal: 1.0 s or less, %s)\n", seconds100,
           Goal(seconds100 <= 1.0));
    printf("50 KB, 21 misspellings: %.3f s (goal: 1.5 s or less, %s)\n", seconds50,
           Goal(seconds50 <= 1.5));
    printf("cost per KB from 10 to 100 KB: highest / lowest %.2f (goal: 1.5 or less, %s)\n", spread,
           Goal(spread <= 1.5));
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return status;
}
