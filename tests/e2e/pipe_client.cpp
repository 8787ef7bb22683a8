// pipe_client.cpp: the client's process and its line reading, with a generous limit on how
// long an answer may take so that a missing answer fails the test instead of hanging it.
#include "pipe_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace e2e {
namespace {
// Limits one wait for bytes, not a whole answer: each chunk that arrives starts the time again.
constexpr int kAnswerMilliseconds = 30000;
}

PipeClient::PipeClient(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& env) {
    int in[2], out[2];
    // Close-on-exec keeps these ends out of started programs; a stray copy of the write end would
    // hold back end of input after Finish closes in_. The dup2 copies do not carry the flag.
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe failed");
    // With SIGPIPE ignored, writing to a program that has exited makes write fail and Tell throw,
    // instead of killing the test process.
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        for (const auto& [name, value] : env) {
            // An empty value removes the variable rather than setting it empty.
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from
        // the test process.
        _exit(127);
    }
    close(in[0]);
    // While the parent held this end open, read could never report that the program had closed its
    // output.
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    banner_ = ReadLine();
}

PipeClient::~PipeClient() {
    if (pid_ > 0) Finish();
}

// Bytes after the newline stay in pending_ for the next call: "*\n\n" read at once gives "*" and
// then "" without another read.
std::string PipeClient::ReadLine() {
    for (;;) {
        size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        pollfd fd{out_, POLLIN, 0};
        if (poll(&fd, 1, kAnswerMilliseconds) <= 0)
            throw std::runtime_error("no answer from the pipe (so far: '" + pending_ + "')");
        char buffer[4096];
        ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("the pipe closed (so far: '" + pending_ + "')");
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

std::vector<std::string> PipeClient::Ask(const std::string& line, const std::string& lineEnd) {
    // Tell adds the final newline itself, so only what precedes it is appended here: "\r" for
    // "\r\n".
    Tell(line + lineEnd.substr(0, lineEnd.size() - 1));
    std::vector<std::string> answer;
    for (std::string l = ReadLine(); !l.empty(); l = ReadLine()) answer.push_back(l);
    return answer;
}

void PipeClient::Tell(const std::string& line) {
    std::string bytes = line + "\n";
    if (write(in_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write to the pipe");
}

int PipeClient::Finish() {
    // Closing the input comes first, since the program may run until it reads end of input and
    // waitpid would block.
    if (in_ >= 0) close(in_);
    in_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    close(out_);
    out_ = -1;
    // Death by a signal gives 128 plus its number, as in a shell: signal 9 becomes 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace e2e
