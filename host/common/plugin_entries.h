// plugin_entries.h: the host's half of the plug-in interface, shared by both host programs
// (tolven natively, tolvhost.exe on Win32): the interface version hosts speak, the plug-in's
// entry points looked up by name, the blocks it hands over (each given back through its own
// ems_free), and the records a host fills in to introduce itself and to choose an item.
#pragma once

#include <windows.h>
#include <ems-win.h>
#include <tolven_settings.h>

#include <memory>
#include <string>
#include <type_traits>

#include "module_export.h"

namespace tolven_host {

// The interface version the hosts speak.
inline constexpr short kHostInterfaceVersion = kInterfaceVersion;
// The module a host loads.
inline constexpr const char* kPluginModule = "TOLVEN32.dll";

// Gives a block that the plug-in handed over back through its ems_free.
struct BlockFree {
    decltype(&ems_free) free = nullptr;
    void operator()(void* block) const {
        if (free != nullptr) free(block);
    }
};
using Block = std::unique_ptr<void, BlockFree>;

// The plug-in's seven entry points.
struct PluginEntries {
    decltype(&ems_plugin_version) version = nullptr;
    decltype(&ems_plugin_init) init = nullptr;
    decltype(&ems_special_info) specialInfo = nullptr;
    decltype(&ems_special_hook) specialHook = nullptr;
    decltype(&ems_plugin_config) config = nullptr;
    decltype(&ems_plugin_finish) finish = nullptr;
    decltype(&ems_free) free = nullptr;

    // Looks every entry point up in `module` by its plain name. Gives the name of the first one
    // missing, or null when all are there.
    const char* Load(HMODULE module) {
        const char* missing = nullptr;
        auto find = [&](auto& entry, const char* name) {
            entry = ModuleExport<std::remove_reference_t<decltype(entry)>>(module, name);
            if (entry == nullptr && missing == nullptr) missing = name;
        };
        find(version, "ems_plugin_version");
        find(init, "ems_plugin_init");
        find(specialInfo, "ems_special_info");
        find(specialHook, "ems_special_hook");
        find(config, "ems_plugin_config");
        find(finish, "ems_plugin_finish");
        find(free, "ems_free");
        return missing;
    }

    // Asks the plug-in which interface version it speaks. Gives what the host, named `host` in
    // the text, reports when that is not kHostInterfaceVersion, else an empty text.
    std::string CheckVersion(const std::string& host) const {
        short spoken = 0;
        version(&spoken);
        if (spoken == kHostInterfaceVersion) return {};
        return std::string(kPluginModule) + " speaks plug-in interface version " +
               std::to_string(spoken) + "; " + host + " speaks " +
               std::to_string(kHostInterfaceVersion);
    }

    // Takes ownership of a block the plug-in handed over.
    Block Take(void* block) const { return Block(block, BlockFree{free}); }
};

// The host's record for ems_plugin_init and ems_plugin_config; `configDir` and `mainWindow`
// must outlive the plug-in's use of it.
inline emsMailConfig MakeMailConfig(char* configDir, HWND* mainWindow) {
    emsMailConfig config{};
    config.size = static_cast<LONG>(sizeof config);
    config.eudoraWnd = mainWindow;
    config.configDir = configDir;
    config.userAddr.size = static_cast<LONG>(sizeof config.userAddr);
    return config;
}

// The record that names Special item `id` to ems_special_info and ems_special_hook.
inline emsMenu MakeMenu(LONG id, char* desc = nullptr) {
    emsMenu menu{};
    menu.size = static_cast<LONG>(sizeof menu);
    menu.id = id;
    menu.desc = desc;
    return menu;
}

}  // namespace tolven_host
