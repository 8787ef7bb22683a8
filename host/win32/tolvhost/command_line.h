// command_line.h: what tolvhost is asked to do, from its command line:
// `tolvhost.exe [FILE] [--plugins DIR] [--check-and-save]`.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvhost {

struct HostOptions {
    std::string file;           // the message file to open; empty: a new, unnamed message
    std::string pluginDir;      // the plug-in folder; empty: the default beside the program
    bool checkAndSave = false;  // run the plug-in's first Special item once, save, and exit
};

inline constexpr const char* kUsage =
    "usage: tolvhost.exe [FILE] [--plugins DIR] [--check-and-save]";

// The options of `args` (without the program name), or nullopt with `error` set to what is
// wrong (an unknown option, a missing DIR, a second FILE, --check-and-save without FILE).
std::optional<HostOptions> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace tolvhost
