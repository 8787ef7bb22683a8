// data_directory.cpp: choosing the data directory, mapping it as drive C:, and preparing it on
// a first run: the folders and the links from plugins/AMERICAN.VTD (and the other Englishes'
// .VTD files) to the dictionaries beside the program (renewed when the program has moved, so an
// old build's link never goes stale).
#include "data_directory.h"

#include <winapi/paths.h>

#include <system_error>

#include "failure.h"
#include "install_layout.h"

namespace tolven {
namespace fs = std::filesystem;

DataDirectory SelectDataDirectory(const std::optional<std::string>& configDir) {
    DataDirectory data;
    data.root = configDir ? fs::absolute(*configDir) : fs::path(winapi::DefaultDataDirectory());
    winapi::SetDriveRoot(kDataDrive, data.root.string());
    // The plug-in's current folder is the data directory, never the shell's: a bare name (the
    // plug-in's fallback "AMERICAN.VTD") must not open a file that happens to lie where the
    // user ran the program.
    winapi::SetCurrentDirectoryPath(kPluginDirectories.config);
    return data;
}

namespace {

// Keeps plugins/NAME a link to the dictionary NAME that comes with the program.
void LinkDictionary(const fs::path& plugins, const char* name) {
    std::error_code error;
    fs::path installed = DictionaryDirectory() / name;
    fs::path link = plugins / name;
    fs::file_status status = fs::symlink_status(link, error);
    if (fs::exists(status) && !fs::is_symlink(status)) return;  // the user's own dictionary
    if (fs::is_symlink(status)) {
        if (fs::read_symlink(link, error) == installed) return;
        fs::remove(link, error);
    }
    if (!fs::exists(installed))
        return;  // the plug-in says "Dictionary Not Found" and names the path it tried
    fs::create_symlink(installed, link, error);
    if (error && error != std::errc::file_exists)  // another run made it at the same moment
        throw Failure(link.string() + ": " + error.message());
}

}  // namespace

void PrepareDataDirectory(const DataDirectory& data) {
    std::error_code error;
    fs::path plugins = data.root / kPluginFolder;
    fs::create_directories(plugins, error);
    if (error) throw Failure(plugins.string() + ": " + error.message());
    if (!fs::is_directory(data.root)) throw Failure(data.root.string() + ": not a directory");

    for (const char* name : kShippedDictionaries) LinkDictionary(plugins, name);
}

}  // namespace tolven
