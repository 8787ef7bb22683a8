// pipe_client.h: a small ispell-protocol client, as an editor is one: it starts `tolven pipe`,
// reads the banner, sends one line at a time and reads the answer up to its empty line before
// it sends the next, so a program that does not flush each answer shows up as a missing answer.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

class PipeClient {
  public:
    PipeClient(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);
    ~PipeClient();
    PipeClient(const PipeClient&) = delete;
    PipeClient& operator=(const PipeClient&) = delete;

    const std::string& banner() const { return banner_; }
    // Sends `line` and a line end; returns the answer lines before the empty line.
    std::vector<std::string> Ask(const std::string& line, const std::string& lineEnd = "\n");
    // Sends a control line, which has no answer.
    void Tell(const std::string& line);
    // Closes the program's input and waits for it; its exit status.
    int Finish();

  private:
    std::string ReadLine();
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
    std::string banner_;
};

}  // namespace e2e
