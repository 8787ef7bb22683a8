// engine_fixture.h: helpers of the engine's tests: a scratch directory removed afterwards,
// small files, a small dictionary built in the test, and the real AMERICAN.VTD of the build.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vtd_builder.h"

namespace engine_test {

class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/vspell-test-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A dictionary file of `entries` in `dir`, named `name`; returns its path.
inline std::string WriteDictionary(const ScratchDir& dir, std::vector<vspell::BuildEntry> entries,
                                   const std::string& name = "TEST.VTD") {
    std::vector<unsigned char> bytes = vspell::BuildVtd(std::move(entries));
    std::string path = dir.File(name);
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

// The AMERICAN.VTD that the build made, or "" when there is none.
inline std::string AmericanVtd() {
    std::string path = std::string(TOLVEN_BINARY_DIR) + "/bin/AMERICAN.VTD";
    return std::filesystem::exists(path) ? path : "";
}

}  // namespace engine_test
