// tmux_session.h: a program run in a real terminal: a detached tmux session on a server of the
// test's own (its own socket, no user configuration), keys sent as a person types them, and
// everything the program wrote to the terminal read back from a log of the pane, and its exit
// status once it has ended (from a sentinel line that the pane prints after the program).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

class TmuxSession {
  public:
    // Starts `argv` in a terminal of `width` x `height` with `env` added to its environment.
    TmuxSession(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                int width = 100, int height = 40);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys in tmux's names ("Enter", "Escape", "C-c", "a").
    void Keys(const std::vector<std::string>& keys);
    // Text typed literally.
    void Type(const std::string& text);
    // Everything the program has written to the terminal so far, escape sequences removed.
    std::string Output() const;
    // The same with its escape sequences.
    std::string RawOutput() const;
    // The terminal's mode (stty -g) just before the program started, or once it had ended
    // (empty when the terminal was gone by then).
    std::string TerminalMode(bool after) const;
    // The terminal's mode now (stty -g), read from outside while the program runs.
    std::string CurrentMode() const;
    // Sends `signal` to the program (SIGHUP: what a closed terminal sends, with the terminal
    // kept so that its mode can be read afterwards).
    void SignalProgram(int signal) const;
    // Waits until the output holds `text` (at or after byte `from` of it); false (with the
    // output in `lastScreen`) when it did not within `seconds`.
    bool WaitFor(const std::string& text, int seconds = 30, size_t from = 0);
    // Waits for the program to end; its exit status (128 + signal when a signal ended it), or
    // -1 when it did not end within `seconds`. Leaves the output in `lastScreen`.
    int WaitForExit(int seconds = 30);
    // Closes the terminal (the window goes, as when the user closes it).
    void CloseTerminal();

    std::string lastScreen;

  private:
    std::string Tmux(const std::vector<std::string>& args) const;
    std::string socket_;
    std::string log_;
    std::string sentinel_;  // what the pane's shell prints before the exit status
};

}  // namespace e2e
