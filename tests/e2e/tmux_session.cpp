// tmux_session.cpp: the tmux commands behind TmuxSession, run through RunProcess. The program
// starts only once the pane's output is piped to the log: the pane runs a shell that waits for
// one line, runs the program and then prints a sentinel line with the exit status. The sentinel
// goes through the same terminal as the program's output, after it, so once it is in the log
// everything the program wrote is there too. The shell catches the terminal's signals with an
// empty trap, so it outlives the program while the program gets them with their default action.
// It also records the terminal's mode (stty -g) before and after the program.
#include "tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "run_process.h"

namespace e2e {
namespace {

bool Elapsed(std::chrono::steady_clock::time_point start, int seconds) {
    return std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds);
}

// The text without terminal control sequences (CSI ... final byte, OSC ... BEL) and CRs.
std::string Plain(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\x1b' && i + 1 < raw.size() && raw[i + 1] == '[') {
            i += 2;
            while (i < raw.size() && !(raw[i] >= 0x40 && raw[i] <= 0x7e)) ++i;
            continue;
        }
        if (c == '\x1b' && i + 1 < raw.size() && raw[i + 1] == ']') {
            while (i < raw.size() && raw[i] != '\a') ++i;
            continue;
        }
        if (c == '\x1b') {
            ++i;
            continue;
        }
        if (c != '\r') out += c;
    }
    return out;
}

}  // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env, int width, int height) {
    static std::atomic<int> counter{0};
    std::string id = std::to_string(getpid()) + "-" + std::to_string(counter++);
    socket_ = "tolven-e2e-" + id;
    log_ = (std::filesystem::temp_directory_path() / ("tolven-e2e-pane-" + id + ".log")).string();
    sentinel_ = "[tolven-e2e " + id + " exit ";
    std::ofstream(log_).close();

    std::vector<std::string> args{
        "new-session",         "-d", "-s", "main", "-x", std::to_string(width), "-y",
        std::to_string(height)};
    for (const auto& [name, value] : env) {
        args.push_back("-e");
        args.push_back(name + "=" + value);
    }
    // The sentinel's text is split in the command so that the pane never shows it before the
    // program has ended, not even as the echo of a command line.
    args.insert(
        args.end(),
        {"/bin/sh", "-c",
         "trap : INT HUP TERM; read _; stty -g > '" + log_ + ".before'; \"$0\" \"$@\"; " +
             "code=$?; stty -g > '" + log_ + ".after' 2>/dev/null; printf " + "'\\n%s%s%d]\\n' '" +
             sentinel_.substr(0, 5) + "' '" + sentinel_.substr(5) + "' \"$code\""});
    args.insert(args.end(), argv.begin(), argv.end());
    args.insert(args.end(), {";", "set-option", "-g", "remain-on-exit", "on"});
    args.insert(args.end(), {";", "pipe-pane", "-t", "main", "-o", "cat >> '" + log_ + "'"});
    Tmux(args);
    Keys({"Enter"});
}

TmuxSession::~TmuxSession() {
    Tmux({"kill-server"});
    std::error_code ignored;
    for (const char* suffix : {"", ".before", ".after"})
        std::filesystem::remove(log_ + suffix, ignored);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"/usr/bin/tmux", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, "", {{"TMUX", ""}}).out;
}

void TmuxSession::Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"send-keys", "-t", "main"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
}

void TmuxSession::Type(const std::string& text) {
    Tmux({"send-keys", "-t", "main", "-l", text});
}

std::string TmuxSession::RawOutput() const {
    std::ifstream in(log_, std::ios::binary);
    std::ostringstream raw;
    raw << in.rdbuf();
    return raw.str();
}

std::string TmuxSession::Output() const {
    return Plain(RawOutput());
}

std::string TmuxSession::TerminalMode(bool after) const {
    std::ifstream in(log_ + (after ? ".after" : ".before"));
    std::string mode;
    std::getline(in, mode);
    return mode;
}

std::string TmuxSession::CurrentMode() const {
    std::string tty = Tmux({"display-message", "-p", "-t", "main", "#{pane_tty}"});
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    std::string mode = RunProcess({"/bin/stty", "-F", tty, "-g"}, "", {}).out;
    while (!mode.empty() && mode.back() == '\n') mode.pop_back();
    return mode;
}

void TmuxSession::SignalProgram(int signal) const {
    // The pane runs the shell; the program is its one child.
    int shell = std::stoi(Tmux({"display-message", "-p", "-t", "main", "#{pane_pid}"}));
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    int pid = 0;
    if (children >> pid && pid > 0) kill(pid, signal);
}

bool TmuxSession::WaitFor(const std::string& text, int seconds, size_t from) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        lastScreen = Output();
        if (lastScreen.find(text, from) != std::string::npos) return true;
        if (Elapsed(start, seconds)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int TmuxSession::WaitForExit(int seconds) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        lastScreen = Output();
        size_t at = lastScreen.rfind(sentinel_);
        if (at != std::string::npos) {
            size_t digits = at + sentinel_.size();
            size_t close = lastScreen.find(']', digits);
            if (close != std::string::npos) {
                int code = std::stoi(lastScreen.substr(digits, close - digits));
                lastScreen.erase(at > 0 && lastScreen[at - 1] == '\n' ? at - 1 : at);
                return code;
            }
        }
        if (Elapsed(start, seconds)) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TmuxSession::CloseTerminal() {
    Tmux({"kill-session", "-t", "main"});
}

}  // namespace e2e
