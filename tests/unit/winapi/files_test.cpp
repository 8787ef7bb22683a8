// files_test.cpp: winapi_fopen through the path rule: creating, appending, the read-only
// attribute, and the errors of a missing directory or drive.
#include <cerrno>

#include "drive_fixture.h"

namespace {

using FileTest = winapi_test::DriveTest;

TEST_F(FileTest, FopenGoesThroughThePathRule) {
    MakeFile("Mail/custom.vtc", "words\n");
    // Append mode opens the existing file although the path is in capitals, and closing without a
    // write leaves its bytes as they were.
    FILE* f = fopen("C:\\MAIL\\CUSTOM.VTC", "a");  // the plug-in's create-if-absent
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(FileBytes("Mail/custom.vtc"), "words\n");
    f = fopen("C:\\MAIL\\Fresh.vtc", "a");
    ASSERT_NE(f, nullptr);
    fclose(f);
    // Nothing on the disk matches this name, so the new file keeps the case it was given.
    EXPECT_EQ(FileBytes("Mail/Fresh.vtc"), "");

    MakeFile("Mail/locked.vtc", "keep");
    SetMode("Mail/locked.vtc", 0444);
    errno = 0;
    // The directory is writable and only the file's mode is 0444, so the refusal comes from the
    // file. The test has no skip for the superuser, whom the host's own open would let through.
    EXPECT_EQ(fopen("C:\\MAIL\\LOCKED.VTC", "a"), nullptr);
    EXPECT_EQ(errno, EACCES);
    f = fopen("C:\\MAIL\\LOCKED.VTC", "r");
    ASSERT_NE(f, nullptr);
    fclose(f);
    errno = 0;
    EXPECT_EQ(fopen("C:\\NODIR\\X.VTC", "a"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // Q: has no root, so there is no host path to open.
    EXPECT_EQ(fopen("Q:\\X.VTC", "a"), nullptr);
}

TEST_F(FileTest, AttributesTellFilesDirectoriesAndReadOnlyFiles) {
    MakeFile("Mail/custom.vtc", "");
    MakeFile("Mail/locked.vtc", "");
    SetMode("Mail/locked.vtc", 0444);
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL\\CUSTOM.VTC"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL\\LOCKED.VTC"),
              static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA("C:\\MAIL\\NONE.VTC"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A missing directory on the way gives a different error from a missing name in a directory
    // that exists.
    EXPECT_EQ(GetFileAttributesA("C:\\NONE\\NONE.VTC"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

}  // namespace
