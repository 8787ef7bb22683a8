// host_session.cpp: the calls of a host session in the host's order, with the records laid
// out by ems-win.h, and the ownership of every block that the plug-in hands over.
#include "host_session.h"

#include "failure.h"

namespace tolven {
namespace {

constexpr const char* kPluginModule = "TOLVEN32.dll";

}  // namespace

HostSession::HostSession(const std::string& configDir)
    : library_(kPluginModule),
      version_(library_.Entry<decltype(version_)>("ems_plugin_version")),
      init_(library_.Entry<decltype(init_)>("ems_plugin_init")),
      specialInfo_(library_.Entry<decltype(specialInfo_)>("ems_special_info")),
      specialHook_(library_.Entry<decltype(specialHook_)>("ems_special_hook")),
      config_(library_.Entry<decltype(config_)>("ems_plugin_config")),
      finish_(library_.Entry<decltype(finish_)>("ems_plugin_finish")),
      free_(library_.Entry<decltype(free_)>("ems_free")),
      configDir_(configDir) {
    short version = 0;
    version_(&version);
    if (version != kHostInterfaceVersion)
        throw Failure(std::string(kPluginModule) + " speaks plug-in interface version " +
                      std::to_string(version) + "; tolven speaks " +
                      std::to_string(kHostInterfaceVersion));

    mailConfig_.size = static_cast<LONG>(sizeof mailConfig_);
    mailConfig_.eudoraWnd = &mainWindow_;
    mailConfig_.configDir = configDir_.data();
    mailConfig_.userAddr.size = static_cast<LONG>(sizeof mailConfig_.userAddr);

    emsPluginInfo info{};
    info.size = static_cast<LONG>(sizeof info);
    init_(&globals_, kHostInterfaceVersion, &mailConfig_, &info);
    Block desc = Take(info.desc);
    icon_ = Take(info.icon);
    if (info.desc) description_ = info.desc;
    pluginId_ = info.id;
    if (info.numSpecials < kSpellCheckItem)
        throw Failure(std::string(kPluginModule) + " offers no Special-menu item");

    emsMenu menu{};
    menu.size = static_cast<LONG>(sizeof menu);
    menu.id = kSpellCheckItem;
    if (specialInfo_(globals_, &menu) == EMSR_OK) {
        Block item = Take(menu.desc);
        if (menu.desc) itemName_ = menu.desc;
    }
}

HostSession::~HostSession() {
    icon_.reset();
    finish_(globals_);
}

LONG HostSession::RunSpellCheck() {
    emsMenu menu{};
    menu.size = static_cast<LONG>(sizeof menu);
    menu.id = kSpellCheckItem;
    return specialHook_(globals_, &menu);
}

void HostSession::Configure() {
    config_(globals_, &mailConfig_);
}

}  // namespace tolven
