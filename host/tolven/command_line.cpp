// command_line.cpp: the command-line grammar of tolven: subcommand names, global and
// per-command options (long forms with "=VALUE" or a separate argument), and the checks on
// how many files each subcommand takes.
#include "command_line.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

#include "dictionary_choice.h"

namespace tolven {
namespace {

// Built at the first call and kept for the life of the program. The command that -v asks for has
// no entry here, so it cannot be given as a word.
const std::map<std::string_view, Command>& CommandNames() {
    static const std::map<std::string_view, Command> names{
        {"check", Command::Check},       {"list", Command::List}, {"pipe", Command::Pipe},
        {"settings", Command::Settings}, {"help", Command::Help}, {"version", Command::Version},
    };
    return names;
}

// ispell's options that editors pass along with -a and that change nothing here: -m (root and
// affix combinations), -B and -C (run-together words: each part is checked on its own), -S
// (suggestions are already in the engine's order), -P, -x (no backup file).
bool IsIgnoredIspellFlag(std::string_view arg) {
    // Matches whole arguments, so a cluster such as "-mB" is not recognized.
    return arg == "-m" || arg == "-B" || arg == "-C" || arg == "-S" || arg == "-P" || arg == "-x";
}
// ispell's options with a value, which may also be attached ("-damerican"): -w CHARS (more
// word characters) and -T TYPE (a formatter's character set) change nothing.
bool IsIspellValueOption(std::string_view arg) {
    // Looks no further than the first letter after the dash, so both "-d" and "-damerican" match;
    // the caller tells the two forms apart by length.
    return arg.size() >= 2 && arg[0] == '-' && arg[1] != '-' &&
           std::string_view("dpwWTi").find(arg[1]) != std::string_view::npos;
}

// The host path of ispell's -p FILE: "~/" is the home directory; a relative path is taken
// against the current directory.
std::string PersonalDictionaryPath(const std::string& file) {
    // With HOME set to "/home/u", "~/words" becomes "/home/u/words", since substr(1) keeps the
    // slash. When HOME is unset or empty, "~" is treated as an ordinary directory name under the
    // current directory.
    if (file.starts_with("~/"))
        if (const char* home = std::getenv("HOME"); home && *home)
            return std::string(home) + file.substr(1);
    return std::filesystem::absolute(file).string();
}

// Splits "--name=value" into its two parts; `value` stays empty without "=".
std::string_view OptionName(std::string_view arg, std::optional<std::string>& value) {
    size_t eq = arg.find('=');
    // Single-dash arguments stay whole, as their value is attached without "=". The split is at
    // the first "=": "--output=a=b" gives "--output" and "a=b", while "--output=" gives a value
    // that is present but empty.
    if (arg.starts_with("--") && eq != std::string_view::npos) {
        value = std::string(arg.substr(eq + 1));
        return arg.substr(0, eq);
    }
    return arg;
}

class Parser {
  public:
    // With argc of 0 both ends of the range are argv + 1, which gives no arguments instead of a
    // reversed range.
    Parser(int argc, const char* const* argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

    Options Parse() {
        FindCommand();
        bool optionsEnded = false;
        for (index_ = 0; index_ < args_.size(); ++index_) {
            std::string_view arg = args_[index_];
            if (index_ == commandIndex_) continue;
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
                options_.files.emplace_back(arg);
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            Option(arg);
        }
        if (helpAsked_)
            options_.command = Command::Help;
        else if (versionAsked_)
            options_.command = Command::Version;
        else if (ispellVersionAsked_)
            options_.command = Command::IspellVersion;
        CheckFiles();
        return options_;
    }

  private:
    // The command, wherever it stands: the first argument that is neither an option nor an
    // option's value, or ispell's -a or -l, whichever comes first. Knowing it first lets every
    // option of the command stand before it as well as after it, as ispell's clients put them.
    void FindCommand() {
        for (size_t i = 0; i < args_.size(); ++i) {
            std::string_view arg = args_[i];
            if (arg == "--") break;
            if (arg == "-a" || arg == "-l") {
                SetCommand(Command::Pipe);
                options_.listMisspelled = arg == "-l";
                commandIndex_ = i;
                return;
            }
            if (arg != "-" && arg.starts_with("-")) {
                if (TakesSeparateValue(arg)) ++i;
                continue;
            }
            auto it = CommandNames().find(arg);
            if (it == CommandNames().end())
                throw UsageError("unknown command '" + std::string(arg) + "'");
            SetCommand(it->second);
            commandIndex_ = i;
            return;
        }
        // ispell's -v and -vv stand for ispell alone: the pipe's options may go with them.
        for (const std::string& arg : args_) {
            if (arg == "--") break;
            if (arg == "-v" || arg == "-vv") SetCommand(Command::Pipe);
        }
    }

    static bool TakesSeparateValue(std::string_view arg) {
        if (arg.starts_with("--"))
            return arg.find('=') == std::string_view::npos &&
                   (arg == "--config-dir" || arg == "--dict" || arg == "--encoding" ||
                    arg == "--output" || arg == "--mode");
        return arg.size() == 2 && (IsIspellValueOption(arg) || arg == "-o");
    }

    bool Takes(std::initializer_list<Command> commands) const {
        for (Command c : commands)
            if (options_.command == c) return true;
        return false;
    }

    void Option(std::string_view arg) {
        std::optional<std::string> inlineValue;
        std::string_view name = OptionName(arg, inlineValue);
        const bool pipe = options_.command == Command::Pipe;
        if (name == "--config-dir") {
            options_.configDir = Value(name, inlineValue);
            if (options_.configDir->empty())
                throw UsageError("option '--config-dir' needs a directory");
        } else if (name == "--help" || name == "-h") {
            helpAsked_ = true;
        } else if (name == "--version" || name == "-V") {
            versionAsked_ = true;
        } else if ((name == "-v" || name == "-vv") && pipe) {
            ispellVersionAsked_ = true;
        } else if (name == "-l" && pipe) {
            options_.listMisspelled = true;
        } else if (name == "-a" && pipe) {
            // the mode itself, or given again
        } else if ((name == "--dict" || (name.starts_with("-d") && !name.starts_with("--"))) &&
                   Takes({Command::Check, Command::List, Command::Pipe})) {
            options_.dictionary =
                DictionaryPathFor(name.size() > 2 && name[1] == 'd' ? std::string(name.substr(2))
                                                                    : Value(name, inlineValue));
        } else if (name == "--encoding" && Takes({Command::Check, Command::List, Command::Pipe})) {
            SetEncoding(Value(name, inlineValue));
        } else if ((name == "--mode" || name == "-e") && Takes({Command::Check, Command::List})) {
            SetMode(name == "-e" ? std::string("email") : Value(name, inlineValue));
        } else if (pipe && IsIgnoredIspellFlag(name)) {
            // accepted, as ispell's; nothing to change
        } else if (pipe && (name == "-t" || name == "-n")) {
            options_.textMode = name == "-t" ? PipeTextMode::kTex : PipeTextMode::kNroff;
        } else if (pipe && IsIspellValueOption(name)) {
            std::string value =
                name.size() == 2 ? Value(name, inlineValue) : std::string(name.substr(2));
            IspellValue(name[1], value);
        } else if (name == "-x" && options_.command == Command::Check) {
            // ispell's "no backup file": check makes none
        } else if ((name == "-o" || name == "--output") && options_.command == Command::Check) {
            options_.output = Value(name, inlineValue);
        } else if (name == "--words" && options_.command == Command::List) {
            options_.words = true;
        } else if (name == "--reset" && options_.command == Command::Settings) {
            options_.resetSettings = true;
        } else {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        }
    }

    void SetCommand(Command command) { options_.command = command; }

    void SetEncoding(const std::string& name) {
        std::optional<PipeEncoding> encoding = PipeEncodingNamed(name);
        if (!encoding)
            throw UsageError("unknown encoding '" + name + "' (choose utf-8, latin1 or cp1252)");
        options_.encoding = *encoding;
    }

    // aspell's --mode: "email" passes over the quoted lines of a reply, "none" checks all.
    void SetMode(const std::string& mode) {
        if (mode != "email" && mode != "none")
            throw UsageError("unknown mode '" + mode + "' (choose email or none)");
        options_.skipQuotedLines = mode == "email";
    }

    void IspellValue(char option, const std::string& value) {
        switch (option) {
            case 'd':
                options_.dictionary = DictionaryPathFor(value);
                break;
            case 'p':
                if (value.empty()) throw UsageError("option '-p' needs a file");
                options_.personalDictionary = PersonalDictionaryPath(value);
                break;
            case 'i':
                SetEncoding(value);
                break;
            case 'W': {
                char* end = nullptr;
                unsigned long n = std::strtoul(value.c_str(), &end, 10);
                // strtoul reports 0 for an empty text and wraps negative numbers around, so both
                // are refused explicitly. A tail such as in "3x" leaves end short of the
                // terminator, and an overflow gives a value far above 1000.
                if (value.empty() || *end != '\0' || value.front() == '-' || n > 1000)
                    throw UsageError("option '-W' needs a number of characters (0-1000)");
                // -W gives the longest length to skip, the option holds the shortest to check: "-W
                // 3" stores 4, "-W 0" stores 1.
                options_.shortestChecked = n + 1;
                break;
            }
            default:  // -w CHARS, -T TYPE
                break;
        }
    }

    std::string Value(std::string_view name, const std::optional<std::string>& inlineValue) {
        // An inline value wins even when empty. Otherwise the next argument is taken as it is,
        // even if it begins with a dash, so "-o -" works; advancing index_ keeps the loop from
        // reading it again.
        if (inlineValue) return *inlineValue;
        if (index_ + 1 >= args_.size())
            throw UsageError("option '" + std::string(name) + "' needs a value");
        return args_[++index_];
    }

    void CheckFiles() const {
        switch (options_.command) {
            case Command::Check:
                if (options_.files.size() > 1) throw UsageError("check takes one FILE");
                break;
            case Command::Pipe:
            case Command::Settings:
                if (!options_.files.empty())
                    throw UsageError("unexpected argument '" + options_.files.front() + "'");
                break;
            // The list, help and version commands pass with any number of files.
            default:
                break;
        }
    }

    std::vector<std::string> args_;
    size_t index_ = 0;
    size_t commandIndex_ = SIZE_MAX;  // where FindCommand found the command
    Options options_;
    bool helpAsked_ = false;
    bool versionAsked_ = false;
    bool ispellVersionAsked_ = false;
};

}  // namespace

Options ParseCommandLine(int argc, const char* const* argv) {
    return Parser(argc, argv).Parse();
}

}  // namespace tolven
