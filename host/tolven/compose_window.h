// compose_window.h: the message being composed, as the mail client shows it: a top-level
// compose window with the message body in a RICHEDIT editor, made the
// active window so that the plug-in's command finds the editor. Destroyed with the object.
#pragma once

#include <windows.h>

#include <string>

namespace tolven {

class ComposeWindow {
  public:
    explicit ComposeWindow(const std::string& title);
    ~ComposeWindow();
    ComposeWindow(const ComposeWindow&) = delete;
    ComposeWindow& operator=(const ComposeWindow&) = delete;

    HWND window() const { return window_; }
    HWND editor() const { return editor_; }

    // The editor's whole text, as WM_SETTEXT and WM_GETTEXT carry it, byte for byte: Windows-1252,
    // as the mail client's editor holds it (EditorText converts a message to it), and read so by
    // the editor's word-break rule. The editor takes a moved string itself: a long message is
    // then held once.
    void SetText(const std::string& text);
    void SetText(std::string&& text);
    std::string Text() const;

  private:
    HWND window_ = nullptr;
    HWND editor_ = nullptr;
};

}  // namespace tolven
