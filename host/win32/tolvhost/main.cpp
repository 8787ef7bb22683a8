// main.cpp: tolvhost.exe, a small mail-composer stand-in for trying the spell-check plug-in:
// `tolvhost.exe [FILE] [--plugins DIR] [--check-and-save]`.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include "command_line.h"
#include "host_modes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<tolvhost::HostOptions> options = tolvhost::ParseCommandLine(args, error);
    bool scripted = options ? options->checkAndSave : false;
    for (const std::string& arg : args) scripted = scripted || arg == "--check-and-save";
    if (!options) {
        std::string text = "tolvhost: " + error + "\n" + tolvhost::kUsage;
        if (scripted)
            fprintf(stderr, "%s\n", text.c_str());
        else
            MessageBoxA(nullptr, text.c_str(), "tolvhost", MB_OK | MB_ICONERROR);
        return tolvhost::kExitFailure;
    }
    if (!scripted) return tolvhost::RunWindowed(*options);

    // Scripted use: no error box waits for a click, and messages go to standard error.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    _setmode(_fileno(stderr), _O_BINARY);
    int code = tolvhost::CheckAndSave(*options, error);
    if (code != tolvhost::kExitChecked) fprintf(stderr, "tolvhost: %s\n", error.c_str());
    return code;
}
