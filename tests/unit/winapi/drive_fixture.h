// drive_fixture.h: a fresh temporary directory per test, mapped as drive C:, with helpers to
// make files and directories in it and read them back; the drive table is reset afterwards.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/paths.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace winapi_test {

class DriveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolven-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        winapi::SetDriveRoot('C', root);
    }
    void TearDown() override {
        winapi::test_hooks::ResetDriveRoots();
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    // `relative` below the drive's root, as a host path.
    std::string Host(const std::string& relative) const { return root + "/" + relative; }

    void MakeDirectory(const std::string& relative) const {
        std::filesystem::create_directories(Host(relative));
    }
    void MakeFile(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
        std::ofstream out(Host(relative), std::ios::binary);
        out << bytes;
    }
    std::optional<std::string> FileBytes(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void SetMode(const std::string& relative, mode_t mode) const {
        ASSERT_EQ(::chmod(Host(relative).c_str(), mode), 0);
    }
    mode_t Mode(const std::string& relative) const {
        struct stat st {};
        ::stat(Host(relative).c_str(), &st);
        return st.st_mode & 07777;
    }
    // The names in a directory below the root, sorted.
    std::vector<std::string> Listing(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Host(relative)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root;
};

}  // namespace winapi_test
