// host_session.cpp: the calls of a host session in the host's order, with the records laid
// out by ems-win.h, and the ownership of every block that the plug-in hands over.
#include "host_session.h"

#include "failure.h"

namespace tolven {

using tolven_host::kPluginModule;

HostSession::HostSession(const std::string& configDir)
    : library_(kPluginModule), configDir_(configDir) {
    if (const char* missing = plugin_.Load(library_.handle()))
        throw Failure(std::string(kPluginModule) + " does not export " + missing);
    if (std::string problem = plugin_.CheckVersion("tolven"); !problem.empty())
        throw Failure(problem);

    mailConfig_ = tolven_host::MakeMailConfig(configDir_.data(), &mainWindow_);

    emsPluginInfo info{};
    info.size = static_cast<LONG>(sizeof info);
    plugin_.init(&globals_, kHostInterfaceVersion, &mailConfig_, &info);
    Block desc = plugin_.Take(info.desc);
    icon_ = plugin_.Take(info.icon);
    if (info.desc) description_ = info.desc;
    pluginId_ = info.id;
    if (info.numSpecials < kSpellCheckItem)
        throw Failure(std::string(kPluginModule) + " offers no Special-menu item");

    emsMenu menu = tolven_host::MakeMenu(kSpellCheckItem);
    if (plugin_.specialInfo(globals_, &menu) == EMSR_OK) {
        Block item = plugin_.Take(menu.desc);
        if (menu.desc) itemName_ = menu.desc;
    }
}

HostSession::~HostSession() {
    icon_.reset();
    plugin_.finish(globals_);
}

LONG HostSession::RunSpellCheck() {
    emsMenu menu = tolven_host::MakeMenu(kSpellCheckItem);
    return plugin_.specialHook(globals_, &menu);
}

void HostSession::Configure() {
    plugin_.config(globals_, &mailConfig_);
}

}  // namespace tolven
