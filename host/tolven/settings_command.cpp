// settings_command.cpp: `tolven settings`: the plug-in's configuration command, its Settings
// dialog (the two dictionaries, Browse..., About..., Options..., OK, Cancel) in the terminal.
#include <ui/terminal_presenter.h>

#include "commands.h"
#include "startup.h"
#include "terminal.h"

namespace tolven {

int RunSettings(const Options& options) {
    Terminal terminal(
        "settings shows the plug-in's Settings dialog in a terminal, and there is none here");
    InterruptNote note("the Settings dialog was left without OK");
    Host host = StartHost(options, DataDirectorySetup::kPrepare);
    ui::TerminalPresenter screen(terminal.fd(), terminal.fd());
    ui::ScopedPresenter installed(screen);
    host.session->Configure();
    terminal.Say("tolven: settings are kept in " + (host.data.root / "TOLVEN32.INI").string());
    return kExitOk;
}

}  // namespace tolven
