// host_session.h: the program in the mail client's place. It loads TOLVEN32.dll, checks its
// interface version, introduces itself with ems_plugin_init, asks for the Special-menu item,
// runs the command and the configuration command, and gives every block that the plug-in
// handed over back through ems_free. Closing the session calls ems_plugin_finish and unloads.
#pragma once

#include <ems-win.h>

#include <plugin_entries.h>

#include <memory>
#include <string>

#include "library.h"

namespace tolven {

using tolven_host::kHostInterfaceVersion;
// The plug-in's one Special-menu item.
inline constexpr LONG kSpellCheckItem = 1;

class HostSession {
  public:
    // Loads the plug-in and runs ems_plugin_version, ems_plugin_init (with `configDir` as the
    // host's plug-in directory) and ems_special_info for the item. Throws Failure.
    explicit HostSession(const std::string& configDir);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // What the plug-in told about itself.
    const std::string& description() const { return description_; }
    const std::string& itemName() const { return itemName_; }
    LONG pluginId() const { return pluginId_; }
    // The icon the plug-in handed over for its menu, or null.
    HICON icon() const { return icon_ ? *static_cast<HICON*>(icon_.get()) : nullptr; }

    // Chooses the Special-menu item: ems_special_hook on the active window's editor. Gives the
    // plug-in's result: 0 when the command ran, 1 when it did not.
    LONG RunSpellCheck();
    // The configuration command: the plug-in's Settings dialog.
    void Configure();

  private:
    using Block = tolven_host::Block;

    Library library_;
    tolven_host::PluginEntries plugin_;

    std::string configDir_;
    HWND mainWindow_ = nullptr;  // what eudoraWnd points to; the program has no main window
    void* globals_ = nullptr;    // the host's per-plug-in pointer
    emsMailConfig mailConfig_{};
    std::string description_;
    std::string itemName_;
    LONG pluginId_ = 0;
    Block icon_;  // kept while the plug-in is loaded, as a host keeps it for its menu
};

}  // namespace tolven
