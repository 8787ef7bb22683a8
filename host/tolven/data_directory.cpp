// data_directory.cpp: choosing the data directory, mapping it as drive C:, and preparing it on
// a first run: the folders and the links from plugins/AMERICAN.VTD (and the other shipped
// dictionaries' files) to the dictionaries beside the program (renewed, atomically, when the
// program has moved or another program sharing the directory pointed them at its own files, so an
// old build's link never goes stale and no reader finds none).
#include "data_directory.h"

#include <unistd.h>
#include <winapi/paths.h>

#include <system_error>

#include "failure.h"
#include "install_layout.h"
#include "shipped_dictionaries.h"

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

// Keeps plugins/NAME a link to the dictionary NAME that comes with the program. A link that
// points elsewhere (another program's sharing this data directory, or an old build's) is
// replaced by a new link renamed over it, so that a reader at any moment finds the one link
// or the other, never none.
void LinkDictionary(const fs::path& plugins, const char* name) {
    std::error_code error;
    fs::path installed = DictionaryDirectory() / name;
    fs::path link = plugins / name;
    fs::file_status status = fs::symlink_status(link, error);
    if (fs::exists(status) && !fs::is_symlink(status)) return;  // the user's own dictionary
    if (fs::is_symlink(status) && fs::read_symlink(link, error) == installed) return;
    if (!fs::exists(installed)) {
        // The plug-in says "Dictionary Not Found" and names the path it tried.
        if (fs::is_symlink(status)) fs::remove(link, error);
        return;
    }
    fs::path fresh = plugins / ("." + std::string(name) + ".tolven-" + std::to_string(getpid()));
    fs::remove(fresh, error);
    fs::create_symlink(installed, fresh, error);
    if (!error) fs::rename(fresh, link, error);
    if (error) {
        const std::string why = error.message();
        fs::remove(fresh, error);
        throw Failure(link.string() + ": " + why);
    }
}

}  // namespace

void PrepareDataDirectory(const DataDirectory& data) {
    std::error_code error;
    fs::path plugins = data.root / kPluginFolder;
    fs::create_directories(plugins, error);
    if (error) throw Failure(plugins.string() + ": " + error.message());
    if (!fs::is_directory(data.root)) throw Failure(data.root.string() + ": not a directory");

    for (const ShippedDictionary& dictionary : kShippedDictionaries)
        LinkDictionary(plugins, dictionary.file);
}

}  // namespace tolven
