// tmux_session.cpp: the tmux commands behind TmuxSession, run through RunProcess.
#include "tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "run_process.h"

namespace e2e {
namespace {

const char* TmuxPath() {
    return "/usr/bin/tmux";
}

bool Elapsed(std::chrono::steady_clock::time_point start, int seconds) {
    return std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds);
}

}  // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env, int width, int height) {
    static std::atomic<int> counter{0};
    socket_ = "tolven-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::vector<std::string> args{
        "new-session",         "-d", "-s", "main", "-x", std::to_string(width), "-y",
        std::to_string(height)};
    for (const auto& [name, value] : env) {
        args.push_back("-e");
        args.push_back(name + "=" + value);
    }
    args.insert(args.end(), argv.begin(), argv.end());
    args.insert(args.end(), {";", "set-option", "-g", "remain-on-exit", "on"});
    Tmux(args);
}

TmuxSession::~TmuxSession() {
    Tmux({"kill-server"});
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{TmuxPath(), "-L", socket_, "-f", "/dev/null"};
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

std::string TmuxSession::Screen() const {
    return Tmux({"capture-pane", "-p", "-t", "main"});
}

bool TmuxSession::WaitFor(const std::string& text, int seconds) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        lastScreen = Screen();
        if (lastScreen.find(text) != std::string::npos) return true;
        if (Elapsed(start, seconds)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int TmuxSession::WaitForExit(int seconds) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        // "1 STATUS SIGNAL" once the program has ended; one of the two is empty.
        std::string state = Tmux({"display-message", "-p", "-t", "main",
                                  "#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}"});
        if (state.rfind("1:", 0) == 0) {
            lastScreen = Screen();
            size_t colon = state.find(':', 2);
            std::string status = state.substr(2, colon - 2);
            std::string signal = colon == std::string::npos ? "" : state.substr(colon + 1);
            if (!status.empty()) return std::stoi(status);
            return signal.empty() || signal == "\n" ? 128 : 128 + std::stoi(signal);
        }
        if (Elapsed(start, seconds)) {
            lastScreen = Screen();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void TmuxSession::CloseTerminal() {
    Tmux({"kill-session", "-t", "main"});
}

}  // namespace e2e
