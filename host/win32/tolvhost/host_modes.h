// host_modes.h: the two ways tolvhost runs: as a windowed program (the compose window and its
// message loop) and, for scripted use, --check-and-save (open FILE, run the plug-in's first
// Special item once, save FILE, exit). Both take the plug-in folder from the options or, by
// default, beside the program.
#pragma once

#include <string>

#include "command_line.h"

namespace tolvhost {

// Exit codes of --check-and-save.
inline constexpr int kExitChecked = 0;  // the check ran and FILE was saved
inline constexpr int kExitNotRun = 1;   // the plug-in did not run its command; FILE untouched
inline constexpr int kExitFailure = 2;  // bad command line, FILE or plug-in

// The plug-in folder used when none is given: "Plugins" beside the program when it holds
// TOLVEN32.dll, else the program's own folder.
std::string DefaultPluginFolder();

// --check-and-save; `error` says what went wrong for kExitNotRun and kExitFailure.
int CheckAndSave(const HostOptions& options, std::string& error);

// The windowed program, until its window is closed; reports problems in message boxes.
int RunWindowed(const HostOptions& options);

}  // namespace tolvhost
