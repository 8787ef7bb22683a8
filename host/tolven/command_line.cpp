// command_line.cpp: the command-line grammar of tolven: subcommand names, global and
// per-command options (long forms with "=VALUE" or a separate argument), and the checks on
// how many files each subcommand takes.
#include "command_line.h"

#include <map>
#include <string_view>

namespace tolven {
namespace {

const std::map<std::string_view, Command>& CommandNames() {
    static const std::map<std::string_view, Command> names{
        {"check", Command::Check},       {"list", Command::List}, {"pipe", Command::Pipe},
        {"settings", Command::Settings}, {"help", Command::Help}, {"version", Command::Version},
    };
    return names;
}

// ispell's options that editors pass along with -a: flags, and options with a value (which may
// also be attached: "-damerican").
bool IsIspellFlag(std::string_view arg) {
    return arg == "-m" || arg == "-B" || arg == "-C" || arg == "-S" || arg == "-P" || arg == "-x";
}
bool IsIspellValueOption(std::string_view arg) {
    return arg.size() >= 2 && arg[0] == '-' &&
           std::string_view("dpwWTi").find(arg[1]) != std::string_view::npos;
}

// Splits "--name=value" into its two parts; `value` stays empty without "=".
std::string_view OptionName(std::string_view arg, std::optional<std::string>& value) {
    size_t eq = arg.find('=');
    if (arg.starts_with("--") && eq != std::string_view::npos) {
        value = std::string(arg.substr(eq + 1));
        return arg.substr(0, eq);
    }
    return arg;
}

class Parser {
  public:
    Parser(int argc, const char* const* argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

    Options Parse() {
        bool commandSeen = false;
        bool optionsEnded = false;
        for (index_ = 0; index_ < args_.size(); ++index_) {
            std::string_view arg = args_[index_];
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
                if (!commandSeen && !optionsEnded) {
                    auto it = CommandNames().find(arg);
                    if (it == CommandNames().end())
                        throw UsageError("unknown command '" + std::string(arg) + "'");
                    SetCommand(it->second);
                    commandSeen = true;
                } else {
                    options_.files.emplace_back(arg);
                }
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            std::optional<std::string> inlineValue;
            std::string_view name = OptionName(arg, inlineValue);
            if (name == "--config-dir") {
                options_.configDir = Value(name, inlineValue);
                if (options_.configDir->empty())
                    throw UsageError("option '--config-dir' needs a directory");
            } else if (name == "--help" || name == "-h") {
                helpAsked_ = true;
            } else if (name == "--version" || name == "-V") {
                versionAsked_ = true;
            } else if ((name == "-v" || name == "-vv") && !commandSeen) {
                ispellVersionAsked_ = true;
            } else if (name == "-a" && !commandSeen) {
                SetCommand(Command::Pipe);
                commandSeen = true;
                ispellOptions_ = true;
            } else if (ispellOptions_ && IsIspellFlag(name)) {
                // accepted, as ispell's; nothing to change
            } else if (ispellOptions_ && IsIspellValueOption(name)) {
                if (name.size() == 2) Value(name, inlineValue);
            } else if (name == "-x" && options_.command == Command::Check) {
                // ispell's "no backup file": check makes none
            } else if ((name == "-o" || name == "--output") && options_.command == Command::Check) {
                options_.output = Value(name, inlineValue);
            } else if (name == "--words" && options_.command == Command::List) {
                options_.words = true;
            } else {
                throw UsageError("unknown option '" + std::string(arg) + "'" +
                                 (commandSeen ? "" : " (options of a command go after its name)"));
            }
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
    void SetCommand(Command command) { options_.command = command; }

    std::string Value(std::string_view name, const std::optional<std::string>& inlineValue) {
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
            default:
                break;
        }
    }

    std::vector<std::string> args_;
    size_t index_ = 0;
    Options options_;
    bool helpAsked_ = false;
    bool versionAsked_ = false;
    bool ispellVersionAsked_ = false;
    bool ispellOptions_ = false;  // after -a
};

}  // namespace

Options ParseCommandLine(int argc, const char* const* argv) {
    return Parser(argc, argv).Parse();
}

}  // namespace tolven
