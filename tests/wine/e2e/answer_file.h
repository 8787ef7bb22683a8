// answer_file.h: how a test hands the answers for the engine's dialogs to e2e_hook.dll inside
// tolvhost.exe, and gets back what the dialogs showed: two files named by environment
// variables that the program inherits. The answers file has one line per dialog opening,
// "<button id>" or "<button id>=<text for Change To>"; the hook appends one line per dialog it
// answered to the seen file, "<caption>\t<word shown>".
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace e2e {

inline constexpr const char* kAnswersVariable = "TOLVEN_E2E_ANSWERS";
inline constexpr const char* kSeenVariable = "TOLVEN_E2E_SEEN";

struct FileAnswer {
    int button = 0;
    bool typeText = false;  // put `text` into Change To before pressing the button
    std::string text;
};

inline void WriteAnswers(const std::string& path, const std::vector<FileAnswer>& answers) {
    std::ofstream out(path, std::ios::binary);
    for (const FileAnswer& a : answers)
        out << a.button << (a.typeText ? "=" + a.text : std::string()) << "\n";
}

inline std::vector<FileAnswer> ReadAnswers(const std::string& path) {
    std::vector<FileAnswer> answers;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        FileAnswer a;
        size_t eq = line.find('=');
        a.button = std::atoi(line.substr(0, eq).c_str());
        if (eq != std::string::npos) {
            a.typeText = true;
            a.text = line.substr(eq + 1);
        }
        answers.push_back(a);
    }
    return answers;
}

}  // namespace e2e
