// compose_window.h: the message being composed: a top-level window with the menu bar and a
// real rich-edit control (riched32.dll, class "RICHEDIT", subclassed to answer word-break
// queries), the message file it came from with its line-end style, and the plug-in loaded
// from the plug-in folder, whose Special items the menu runs.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "line_ends.h"
#include "plugin_host.h"

namespace tolvhost {

class ComposeWindow {
  public:
    // Makes the window (hidden) and loads the plug-in from `pluginFolder`; a plug-in that
    // cannot be loaded leaves the window without one (PluginError() says why). `mainWindow`:
    // closing the window ends the program's message loop.
    ComposeWindow(const std::string& pluginFolder, bool mainWindow);
    ~ComposeWindow();
    ComposeWindow(const ComposeWindow&) = delete;
    ComposeWindow& operator=(const ComposeWindow&) = delete;

    HWND Window() const { return window_; }
    HWND Editor() const { return editor_; }
    bool PluginLoaded() const { return plugin_ != nullptr; }
    const std::string& PluginError() const { return pluginError_; }

    // Opens `path` into the editor; false with `error` set when it cannot be read.
    bool Open(const std::string& path, std::string& error);
    // Saves to the file that was opened (false when there is none yet) or to `path`.
    bool Save(std::string& error);
    bool SaveAs(const std::string& path, std::string& error);
    const std::string& Path() const { return path_; }

    // The editor's text as the control holds it, and as it goes to the file.
    std::string EditorText() const;
    std::string FileText() const { return WithLineEnds(EditorText(), lineEnd_); }

    // Runs the plug-in's Special item `index` + 1 on this window, made the active one: the
    // plug-in's result (1 also when there is no plug-in or no such item).
    LONG RunSpecialItem(size_t index);
    // The plug-in's configuration command; false when there is no plug-in.
    bool ConfigurePlugin();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Command(UINT id);
    void ChooseAndOpen();
    void ChooseAndSave();
    // Asks whether to save unsaved changes; false when the user cancels.
    bool ConfirmDiscard();
    void ShowError(const std::string& text) const;
    void UpdateTitle() const;

    HWND window_ = nullptr;
    HWND editor_ = nullptr;
    bool mainWindow_ = false;
    std::unique_ptr<PluginHost> plugin_;
    std::string pluginError_;
    std::string path_;                  // the message file, empty for a new message
    LineEnd lineEnd_ = LineEnd::kCrLf;  // the file's own line ends, restored on saving
};

}  // namespace tolvhost
