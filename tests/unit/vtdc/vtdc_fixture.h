// vtdc_fixture.h: the dictionary compiler run as the build runs it, in a scratch directory of
// the test's own: what it printed, what it told as an error, and its exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vtdc_test {

struct VtdcRun {
    int status = -1;
    std::string out, err;
};

class VtdcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "vtdc_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string File(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs vtdc with `args`, each quoted for the shell.
    VtdcRun Vtdc(const std::vector<std::string>& args) const {
        std::string command = "'" TOLVEN_BINARY_DIR "/bin/vtdc'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " >'" + File("out.txt") + "' 2>'" + File("err.txt") + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read("out.txt"), Read("err.txt")};
    }

    std::string dir_;
};

}  // namespace vtdc_test
