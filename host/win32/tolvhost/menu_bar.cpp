// menu_bar.cpp: the menus built with CreateMenu and AppendMenuA.
#include "menu_bar.h"

namespace tolvhost {

// Builds the two popups first and then attaches them to the bar, which destroys them along with
// itself, and numbers the plug-in's items upwards from kCmdSpecialFirst in list order, so that a
// command id leads back to an item's index.
HMENU BuildMenuBar(const std::vector<std::string>& items, bool pluginLoaded) {
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kCmdOpen, "&Open...\tCtrl+O");
    AppendMenuA(file, MF_STRING, kCmdSave, "&Save\tCtrl+S");
    AppendMenuA(file, MF_STRING, kCmdSaveAs, "Save &As...");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kCmdExit, "E&xit");

    HMENU special = CreatePopupMenu();
    const UINT state = pluginLoaded ? MF_ENABLED : MF_GRAYED;
    UINT id = kCmdSpecialFirst;
    for (const std::string& item : items) {
        // Ids 300 to 399 hold 100 items; a 101st would get 400, so it is left out.
        if (id > kCmdSpecialLast) break;
        AppendMenuA(special, MF_STRING | state, id++, item.c_str());
    }
    if (items.empty()) AppendMenuA(special, MF_STRING | MF_GRAYED, 0, "(no plug-in items)");
    AppendMenuA(special, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(special, MF_STRING | state, kCmdSettings, "Plug-in &Settings...");

    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(special), "&Special");
    return bar;
}

}  // namespace tolvhost
