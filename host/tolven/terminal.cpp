// terminal.cpp: opening the controlling terminal, and the signal handling of the interactive
// commands (a handler that puts the terminal back in the user's mode, writes its prepared note
// and re-raises the signal with the default action, so the exit status says which signal ended
// the run).
#include "terminal.h"

#include <fcntl.h>
#include <ui/terminal_presenter.h>
#include <ui/text_wrap.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "failure.h"

namespace tolven {
namespace {

constexpr int kSignals[] = {SIGINT, SIGHUP, SIGTERM};

// The note, prepared before any signal can arrive (the handler may not allocate).
char gNote[1024];
size_t gNoteLength = 0;

void OnInterrupt(int signal) {
    ui::RestoreTerminalModes();
    if (gNoteLength > 0) {
        ssize_t written = write(STDERR_FILENO, gNote, gNoteLength);
        (void)written;
    }
    std::signal(signal, SIG_DFL);
    raise(signal);
}

sigset_t InterruptSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    return set;
}

}  // namespace

Terminal::Terminal(const std::string& refusal) {
    fd_ = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0 || !isatty(fd_)) {
        if (fd_ >= 0) close(fd_);
        throw Failure(refusal);
    }
}

Terminal::~Terminal() {
    close(fd_);
}

void Terminal::Say(const std::string& line) const {
    std::string text = ui::WrapText(line, static_cast<size_t>(ui::TerminalWidth(fd_))) + "\n";
    ssize_t written = write(fd_, text.data(), text.size());
    (void)written;
}

InterruptNote::InterruptNote(const std::string& note) {
    Change(note);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) sigaction(s, &action, nullptr);
}

void InterruptNote::Change(const std::string& note) {
    std::string text = "\ntolven: interrupted; " + note + "\n";
    gNoteLength = std::min(text.size(), sizeof gNote);
    std::memcpy(gNote, text.data(), gNoteLength);
}

InterruptNote::~InterruptNote() {
    for (int s : kSignals) std::signal(s, SIG_DFL);
    gNoteLength = 0;
}

SignalsHeld::SignalsHeld() {
    sigset_t set = InterruptSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

SignalsHeld::~SignalsHeld() {
    sigset_t set = InterruptSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace tolven
