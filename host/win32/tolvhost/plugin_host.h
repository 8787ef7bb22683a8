// plugin_host.h: the mail client's side of the plug-in interface. It loads TOLVEN32.dll from a
// plug-in folder as the client does (LoadLibraryA, GetProcAddress), introduces itself
// (ems_plugin_version, ems_plugin_init with the folder as configDir, ems_special_info for each
// Special item), runs an item (ems_special_hook) and the configuration command
// (ems_plugin_config), and gives every block the plug-in handed over back through ems_free.
// Destroying it calls ems_plugin_finish and unloads the module.
#pragma once

#include <windows.h>
#include <ems-win.h>
#include <plugin_entries.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvhost {

using tolven_host::kHostInterfaceVersion;
// The module the client loads from its plug-in folder.
using tolven_host::kPluginModule;

// Why a plug-in could not be loaded or introduced; what() is a message for the user.
struct PluginError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ModuleFree {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

class PluginHost {
  public:
    // Loads `folder`\TOLVEN32.dll (the modules beside it found first) and introduces the host;
    // `mainWindow` is where the client's main window handle is kept (eudoraWnd). Throws
    // PluginError.
    PluginHost(const std::string& folder, HWND* mainWindow);
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    HICON Icon() const { return icon_ ? *static_cast<HICON*>(icon_.get()) : nullptr; }
    // The texts of the Special items, item n at index n-1.
    std::vector<std::string> Items() const;

    // Runs Special item `index` + 1 (ems_special_hook): 0 when the command ran.
    LONG RunItem(size_t index);
    // The configuration command (ems_plugin_config).
    void Configure();

  private:
    using Block = tolven_host::Block;
    struct Item {
        Block desc;  // the text from ems_special_info, kept for the menu and the hook's record
        LONG id;
    };

    std::string folder_;
    std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree> module_;
    tolven_host::PluginEntries plugin_;

    std::string configDir_;    // what configDir points to, for the plug-in's whole life
    void* globals_ = nullptr;  // the host's per-plug-in pointer
    emsMailConfig mailConfig_{};
    Block icon_;  // the icon block, kept while the plug-in is loaded, as the client keeps it
    std::vector<Item> items_;
};

}  // namespace tolvhost
