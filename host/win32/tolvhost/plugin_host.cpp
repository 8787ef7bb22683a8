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
    if (const char* missing = plugin_.Load(module_.get()))
        throw PluginError(folder_ + kPluginModule + " is no mail-client plug-in: it lacks " +
                          missing);

    if (std::string problem = plugin_.CheckVersion("this host"); !problem.empty())
        throw PluginError(problem);

    mailConfig_ = tolven_host::MakeMailConfig(configDir_.data(), mainWindow);

    emsPluginInfo info{};
    info.size = static_cast<LONG>(sizeof info);
    plugin_.init(&globals_, kHostInterfaceVersion, &mailConfig_, &info);
    Block desc = plugin_.Take(info.desc);
    icon_ = plugin_.Take(info.icon);

    for (LONG id = 1; id <= info.numSpecials; ++id) {
        emsMenu menu = tolven_host::MakeMenu(id);
        if (plugin_.specialInfo(globals_, &menu) != EMSR_OK) continue;
        items_.push_back({plugin_.Take(menu.desc), id});
    }
}

PluginHost::~PluginHost() {
    if (plugin_.finish != nullptr) plugin_.finish(globals_);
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
    emsMenu menu =
        tolven_host::MakeMenu(items_[index].id, static_cast<char*>(items_[index].desc.get()));
    return plugin_.specialHook(globals_, &menu);
}

void PluginHost::Configure() {
    plugin_.config(globals_, &mailConfig_);
}

}  // namespace tolvhost
