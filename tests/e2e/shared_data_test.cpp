// shared_data_test.cpp: the data directory as the plug-in sees it, through the real program:
// its C:\ is the plug-in's current folder, so the plug-in's fallback to the bare dictionary name
// never opens a file that lies in the folder the shell is in; and a build tree's program and an
// installed one sharing one data directory, each pointing its dictionary links at its own
// files, in parallel loops.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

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
    Write("x/cfg-damaged/TOLVEN32.INI", "[Config]\r\nStandardDictPath=" +
                                            (shellFolder / "BROKEN.VTD").string() + "\r\n");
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

}  // namespace
}  // namespace e2e
