// terminal_input.cpp: termios raw mode kept in one saved state (so a signal handler can restore
// it), key decoding from single bytes, TIOCGWINSZ and the SIGWINCH flag, and a stop (Ctrl-Z)
// and its continuation (fg): the user's mode back before the stop, the key mode and a redraw
// after it.
#include "terminal_input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <ui/terminal_presenter.h>
#include <ui/text_wrap.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace ui {
namespace input {
namespace {

// How long the rest of an escape sequence may take to arrive after its Escape.
constexpr int kSequenceWaitMs = 50;

struct termios gSaved;
struct termios gKeyMode;  // the mode RawMode set, put back when a stopped program continues
volatile sig_atomic_t gSavedFd = -1;
volatile sig_atomic_t gResized = 0;
int gPending = -1;  // a byte read ahead that begins the next key
struct sigaction gPreviousWinch, gPreviousStop, gPreviousContinue;
int gWatches = 0;

void OnResize(int) {
    gResized = 1;
}

void OnStop(int);

void CatchStop() {
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
}

void OnContinue(int);

// Ctrl-Z: the terminal goes back to the user's mode for the shell, then the program stops as
// it would have without this handler; it goes on here once continued (or at once, where the
// system discards the stop of an orphaned process group), in the key mode again.
void OnStop(int) {
    const int saved = errno;
    if (gSavedFd >= 0) tcsetattr(gSavedFd, TCSANOW, &gSaved);
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    CatchStop();
    OnContinue(SIGCONT);
    errno = saved;
}

// A stopped program continued (fg, or SIGCONT after any stop): the key mode again, and the
// waiting read returns so that the screen is drawn again (the shell drew over it).
void OnContinue(int) {
    const int saved = errno;
    if (gSavedFd >= 0) tcsetattr(gSavedFd, TCSANOW, &gKeyMode);
    gResized = 1;
    errno = saved;
}

// One byte, waiting at most `waitMs` (-1: as long as it takes); false when none came.
bool ReadByte(int fd, unsigned char& c, int waitMs) {
    if (waitMs >= 0) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return false;
    }
    return read(fd, &c, 1) == 1;
}

// The rest of an escape sequence after its Escape: CSI (parameters, intermediates, a final
// byte), SS3 (one byte) or an Alt-modified key (one byte).
void SkipSequence(int fd, unsigned char first) {
    unsigned char c = 0;
    if (first == '[') {
        while (ReadByte(fd, c, kSequenceWaitMs))
            if (c >= 0x40 && c <= 0x7e) return;
    } else if (first == 'O') {
        ReadByte(fd, c, kSequenceWaitMs);
    }
}

}  // namespace

RawMode::RawMode(int fd) {
    if (gSavedFd >= 0 || !isatty(fd)) return;
    struct termios mode;
    if (tcgetattr(fd, &mode) != 0) return;
    gSaved = mode;
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    gKeyMode = mode;
    gSavedFd = fd;
    if (tcsetattr(fd, TCSANOW, &mode) != 0) {
        gSavedFd = -1;
        return;
    }
    owner_ = true;
}

RawMode::~RawMode() {
    if (owner_) RestoreTerminalModes();
}

Key ReadKey(int fd) {
    unsigned char c = 0;
    if (gResized) {
        gResized = 0;
        return {KeyType::kResize, {}};
    }
    ssize_t n = 1;
    if (gPending >= 0) {
        c = static_cast<unsigned char>(gPending);
        gPending = -1;
    } else {
        n = read(fd, &c, 1);
    }
    if (n < 0 && errno == EINTR) {
        bool resized = gResized;
        gResized = 0;
        return {resized ? KeyType::kResize : KeyType::kNone, {}};
    }
    if (n <= 0) return {KeyType::kEnd, {}};
    switch (c) {
        case '\r':
        case '\n':
            return {KeyType::kEnter, {}};
        case 0x7f:
        case 0x08:
            return {KeyType::kBackspace, {}};
        case 0x15:
            return {KeyType::kKillLine, {}};
        case 0x04:
            return {KeyType::kEnd, {}};
        case 0x1b: {
            unsigned char next = 0;
            if (!ReadByte(fd, next, kSequenceWaitMs)) return {KeyType::kEscape, {}};
            if (next == 0x1b) {  // Escape twice: two keys
                gPending = next;
                return {KeyType::kEscape, {}};
            }
            SkipSequence(fd, next);
            return {KeyType::kNone, {}};
        }
        default:
            break;
    }
    if (c < 0x20) return {KeyType::kNone, {}};
    std::string text(1, static_cast<char>(c));
    int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    for (int i = 0; i < more && ReadByte(fd, c, kSequenceWaitMs); ++i)
        text.push_back(static_cast<char>(c));
    return {KeyType::kText, text};
}

int Width(int fd) {
    struct winsize size {};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

ResizeWatch::ResizeWatch() {
    if (gWatches++ > 0) return;
    struct sigaction action {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the waiting read returns and the screen is redrawn
    sigaction(SIGWINCH, &action, &gPreviousWinch);
    action.sa_handler = OnContinue;
    sigaction(SIGCONT, &action, &gPreviousContinue);
    sigaction(SIGTSTP, nullptr, &gPreviousStop);
    if (gPreviousStop.sa_handler != SIG_IGN) CatchStop();  // a program started ignoring it stays so
}

ResizeWatch::~ResizeWatch() {
    if (--gWatches > 0) return;
    sigaction(SIGWINCH, &gPreviousWinch, nullptr);
    sigaction(SIGTSTP, &gPreviousStop, nullptr);
    sigaction(SIGCONT, &gPreviousContinue, nullptr);
    gResized = 0;
}

}  // namespace input

void RestoreTerminalModes() {
    int fd = input::gSavedFd;
    if (fd < 0) return;
    tcsetattr(fd, TCSANOW, &input::gSaved);
    input::gSavedFd = -1;
}

int TerminalWidth(int fd) {
    return input::Width(fd);
}

}  // namespace ui
