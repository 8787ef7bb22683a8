// data_directory.h: where the program keeps the user's files and how the plug-in sees them.
// The data directory (--config-dir, else the XDG data directory) is drive C: of the plug-in's
// Windows paths; the plug-in is given "C:\PLUGINS" as its directory, so it finds TOLVEN32.INI
// and custom.vtc in the data directory and the standard dictionary in its plugins folder.
#pragma once

#include <speller_config.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tolven {

// The directory that the plug-in is handed as the host's plug-in directory.
inline constexpr const char* kPluginDirectory = "C:\\PLUGINS";
// The plug-in's directories as it derives them from kPluginDirectory (its directory in
// capitals, the settings directory cut before "PLUGINS"); `pipe` configures the engine from the
// same settings file and dictionaries.
inline const tolven_host::PluginDirectories kPluginDirectories{"C:\\PLUGINS\\", "C:\\"};
// The drive that stands for the data directory.
inline constexpr char kDataDrive = 'C';
// The folder under the data directory that is the plug-in directory, as it is created.
inline constexpr const char* kPluginFolder = "plugins";
struct DataDirectory {
    std::filesystem::path root;  // holds TOLVEN32.INI and custom.vtc
};

// The data directory: `configDir` when given, else $XDG_DATA_HOME/tolven or
// ~/.local/share/tolven. Maps drive C: to it and makes its C:\ the current directory of the
// Windows paths; creates nothing.
DataDirectory SelectDataDirectory(const std::optional<std::string>& configDir);

// Creates the data directory and its plugins folder when missing, and puts there a link to each
// shipped dictionary (shipped_dictionaries.h) that lives beside the program, so that the plug-in's
// default dictionary path opens it with nothing set by hand. A file of the user's own in its place
// is left alone. Throws Failure when the directory cannot be made.
void PrepareDataDirectory(const DataDirectory& data);

}  // namespace tolven
