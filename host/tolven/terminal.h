// terminal.h: the terminal that the interactive commands talk to. `check` and `settings` open
// the controlling terminal (/dev/tty) for their dialogs, so standard input and output stay free
// for the message (`tolven check < in > out`); without one they refuse. An interruption
// (Ctrl-C, a closed terminal, a termination request) ends the program at once with a note,
// before anything is written; the final write is shielded from it so it completes whole.
#pragma once

#include <string>

namespace tolven {

class Terminal {
  public:
    // Opens /dev/tty. Throws Failure with `refusal` when the program has no terminal.
    explicit Terminal(const std::string& refusal);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int fd() const { return fd_; }
    // Writes a line to the terminal, broken at spaces to its width.
    void Say(const std::string& line) const;

  private:
    int fd_ = -1;
};

// Until destroyed: Ctrl-C, SIGHUP and SIGTERM put a terminal in key mode back in its mode, print
// "tolven: interrupted; NOTE" on standard error and end the program by the same signal
// (status 128 + signal).
class InterruptNote {
  public:
    explicit InterruptNote(const std::string& note);
    ~InterruptNote();
    // Says something else from now on (hold the signals while changing it).
    void Change(const std::string& note);
    InterruptNote(const InterruptNote&) = delete;
    InterruptNote& operator=(const InterruptNote&) = delete;
};

// Until destroyed, those signals wait: a write in progress is finished first.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

}  // namespace tolven
