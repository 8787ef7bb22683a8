// compose_window.h: the message being composed, as the mail client shows it: a top-level
// compose window with the message body in a RICHEDIT editor, made the
// active window so that the plug-in's command finds the editor. Destroyed with the object.
#pragma once

#include <windows.h>

#include <string>

#include "message_file.h"

namespace tolven {

class ComposeWindow {
  public:
    explicit ComposeWindow(const std::string& title);
    ~ComposeWindow();
    ComposeWindow(const ComposeWindow&) = delete;
    ComposeWindow& operator=(const ComposeWindow&) = delete;

    HWND window() const { return window_; }
    HWND editor() const { return editor_; }

    // The editor's whole text, as WM_SETTEXT and WM_GETTEXT carry it, byte for byte. The
    // editor's word-break rule reads it in `encoding`; without one, in the encoding that
    // ChooseEncoding finds for it.
    void SetText(const std::string& text, MessageEncoding encoding);
    void SetText(const std::string& text);
    // The same, the editor taking the string itself: a long message is then held once.
    void SetText(std::string&& text, MessageEncoding encoding);
    std::string Text() const;

  private:
    void SetCodePage(MessageEncoding encoding);

    HWND window_ = nullptr;
    HWND editor_ = nullptr;
};

}  // namespace tolven
