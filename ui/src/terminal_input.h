// terminal_input.h: the terminal device under the terminal presenter's key mode: the raw
// (non-canonical, no echo) mode with the way back to the user's mode, one key at a time (a bare
// Escape told from an escape sequence by a short wait), the terminal's width and its resize
// signal. Which key does what in a dialog is the presenter's (presenter_terminal_keys.cpp).
#pragma once

#include <string>

namespace ui::input {

// Until destroyed: the terminal `fd` answers each key at once and does not echo; Ctrl-C and the
// other signal keys keep working. Nested guards share the outermost one's saved mode. The
// saved mode is also what RestoreTerminalModes puts back from a signal handler.
class RawMode {
  public:
    explicit RawMode(int fd);
    ~RawMode();
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

  private:
    bool owner_ = false;
};

enum class KeyType {
    kText,       // a character (one UTF-8 sequence) in `text`
    kEnter,      // Enter (CR or LF)
    kEscape,     // a bare Escape
    kBackspace,  // Backspace or Ctrl-H
    kKillLine,   // Ctrl-U
    kEnd,        // Ctrl-D, the end of input or a terminal that went away
    kResize,     // the terminal changed its size (a resize watch is needed)
    kNone,       // an escape sequence (arrow keys and the like) or a control key: ignored
};

struct Key {
    KeyType type = KeyType::kNone;
    std::string text;
};

// Waits for the next key on `fd`.
Key ReadKey(int fd);

// The terminal's width in columns; 80 when it cannot say.
int Width(int fd);

// Until destroyed: a change of the terminal's size (SIGWINCH) interrupts ReadKey, which then
// gives kResize; so does a continuation after a stop (SIGCONT, as after Ctrl-Z and fg), which
// also puts the key mode back. A stop (SIGTSTP) first puts back the user's mode.
class ResizeWatch {
  public:
    ResizeWatch();
    ~ResizeWatch();
    ResizeWatch(const ResizeWatch&) = delete;
    ResizeWatch& operator=(const ResizeWatch&) = delete;
};

}  // namespace ui::input
