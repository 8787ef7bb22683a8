// commands.h: the subcommands of tolven, each in a file of its own. Each takes the parsed
// command line and returns the program's exit status; a Failure thrown out of one ends the
// run with status 2.
#pragma once

#include "command_line.h"

namespace tolven {

int RunCheck(const Options& options);
int RunList(const Options& options);
int RunPipe(const Options& options);
int RunSettings(const Options& options);
int RunUsage();
int RunHelp(const Options& options);
int RunVersion(const Options& options);
int RunIspellVersion(const Options& options);

}  // namespace tolven
