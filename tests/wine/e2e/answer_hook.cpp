// answer_hook.cpp: e2e_hook.dll, which a test hooks into tolvhost.exe's thread (WH_CBT, with
// this module, before the program runs): Wine and Windows load it into the program, where its
// first call sets up a CbtDriver on that thread with the answers file's scripts. Each answered
// dialog's caption and word go to the seen file.
#include <windows.h>

#include <fstream>
#include <memory>
#include <string>

#include "answer_scripts.h"

namespace {

std::unique_ptr<wine_test::CbtDriver> gDriver;  // made by the first hook call in the program
bool gStarted = false;                          // the first call has happened

std::string Environment(const char* name) {
    char value[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

std::string Text(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void Start() {
    gStarted = true;
    const std::string answers = Environment(e2e::kAnswersVariable);
    const std::string seen = Environment(e2e::kSeenVariable);
    if (answers.empty() || seen.empty()) return;
    auto record = [seen](HWND dialog) {
        std::ofstream(seen, std::ios::binary | std::ios::app)
            << Text(dialog) << "\t" << Text(GetDlgItem(dialog, kWordTextID)) << "\n";
    };
    auto scripts = e2e::AnswerScripts(e2e::ReadAnswers(answers), record);
    gDriver = std::make_unique<wine_test::CbtDriver>(std::move(scripts));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    AnswerHook(int code, WPARAM wParam, LPARAM lParam) {
    if (!gStarted) Start();
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
