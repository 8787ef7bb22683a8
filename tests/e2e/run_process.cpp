// run_process.cpp: fork, exec and a poll loop over the three pipes, so that a large input or
// output never blocks either side.
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

// Runs one program to its end and collects what it printed. After the fork the child wires the
// pipes to its standard streams, applies the environment and directory, and execs; the parent
// feeds and drains the pipes in one loop, and reaps the child only after that loop. A descriptor
// set to -1 counts as closed, and the loop ends when all three are, or when poll fails for a
// reason other than EINTR.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input,
                         const std::map<std::string, std::string>& env, const std::string& cwd) {
    int in[2], out[2], err[2];
    // Close-on-exec drops the raw pipe ends at execv, while the dup2 copies on 0, 1 and 2 stay
    // open. Otherwise the program would hold the write end of its own input and never see its end.
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        setsid();  // no controlling terminal: the program sees none, as under CI
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (const auto& [name, value] : env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // Failures in the child reach the caller as an exit status, 126 here and 127 when execv
        // fails, not as an exception.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // The outputs reach end of file only once no write end is left open, so the parent's copies
    // must go before the loop.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A program may exit without reading all its input; write then returns -1, which closes the
    // pipe below, instead of a signal ending the tests.
    signal(SIGPIPE, SIG_IGN);

    ProcessResult result;
    size_t written = 0;
    if (input.empty()) {
        close(in[1]);
        in[1] = -1;
    }
    int outFd = out[0], errFd = err[0];
    while (outFd >= 0 || errFd >= 0 || in[1] >= 0) {
        pollfd fds[3];
        int n = 0;
        if (in[1] >= 0) fds[n++] = {in[1], POLLOUT, 0};
        if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
        if (poll(fds, n, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < n; ++i) {
            // A hang-up sets revents too, even though only POLLIN was asked for; the read then
            // returns 0 and the descriptor is closed.
            if (!fds[i].revents) continue;
            if (fds[i].fd == in[1]) {
                ssize_t w = write(in[1], input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<size_t>(w);
                if (w < 0 || written == input.size()) {
                    close(in[1]);
                    in[1] = -1;
                }
                continue;
            }
            char buffer[65536];
            ssize_t r = read(fds[i].fd, buffer, sizeof buffer);
            std::string& sink = fds[i].fd == outFd ? result.out : result.err;
            if (r > 0) {
                sink.append(buffer, static_cast<size_t>(r));
            } else {
                close(fds[i].fd);
                (fds[i].fd == outFd ? outFd : errFd) = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by signal 9 gives 128 + 9 = 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace e2e
