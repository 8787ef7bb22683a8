// command_line.h: what the user asked for: the subcommand, its files and options, and the
// data directory given with --config-dir. ParseCommandLine owns the grammar; a malformed
// command line is a UsageError, which main reports with a pointer to --help.
#pragma once

#include "pipe_words.h"

#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "pipe_encoding.h"

namespace tolven {

// Usage: no command given (a short usage on standard error, exit status 2).
enum class Command { Usage, Help, Version, IspellVersion, Check, List, Pipe, Settings };

struct Options {
    Command command = Command::Usage;
    std::optional<std::string> configDir;  // --config-dir DIR
    std::vector<std::string> files;        // check: at most one; list: any number
    std::optional<std::string> output;     // check -o OUT ("-" for standard output)
    bool words = false;                    // list --words
    bool resetSettings = false;            // settings --reset
    bool skipQuotedLines = false;          // check, list: --mode=email, -e
    // The standard dictionary for this run (--dict NAME, -d NAME), as a StandardDictPath.
    std::optional<std::string> dictionary;
    // pipe and its ispell options:
    bool listMisspelled = false;                    // -l: the misspelled words alone
    std::optional<std::string> personalDictionary;  // -p FILE, as a host path
    std::optional<PipeEncoding> encoding;  // -i, --encoding; the pipe reads ISO-8859-1 without
    PipeTextMode textMode = PipeTextMode::kPlain;  // -t (TeX), -n (nroff)
    std::size_t shortestChecked = 1;               // -W N: shorter words pass
};

class UsageError : public Failure {
  public:
    using Failure::Failure;
};

// Parses argv[1..argc-1]. Every option may stand before or after the subcommand, as ispell's
// clients put them; "--" ends the options. check, list and pipe take --dict NAME (also -d NAME);
// check and list take aspell's --mode=email (also -e), which passes over quoted lines. For
// editors that run tolven as they run ispell: "-a" is `pipe`, "-l" is `pipe` listing the
// misspelled words, and both (and `pipe`) take ispell's options: -d NAME, -p FILE, -i ENCODING
// (also --encoding), -t, -n, -W N, and the ones that change nothing here (-m, -B, -C, -S, -P,
// -x; -w CHARS, -T TYPE), each value either separate or attached ("-dbritish"); "-v" and "-vv"
// ask for the ispell version line. `check` takes ispell's "-x" (no backup file), which mutt
// passes before the message file.
Options ParseCommandLine(int argc, const char* const* argv);

}  // namespace tolven
