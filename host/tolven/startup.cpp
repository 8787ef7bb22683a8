// startup.cpp: the common start of the subcommands and the explanation of a check that did not
// run.
#include "startup.h"

#include <dictionary_failure.h>
#include <winapi/paths.h>

#include "dictionary_choice.h"

namespace tolven {

Host StartHost(const Options& options, DataDirectorySetup setup) {
    Host host;
    host.data = SelectDataDirectory(options.configDir);
    if (setup == DataDirectorySetup::kPrepare) PrepareDataDirectory(host.data);
    UseDictionaryForThisRun(options.dictionary);
    host.dictionaryForThisRun = options.dictionary.has_value();
    host.session = std::make_unique<HostSession>(kPluginDirectory);
    return host;
}

std::string CheckNotRunMessage(const std::string& messageCaption, const std::string& messageText,
                               const Host& host) {
    if (messageCaption.empty()) return "the plug-in did not run its spell check";
    std::string message = messageCaption;
    if (!messageText.empty()) {
        message += ": " + messageText;
        std::string hostPath = winapi::ResolvePath(messageText);
        if (!hostPath.empty() && hostPath != messageText) message += " (" + hostPath + ")";
    }
    // The plug-in's box names the file only; say where the path was chosen and the way back.
    // Running out of memory is no fault of the setting.
    if (messageCaption == kDictionaryNoMemoryCaption || messageCaption.rfind("Dictionary ", 0) != 0)
        return message;
    if (host.dictionaryForThisRun) {
        message += "\ntolven: --dict named it for this run; the stored " +
                   std::string(kStandardDictKey) + " setting was not used";
    } else {
        message += "\ntolven: the main dictionary is the " + std::string(kStandardDictKey) +
                   " setting in " + (host.data.root / kSettingsFileName).string() +
                   "; 'tolven settings' changes it, 'tolven settings --reset' puts back the "
                   "default";
    }
    return message;
}

}  // namespace tolven
