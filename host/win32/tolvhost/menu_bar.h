// menu_bar.h: the compose window's menu bar and its command ids: File (Open..., Save, Save
// As..., Exit) and Special (the plug-in's items by their own text, then "Plug-in Settings...").
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tolvhost {

enum MenuCommand : UINT {
    kCmdOpen = 100,
    kCmdSave = 101,
    kCmdSaveAs = 102,
    kCmdExit = 103,
    kCmdSettings = 200,
    kCmdSpecialFirst = 300,  // the plug-in's item n is kCmdSpecialFirst + n - 1
    kCmdSpecialLast = 399,
};

// A new menu bar with the plug-in's `items`; `pluginLoaded` false greys out the Special
// commands. The window that takes it destroys it.
HMENU BuildMenuBar(const std::vector<std::string>& items, bool pluginLoaded);

}  // namespace tolvhost
