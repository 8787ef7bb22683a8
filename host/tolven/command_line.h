// command_line.h: what the user asked for: the subcommand, its files and options, and the
// data directory given with --config-dir. ParseCommandLine owns the grammar; a malformed
// command line is a UsageError, which main reports with a pointer to --help.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "failure.h"

namespace tolven {

// Usage: no command given (a short usage on standard error, exit status 2).
enum class Command { Usage, Help, Version, IspellVersion, Check, List, Pipe, Settings };

struct Options {
    Command command = Command::Usage;
    std::optional<std::string> configDir;  // --config-dir DIR
    std::vector<std::string> files;        // check: at most one; list: any number
    std::optional<std::string> output;     // check -o OUT ("-" for standard output)
    bool words = false;                    // list --words
};

class UsageError : public Failure {
  public:
    using Failure::Failure;
};

// Parses argv[1..argc-1]. Global options (--config-dir, --help, --version) may stand before or
// after the subcommand; "--" ends the options. For editors that run tolven as they run ispell:
// "-a" is `pipe`, and takes the ispell options they add (-m, -B, -C, -S, -P, -x; -d NAME,
// -p FILE, -w CHARS, -W N, -T TYPE, -i ENCODING), none of which changes the answers; "-v" and
// "-vv" ask for the ispell version line. `check` takes ispell's "-x" (no backup file), which
// mutt passes before the message file.
Options ParseCommandLine(int argc, const char* const* argv);

}  // namespace tolven
