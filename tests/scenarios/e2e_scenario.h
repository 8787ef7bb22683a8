// e2e_scenario.h: the end-to-end check that both targets run: one message, the answers given in
// the engine's misspelled-word dialog (Change All, Change, Add, Change, Cancel), and what the
// check leaves behind: the corrected text, the settings file and the custom dictionary. The
// native run (the plug-in loaded by a host program under winapi/, the dialog answered by the
// scripted presenter) and the Wine run (tolvhost's compose window with a real RICHEDIT, the
// dialog answered through a WH_CBT hook) must both give exactly these results.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "../../engine/vspell_res.h"

namespace e2e {

// The message, with LF line ends; each run also checks it with CR LF line ends.
inline constexpr std::string_view kMessage =
    "Dear Sam,\n"
    "\n"
    "Teh budgett for the Zorbly project is ready. Teh numbers are on page two,\n"
    "and Zorbly will need more tiem.\n"
    "\n"
    "The figures in the appendx are not final.\n"
    "\n"
    "Best wishs,\n"
    "Anna\n";

// The message after the check. The second "Teh" is changed by Change All and the second
// "Zorbly" is accepted once added, both without a dialog; Cancel on "appendx" ends the check,
// so "appendx" and the later "wishs" stay as they are.
inline constexpr std::string_view kCorrected =
    "Dear Sam,\n"
    "\n"
    "The budget for the Zorbly project is ready. The numbers are on page two,\n"
    "and Zorbly will need more time.\n"
    "\n"
    "The figures in the appendx are not final.\n"
    "\n"
    "Best wishs,\n"
    "Anna\n";

// One opening of the misspelled-word dialog: the word it shows, the text typed into Change
// To first (none for nullptr), and the button pressed.
struct Answer {
    const char* word;
    const char* changeTo;
    int button;
};

inline constexpr Answer kAnswers[] = {
    {"Teh", "The", kChangeAllButtonID},     {"budgett", "budget", kChangeButtonID},
    {"Zorbly", nullptr, kAddButtonID},      {"tiem", "time", kChangeButtonID},
    {"appendx", nullptr, 2 /* IDCANCEL */},
};

// The caption the plug-in gives the engine's dialog during a check.
inline constexpr std::string_view kDialogCaption = "Tolven - Powered by VisualSpeller";

// The settings file after the check: the engine's settings written back (no path keys: the
// Settings dialog was never confirmed).
inline constexpr std::string_view kSettingsFile =
    "[Config]\r\n"
    "Spell Options=191\r\n"
    "Suggestions Limit=10\r\n"
    "Cache Size=4096\r\n";

// The custom dictionary after the check: created empty, then the added word.
inline constexpr std::string_view kCustomDictionary = "Zorbly\r\n";

// `text` with its LF line ends as CR LF.
inline std::string WithCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The bytes of a file, or "<absent>", for comparing what a check left behind.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<absent>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace e2e
