// info_commands.cpp: `tolven --help` and `tolven --version`. Both ask the loaded plug-in about
// itself (its description, its Special-menu item), so what they print is what the plug-in says.
#include <iostream>

#include "commands.h"
#include "data_directory.h"
#include "startup.h"

#ifndef TOLVEN_VERSION
#define TOLVEN_VERSION "0"
#endif

namespace tolven {
namespace {

// The plug-in's item name, or a placeholder when the plug-in cannot be loaded (help is still
// shown; the reason goes to standard error).
std::string ItemName(const Options& options) {
    try {
        Host host = StartHost(options, DataDirectorySetup::kAsFound);
        return host.session->itemName();
    } catch (const Failure& failure) {
        std::cerr << "tolven: " << failure.what() << "\n";
        return "(plug-in not loaded)";
    }
}

}  // namespace

int RunHelp(const Options& options) {
    std::string item = "\"" + ItemName(options) + "\"";
    std::cout <<
        R"(Usage: tolven [--config-dir DIR] COMMAND [ARGS]

Spell-checks mail messages with the TOLVEN32 plug-in, driven the way the mail client drives it.

Commands:
  check [-o OUT] [FILE]     the plug-in's )"
              << item << R"( on FILE in the terminal: the engine asks
                            about each misspelled word; FILE is replaced when the text changed.
                            -o OUT writes the result to OUT instead ("-": standard output).
                            Without FILE the message comes from standard input and the
                            result goes to standard output. Cancel (Esc) ends the check and
                            keeps the changes made so far; Ctrl-C leaves FILE as it was.
  list [--words] [FILE...]  the same check, answering Ignore to every word: prints
                            FILE:LINE:COLUMN: WORD for each misspelling (--words: the words
                            alone, one a line). Standard input without FILE. Exit status 0: no
                            misspelling, 1: some, 2: a file could not be checked.
  pipe, -a                  the ispell pipe protocol on standard input and output, for editors
                            and mail programs (Emacs, Vim plug-ins); after -a, ispell's options
                            that editors add (-m, -B, -d NAME, -p FILE, ...) are accepted and
                            change nothing. -v and -vv print the ispell version line.
  settings                  the plug-in's Settings dialog: the dictionaries, the engine's options.

Options:
  --config-dir DIR          keep the settings file TOLVEN32.INI and the custom dictionary
                            custom.vtc in DIR (default: $XDG_DATA_HOME/tolven, else
                            ~/.local/share/tolven)
  -h, --help                show this help
  -V, --version             show the versions of tolven and of the plug-in

Columns count bytes from 1. Files are read and written byte for byte: only the words you change
differ.
)";
    return kExitOk;
}

int RunVersion(const Options& options) {
    Host host = StartHost(options, DataDirectorySetup::kAsFound);
    std::cout << "tolven " TOLVEN_VERSION "\n"
              << "plug-in: " << host.session->description() << " (TOLVEN32.dll, id "
              << host.session->pluginId() << ", interface version " << kHostInterfaceVersion
              << ")\n";
    return kExitOk;
}

}  // namespace tolven
