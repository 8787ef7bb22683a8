// run_process.h: runs a program as the tests' user would from a shell: given arguments,
// standard input and extra environment; gives back its exit status and both outputs.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

struct ProcessResult {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Runs `argv` (argv[0] is the program's path) with `input` on standard input and the current
// environment changed by `env` (an empty value removes the variable), in a session of its own
// without a controlling terminal; in `cwd` when given.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = "",
                         const std::map<std::string, std::string>& env = {},
                         const std::string& cwd = "");

}  // namespace e2e
