// startup.h: what every subcommand that talks to the plug-in does first: choose and prepare
// the data directory, then open a host session with the plug-in directory mapped into it.
#pragma once

#include <memory>
#include <string>

#include "command_line.h"
#include "data_directory.h"
#include "host_session.h"

namespace tolven {

struct Host {
    DataDirectory data;
    std::unique_ptr<HostSession> session;
    bool dictionaryForThisRun = false;  // --dict chose the standard dictionary
};

// What StartHost does to the data directory before the session opens.
enum class DataDirectorySetup {
    kPrepare,  // create it and the dictionary link when missing: a command that uses the files
    kAsFound,  // create nothing: a command that only asks the plug-in about itself
};

// Chooses the data directory, sets it up as `setup` says, and opens the session. Throws
// Failure.
Host StartHost(const Options& options, DataDirectorySetup setup);

// The message for a check that the plug-in did not run: the dictionary message it showed
// (with the host path that the Windows path names) and where that dictionary was chosen (the
// stored setting, or --dict for this run), or a general one.
std::string CheckNotRunMessage(const std::string& messageCaption, const std::string& messageText,
                               const Host& host);

}  // namespace tolven
