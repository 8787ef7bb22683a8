// mail_drive.h: a fresh temporary directory mapped as drive C: for one test, holding the mail
// client's folder Mail\Plugins; the drive table is reset and the directory removed at the end.
// The host and plug-in tests put the host directory C:\Mail\Plugins in it.
#pragma once

#include <stdlib.h>
#include <winapi/paths.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tolven_test {

class MailDrive {
  public:
    MailDrive() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolven-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary directory");
        root = pattern;
        std::filesystem::create_directories(root / "Mail" / "Plugins");
        winapi::SetDriveRoot('C', root.string());
    }
    ~MailDrive() {
        winapi::test_hooks::ResetDriveRoots();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    MailDrive(const MailDrive&) = delete;
    MailDrive& operator=(const MailDrive&) = delete;

    std::filesystem::path root;  // drive C:
};

}  // namespace tolven_test
