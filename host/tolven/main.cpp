// main.cpp: the entry of the tolven program: parses the command line, runs the subcommand, and
// turns a Failure into "tolven: MESSAGE" on standard error with exit status 2.
#include <string>

#include "command_line.h"
#include "commands.h"
#include "failure.h"
#include "standard_streams.h"

int main(int argc, char** argv) {
    using namespace tolven;
    try {
        Options options = ParseCommandLine(argc, argv);
        switch (options.command) {
            case Command::Usage:
                return RunUsage();
            case Command::Help:
                return RunHelp(options);
            case Command::Version:
                return RunVersion(options);
            case Command::IspellVersion:
                return RunIspellVersion(options);
            case Command::Check:
                return RunCheck(options);
            case Command::List:
                return RunList(options);
            case Command::Pipe:
                return RunPipe(options);
            case Command::Settings:
                return RunSettings(options);
        }
    } catch (const UsageError& error) {
        WriteError(std::string("tolven: ") + error.what() + "\nTry 'tolven --help'.\n");
    } catch (const Failure& failure) {
        WriteError(std::string("tolven: ") + failure.what() + "\n");
    } catch (const std::exception& error) {
        WriteError(std::string("tolven: ") + error.what() + "\n");
    }
    return kExitFailure;
}
