// info_commands.cpp: `tolven --help`, `tolven --version` and the short usage. The help's text
// is made from the manual page (help_text.h); help and version ask the loaded plug-in about
// itself (its description, its Special-menu item), so what they print is what the plug-in says.
#include <string>
#include <string_view>

#include "commands.h"
#include "data_directory.h"
#include "help_text.h"
#include "standard_streams.h"
#include "startup.h"

#ifndef TOLVEN_VERSION
#define TOLVEN_VERSION "0"
#endif

namespace tolven {
namespace {

// The plug-in's item name, or a placeholder when the plug-in cannot be loaded (help is still
// shown; the reason goes to standard error).
std::string ItemName(const Options& options) {
    try {
        Host host = StartHost(options, DataDirectorySetup::kAsFound);
        return host.session->itemName();
    } catch (const Failure& failure) {
        WriteError(std::string("tolven: ") + failure.what() + "\n");
        return "(plug-in not loaded)";
    }
}

}  // namespace

int RunUsage() {
    WriteError(kUsageText);
    return kExitFailure;
}

int RunHelp(const Options& options) {
    std::string text = kHelpText;
    std::string item = "\"" + ItemName(options) + "\"";
    for (size_t at = text.find(kHelpItem); at != std::string::npos;
         at = text.find(kHelpItem, at + item.size()))
        text.replace(at, std::string_view(kHelpItem).size(), item);
    WriteOut(text);
    return kExitOk;
}

int RunVersion(const Options& options) {
    Host host = StartHost(options, DataDirectorySetup::kAsFound);
    WriteOut("tolven " TOLVEN_VERSION "\nplug-in: " + host.session->description() +
             " (TOLVEN32.dll, id " + std::to_string(host.session->pluginId()) +
             ", interface version " + std::to_string(kHostInterfaceVersion) + ")\n");
    return kExitOk;
}

}  // namespace tolven
