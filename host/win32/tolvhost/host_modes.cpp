// host_modes.cpp: the windowed program with its message loop and keyboard shortcuts, and the
// single check of --check-and-save.
#include "host_modes.h"

#include <windows.h>

#include "compose_window.h"
#include "menu_bar.h"

namespace tolvhost {
namespace {

// Runs the compose window either under a message loop or for one scripted check. Both modes take
// the plug-in folder from PluginFolderOf, which falls back on a folder found from the running
// program's path. CheckAndSave loads, opens, runs and saves in that order and returns at the first
// failure, so the file is written only after the plug-in reports success. RunWindowed reports a
// missing plug-in or an unreadable file and carries on, but gives up without a window.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A failed call gives n = 0: the folder is then empty, no slash is found and "." is returned.
    std::string folder(path, n);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

std::string PluginFolderOf(const HostOptions& options) {
    return options.pluginDir.empty() ? DefaultPluginFolder() : options.pluginDir;
}

}  // namespace

std::string DefaultPluginFolder() {
    std::string beside = ProgramFolder() + "\\Plugins";
    // Looks for the module itself, so a Plugins folder without it is passed over.
    if (GetFileAttributesA((beside + "\\" + kPluginModule).c_str()) != INVALID_FILE_ATTRIBUTES)
        return beside;
    return ProgramFolder();
}

int CheckAndSave(const HostOptions& options, std::string& error) {
    ComposeWindow compose(PluginFolderOf(options), false);
    if (!compose.PluginLoaded()) {
        error = compose.PluginError();
        return kExitFailure;
    }
    if (!compose.Open(options.file, error)) return kExitFailure;
    ShowWindow(compose.Window(), SW_SHOWNORMAL);
    UpdateWindow(compose.Window());
    LONG result = compose.RunSpecialItem(0);
    if (result != EMSR_OK) {
        error = "the plug-in did not run its command (result " + std::to_string(result) + "); " +
                options.file + " is left as it was";
        return kExitNotRun;
    }
    return compose.Save(error) ? kExitChecked : kExitFailure;
}

int RunWindowed(const HostOptions& options) {
    ComposeWindow compose(PluginFolderOf(options), true);
    if (compose.Window() == nullptr) {
        MessageBoxA(nullptr, compose.PluginError().c_str(), "tolvhost", MB_OK | MB_ICONERROR);
        return kExitFailure;
    }
    ShowWindow(compose.Window(), SW_SHOWNORMAL);
    UpdateWindow(compose.Window());
    if (!compose.PluginLoaded())
        MessageBoxA(compose.Window(), ("No plug-in: " + compose.PluginError()).c_str(), "tolvhost",
                    MB_OK | MB_ICONWARNING);
    std::string error;
    if (!options.file.empty() && !compose.Open(options.file, error))
        MessageBoxA(compose.Window(), error.c_str(), "tolvhost", MB_OK | MB_ICONERROR);

    ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'O', kCmdOpen}, {FCONTROL | FVIRTKEY, 'S', kCmdSave}};
    HACCEL accelerators = CreateAcceleratorTableA(keys, 2);
    MSG msg{};
    // GetMessageA gives 0 for WM_QUIT and -1 on an error; "> 0" ends the loop on both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Shortcuts are tried before dispatch: a translated key has already been sent as a menu
        // command, and must not reach the editor as typing too.
        if (accelerators != nullptr && compose.Window() != nullptr &&
            TranslateAcceleratorA(compose.Window(), accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (accelerators != nullptr) DestroyAcceleratorTable(accelerators);
    return static_cast<int>(msg.wParam);
}

}  // namespace tolvhost
