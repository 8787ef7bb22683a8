// engine_fixture.h: helpers of the engine's tests: a scratch directory removed afterwards,
// small files, a small dictionary built in the test, and the real AMERICAN.VTD of the build.
#pragma once

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "vtd_builder.h"

namespace engine_test {

class ScratchDir {
  public:
    ScratchDir() {
#ifdef _WIN32
        // The Win32 test stage: a fresh directory under the system's temporary directory.
        std::random_device random;
        std::filesystem::path dir;
        do {
            dir = std::filesystem::temp_directory_path() /
                  ("vspell-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(dir));
        path_ = dir.string();
#else
        char pattern[] = "/tmp/vspell-test-XXXXXX";
        path_ = mkdtemp(pattern);
#endif
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const {
        return path_ + "/" + name;
    }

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
