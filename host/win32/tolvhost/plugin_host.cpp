// plugin_host.cpp: the calls of the plug-in interface in the client's order, with the records
// laid out by ems-win.h, and the ownership of every block that the plug-in hands over.
#include "plugin_host.h"

namespace tolvhost {
namespace {

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

}  // namespace

template <class F>
F PluginHost::Entry(const char* name) const {
    // Through void(*)(), which converts to every function type without a warning.
    auto entry = reinterpret_cast<void (*)()>(GetProcAddress(module_.get(), name));
    if (entry == nullptr)
        throw PluginError(folder_ + kPluginModule + " is no mail-client plug-in: it lacks " + name);
    return reinterpret_cast<F>(entry);
}

PluginHost::PluginHost(const std::string& folder, HWND* mainWindow)
    : folder_(WithBackslash(folder)), configDir_(folder) {
    // The plug-in's own modules (VSPELL32.dll) are found in its folder, as the client finds
    // them; the search path is put back at once.
    SetDllDirectoryA(folder_.c_str());
    module_.reset(LoadLibraryA((folder_ + kPluginModule).c_str()));
    const DWORD loadError = GetLastError();
    SetDllDirectoryA(nullptr);
    if (!module_)
        throw PluginError("cannot load " + folder_ + kPluginModule + " (error " +
                          std::to_string(loadError) + ")");
    version_ = Entry<decltype(version_)>("ems_plugin_version");
    init_ = Entry<decltype(init_)>("ems_plugin_init");
    specialInfo_ = Entry<decltype(specialInfo_)>("ems_special_info");
    specialHook_ = Entry<decltype(specialHook_)>("ems_special_hook");
    config_ = Entry<decltype(config_)>("ems_plugin_config");
    finish_ = Entry<decltype(finish_)>("ems_plugin_finish");
    free_ = Entry<decltype(free_)>("ems_free");

    short version = 0;
    version_(&version);
    if (version != kHostInterfaceVersion)
        throw PluginError(std::string(kPluginModule) + " speaks plug-in interface version " +
                          std::to_string(version) + "; this host speaks " +
                          std::to_string(kHostInterfaceVersion));

    mailConfig_.size = static_cast<LONG>(sizeof mailConfig_);
    mailConfig_.eudoraWnd = mainWindow;
    mailConfig_.configDir = configDir_.data();
    mailConfig_.userAddr.size = static_cast<LONG>(sizeof mailConfig_.userAddr);

    emsPluginInfo info{};
    info.size = static_cast<LONG>(sizeof info);
    init_(&globals_, kHostInterfaceVersion, &mailConfig_, &info);
    Block desc = Take(info.desc);
    icon_ = Take(info.icon);
    if (info.desc != nullptr) description_ = info.desc;

    for (LONG id = 1; id <= info.numSpecials; ++id) {
        emsMenu menu{};
        menu.size = static_cast<LONG>(sizeof menu);
        menu.id = id;
        if (specialInfo_(globals_, &menu) != EMSR_OK) continue;
        items_.push_back({Take(menu.desc), id});
    }
}

PluginHost::~PluginHost() {
    if (finish_ != nullptr) finish_(globals_);
    items_.clear();
    icon_.reset();
}

std::vector<std::string> PluginHost::Items() const {
    std::vector<std::string> names;
    for (const Item& item : items_)
        names.emplace_back(item.desc ? static_cast<const char*>(item.desc.get()) : "");
    return names;
}

LONG PluginHost::RunItem(size_t index) {
    if (index >= items_.size()) return EMSR_NOT_RUN;
    emsMenu menu{};
    menu.size = static_cast<LONG>(sizeof menu);
    menu.id = items_[index].id;
    menu.desc = static_cast<char*>(items_[index].desc.get());
    return specialHook_(globals_, &menu);
}

void PluginHost::Configure() {
    config_(globals_, &mailConfig_);
}

}  // namespace tolvhost
