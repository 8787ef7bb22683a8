// file_io_test.cpp: the engine's files when they are not what they should be: a FIFO or a
// folder in a dictionary's place (refused at once, never waited on), a dictionary cut short
// while it is open (no fault), and the reason given for each file that cannot be used.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>

#include "custom_dictionary.h"
#include "dictionary.h"
#include "engine_fixture.h"
#include "file_io.h"

namespace {

using engine_test::ScratchDir;
using engine_test::WriteBytes;
using vspell::FileStatus;

#ifndef _WIN32
// Runs `body` in a child process; its exit status, or 128 + the signal that ended it (SIGALRM
// after `seconds`: the body hung).
int InChild(const std::function<bool()>& body, unsigned seconds = 10) {
    pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(FileIo, AFifoInADictionarysPlaceIsRefusedAtOnce) {
    ScratchDir dir;
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    EXPECT_EQ(InChild([&] {
                  vspell::Dictionary standard;
                  FileStatus why = FileStatus::Ok;
                  return !standard.Open(fifo.c_str(), &why) && why == FileStatus::NotRegular;
              }),
              0);
    EXPECT_EQ(InChild([&] {
                  vspell::CustomDictionary custom;
                  const bool read = custom.Open(fifo.c_str());
                  FileStatus why = FileStatus::Ok;
                  return !read && !custom.Add("Zorbly", &why) && why == FileStatus::NotRegular &&
                         custom.Contains("Zorbly");
              }),
              0);
    struct stat st;
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was
}

// The file replaced in place (cut, then written anew) while a program has it open.
TEST(FileIo, ADictionaryCutShortWhileOpenNeverFaults) {
    ScratchDir dir;
    auto word = [](int i) {
        std::string w = "word";
        for (int n = i + 1; n > 0; n /= 26) w += static_cast<char>('a' + n % 26);
        return w;
    };
    std::vector<vspell::BuildEntry> words;
    for (int i = 0; i < 3000; ++i) words.push_back({word(i), 0});
    const std::string path = engine_test::WriteDictionary(dir, words);
    EXPECT_EQ(InChild([&] {
                  vspell::Dictionary standard;
                  if (!standard.Open(path.c_str())) return false;
                  std::filesystem::resize_file(path, 0);
                  WriteBytes(path, "not a dictionary any more");
                  for (int i = 0; i < 3000; ++i)
                      if (!standard.Find(word(i)).found) return false;
                  return true;
              }),
              0);
}
#endif

// Why a dictionary did not open, and why a word could not be written.
TEST(FileIo, SaysWhyAFileCannotBeUsed) {
    ScratchDir dir;
    const std::string damaged = dir.File("DAMAGED.VTD");
    WriteBytes(damaged, std::string(200, 'x'));
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);
    struct OpenCase {
        std::string path;
        FileStatus why;
    } opens[] = {
        {dir.File("MISSING.VTD"), FileStatus::NotFound},
        {dir.File("no/such/MISSING.VTD"), FileStatus::FolderMissing},
        {damaged, FileStatus::Damaged},
        {dir.File("EMPTY.VTD"), FileStatus::Damaged},
        {folder, FileStatus::Directory},
    };
    WriteBytes(dir.File("EMPTY.VTD"), "");
    for (size_t i = 0; i < std::size(opens); ++i) {
        vspell::Dictionary d;
        FileStatus why = FileStatus::Ok;
        EXPECT_FALSE(d.Open(opens[i].path.c_str(), &why)) << i;
        EXPECT_EQ(why, opens[i].why) << i << ": " << vspell::Describe(why);
    }

    const std::string readOnly = dir.File("readonly.vtc");
    WriteBytes(readOnly, "kept\r\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    struct AddCase {
        std::string path;
        FileStatus why;
    } adds[] = {
        {readOnly, FileStatus::ReadOnly},
        {folder, FileStatus::Directory},
        {dir.File("no/such/custom.vtc"), FileStatus::FolderMissing},
    };
    for (size_t i = 0; i < std::size(adds); ++i) {
        vspell::CustomDictionary custom;
        custom.Open(adds[i].path.c_str());
        FileStatus why = FileStatus::Ok;
        EXPECT_FALSE(custom.Add("Zorbly", &why)) << i;
        EXPECT_EQ(why, adds[i].why) << i << ": " << vspell::Describe(why);
        EXPECT_TRUE(custom.Contains("Zorbly")) << i;
    }
    EXPECT_EQ(engine_test::ReadBytes(readOnly), "kept\r\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

}  // namespace
