// shared_data_test.cpp: the data directory as the plug-in sees it, through the real program:
// its C:\ is the plug-in's current folder, so the plug-in's fallback to the bare dictionary name
// never opens a file that lies in the folder the shell is in; and the settings write that
// removes the temporary file a killed one left (tests/install runs a build tree's program
// and an installed one sharing one data directory).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "workspace.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class SharedDataTest : public Workspace {
  protected:
    fs::path ProgramDir() const { return fs::path(TolvenProgram()).parent_path(); }
};

// A folder of the shell's with a British dictionary named AMERICAN.VTD: a dictionary that
// cannot be opened is reported wherever the program runs, never replaced by that file.
TEST_F(SharedDataTest, ABareDictionaryNameNeverOpensAFileOfTheShellsFolder) {
    const fs::path shellFolder = root_ / "x";
    fs::create_directories(shellFolder);
    fs::copy_file(ProgramDir() / "BRITISH.VTD", shellFolder / "AMERICAN.VTD");
    Write("x/m.txt", "The colour of teh sea\n");
    Write("x/BROKEN.VTD", std::string(4096, 'x'));
    Write("x/cfg-damaged/TOLVEN32.INI",
          "[Config]\r\nStandardDictPath=" + (shellFolder / "BROKEN.VTD").string() + "\r\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string told;
    };
    const Case cases[] = {
        {"list with a mistyped --dict",
         {"--config-dir", "cfg", "list", "--dict", "/nonexistent.vtd", "m.txt"},
         "",
         "Dictionary Not Found"},
        {"the pipe with a damaged stored dictionary",
         {"--config-dir", "cfg-damaged", "pipe", "-l"},
         "The colour of teh sea\n",
         "Dictionary Damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv{TolvenProgram()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProcessResult r = RunProcess(argv, c.input, Env(), shellFolder.string());
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A settings write killed halfway (kill -9 at the end of a check) leaves its temporary file;
// the next settings write removes it once its process has ended and it has stood unchanged for
// a minute, and leaves every other file alone.
TEST_F(SharedDataTest, TheNextSettingsWriteRemovesATemporaryFileLeftByAKilledOne) {
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    fs::create_directories(DataDir());
    const std::string dead = ".~tolven" + std::to_string(ended) + "-0";
    const std::string fresh = ".~tolven" + std::to_string(ended) + "-1";
    const std::string alive = ".~tolven" + std::to_string(getpid()) + "-2";
    const std::string other = ".~tolvenx" + std::to_string(ended) + "-3";
    for (const std::string& name : {dead, fresh, alive, other}) {
        Write("data/tolven/" + name, "[Config]\r\nSpell");
        if (name == fresh) continue;
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 120, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (DataDir() / name).c_str(), times, 0), 0);
    }
    ProcessResult r = Tolven({"list", "--words"}, "teh\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(Read(DataDir() / "TOLVEN32.INI").find("Spell Options="), std::string::npos);
    EXPECT_FALSE(fs::exists(DataDir() / dead));
    for (const std::string& name : {fresh, alive, other})
        EXPECT_TRUE(fs::exists(DataDir() / name)) << name;
}

}  // namespace
}  // namespace e2e
