// command_line.cpp: the parsing of tolvhost's command line.
#include "command_line.h"

namespace tolvhost {

// Goes through the arguments once, left to right, and stops at the first one it cannot accept.
// Whether --check-and-save has its FILE is asked after the loop, so the two may come in either
// order.
std::optional<HostOptions> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    HostOptions options;
    bool haveFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--plugins") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--plugins needs a folder";
                return std::nullopt;
            }
            // Steps over the folder too, or the next round would take it for FILE.
            options.pluginDir = args[++i];
        } else if (arg == "--check-and-save") {
            options.checkAndSave = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            // Two dashes make an option: "--" alone ends here, while "-x" is taken for a FILE.
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (haveFile) {
            error = "only one FILE can be opened, and " + options.file + " was given before " + arg;
            return std::nullopt;
        } else {
            options.file = arg;
            haveFile = true;
        }
    }
    if (options.checkAndSave && !haveFile) {
        error = "--check-and-save needs a FILE to check and save";
        return std::nullopt;
    }
    return options;
}

}  // namespace tolvhost
