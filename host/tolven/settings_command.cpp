// settings_command.cpp: `tolven settings`: the plug-in's configuration command, its Settings
// dialog (the two dictionaries, Browse..., About..., Options..., OK, Cancel) in the terminal,
// each Windows path shown with the file it names on this machine.
#include <ui/terminal_presenter.h>
#include <winapi/paths.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.h"
#include "failure.h"
#include "startup.h"
#include "terminal.h"

namespace tolven {
namespace {

// Whether a field holds a Windows path: a drive letter and a colon, or a backslash.
bool IsWindowsPath(const std::string& text) {
    bool drive =
        text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
    return drive || text.find('\\') != std::string::npos;
}

// "C:\PLUGINS\AMERICAN.VTD = ~/.local/share/tolven/plugins/AMERICAN.VTD": where a Windows path
// is on this machine, the home directory as ~.
std::string PlaceOnThisMachine(const std::string& text) {
    if (!IsWindowsPath(text)) return {};
    std::string place = winapi::ResolvePath(text);
    if (place.empty()) return text + " = (nowhere on this machine)";
    const char* home = std::getenv("HOME");
    std::string prefix = home && *home ? std::string(home) : std::string();
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty() && prefix != "/" && place.rfind(prefix + "/", 0) == 0)
        place = "~" + place.substr(prefix.size());
    return text + " = " + place;
}

// The system's words for a Windows error code.
std::string WindowsErrorText(DWORD error) {
    char text[256] = {};
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, text, sizeof(text), nullptr) == 0)
        return "error " + std::to_string(error);
    std::string out = text;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.'))
        out.pop_back();
    return out;
}

// Removes the two dictionary paths from the settings file, so that the plug-in's defaults (the
// standard dictionary in its plug-in folder, custom.vtc beside the settings) apply again.
int ResetDictionaryPaths(const Options& options) {
    DataDirectory data = SelectDataDirectory(options.configDir);
    PrepareDataDirectory(data);
    const std::string settings = std::string("C:\\") + kSettingsFileName;
    for (const char* key : {kStandardDictKey, kCustomDictKey}) {
        if (!WritePrivateProfileStringA(kConfigSection, key, nullptr, settings.c_str()))
            throw Failure((data.root / kSettingsFileName).string() + ": cannot be written (" +
                          WindowsErrorText(GetLastError()) + ")");
    }
    std::string standard = std::string(kPluginDirectory) + "\\" + kStandardDictName;
    std::string custom = std::string("C:\\") + kCustomDictName;
    std::printf("tolven: the dictionaries are back to their defaults:\n  %s\n  %s\n",
                PlaceOnThisMachine(standard).c_str(), PlaceOnThisMachine(custom).c_str());
    return kExitOk;
}

}  // namespace

int RunSettings(const Options& options) {
    if (options.resetSettings) return ResetDictionaryPaths(options);
    Terminal terminal(
        "settings shows the plug-in's Settings dialog in a terminal, and there is none here");
    InterruptNote note("the Settings dialog was left without OK");
    Host host = StartHost(options, DataDirectorySetup::kPrepare);
    ui::TerminalPresenter screen(terminal.fd(), terminal.fd());
    screen.SetFieldNote(PlaceOnThisMachine);
    {
        ui::ScopedPresenter installed(screen);
        host.session->Configure();
    }
    terminal.Say("tolven: settings are kept in " + (host.data.root / kSettingsFileName).string());
    return kExitOk;
}

}  // namespace tolven
