// workspace.h: what every end-to-end test starts from: a fresh temporary directory that is the
// user's home and XDG data directory (so no test sees or touches the real ones), the path of the
// tolven program under test, and helpers to write and read files there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run_process.h"

namespace e2e {

// The program under test, built beside the plug-in, the engine and the dictionary.
std::string TolvenProgram();

class Workspace : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // HOME and XDG_DATA_HOME inside the workspace, NO_COLOR unset.
    std::map<std::string, std::string> Env() const;
    // The data directory tolven uses by default here: $XDG_DATA_HOME/tolven.
    std::filesystem::path DataDir() const { return root_ / "data" / "tolven"; }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    static std::string Read(const std::filesystem::path& path);

    // tolven with these arguments (and standard input) in the workspace's environment, run in
    // the workspace.
    ProcessResult Tolven(const std::vector<std::string>& args, const std::string& input = "") const;

    std::filesystem::path root_;
};

}  // namespace e2e
