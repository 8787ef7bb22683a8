// check_test.cpp: `tolven check` in a real terminal (tmux): the keys a user presses in the
// engine's dialog and what becomes of the file: a change with a suggestion, Change All, Add,
// Cancel in the middle (changes so far kept and saved), Ctrl-C and a closed terminal (file
// untouched), -o; and the refusals that need no terminal.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "tmux_session.h"
#include "workspace.h"

namespace e2e {
namespace {

constexpr const char* kDialog = "Not in dictionary:";

class CheckTest : public Workspace {
  protected:
    std::unique_ptr<TmuxSession> Check(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{TolvenProgram(), "check"};
        argv.insert(argv.end(), args.begin(), args.end());
        return std::make_unique<TmuxSession>(argv, Env());
    }
    // Waits for the dialog about `word`, then answers with one line.
    static void Answer(TmuxSession& t, const std::string& word, const std::string& line) {
        ASSERT_TRUE(t.WaitFor(std::string(kDialog) + "   " + word)) << t.lastScreen;
        t.Type(line);
        t.Keys({"Enter"});
    }
    // Dialogs seen so far: a new one is drawn for each word.
    static size_t Dialogs(const TmuxSession& t) {
        std::string screen = t.Output();
        size_t n = 0;
        for (size_t p = screen.find(kDialog); p != std::string::npos;
             p = screen.find(kDialog, p + 1))
            ++n;
        return n;
    }
    std::vector<std::string> LeftoverFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            if (entry.path().filename().string().find(".tolven-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(CheckTest, ChangeTakesTheFirstSuggestionAndKeepsEveryOtherByte) {
    const std::string text = "Price \xe2\x82\xac 20, teh mesage\r\nline two \xfc \xdf.\r\n";
    std::filesystem::path file = Write("m.txt", text);
    chmod(file.c_str(), 0640);
    auto t = Check({file.string()});
    Answer(*t, "teh", "c");
    Answer(*t, "mesage", "i");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_EQ(Read(file), "Price \xe2\x82\xac 20, the mesage\r\nline two \xfc \xdf.\r\n");
    struct stat st {};
    stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(t->lastScreen.find("saved with your changes"), std::string::npos) << t->lastScreen;
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

TEST_F(CheckTest, AFileReachedThroughALinkIsReplacedAndTheLinkStays) {
    std::filesystem::path target = Write("real/m.txt", "teh end\n");
    std::filesystem::path link = root_ / "link.txt";
    std::filesystem::create_symlink(target, link);
    auto t = Check({link.string()});
    Answer(*t, "teh", "c");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "the end\n");
}

TEST_F(CheckTest, ATextThatCannotBeSavedIsKeptInTheDataDirectory) {
    std::filesystem::path file = Write("gone/m.txt", "teh end\n");
    auto t = Check({file.string()});
    ASSERT_TRUE(t->WaitFor(std::string(kDialog) + "   teh")) << t->lastScreen;
    std::filesystem::remove_all(root_ / "gone");  // the folder goes while the check runs
    t->Type("c");
    t->Keys({"Enter"});
    EXPECT_EQ(t->WaitForExit(), 2) << t->lastScreen;
    std::filesystem::path kept = DataDir() / "unsaved" / "m.txt";
    EXPECT_NE(t->lastScreen.find("the corrected text is kept in " + kept.string()),
              std::string::npos)
        << t->lastScreen;
    EXPECT_EQ(Read(kept), "the end\n");
}

TEST_F(CheckTest, APickedSuggestionGoesIntoTheText) {
    std::filesystem::path file = Write("m.txt", "a mesage here\n");
    auto t = Check({file.string()});
    ASSERT_TRUE(t->WaitFor(". massage")) << t->lastScreen;
    std::string screen = t->Output();
    size_t at = screen.find(". massage");
    size_t lineStart = screen.rfind('\n', at) + 1;
    std::string number = screen.substr(lineStart, at - lineStart);
    number.erase(0, number.find_first_not_of(" >"));
    t->Type(number);
    t->Keys({"Enter"});
    t->Type("c");
    t->Keys({"Enter"});
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_EQ(Read(file), "a massage here\n");
}

TEST_F(CheckTest, ChangeAllChangesTheLaterOnesWithoutAsking) {
    std::filesystem::path file = Write("m.txt", "teh cat and teh dog and teh end\n");
    auto t = Check({file.string()});
    Answer(*t, "teh", "h");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_EQ(Dialogs(*t), 1u) << t->lastScreen;
    EXPECT_EQ(Read(file), "the cat and the dog and the end\n");
}

TEST_F(CheckTest, AddPutsTheWordInTheCustomDictionaryForNextTime) {
    std::filesystem::path file = Write("m.txt", "Zorblax wrote teh note\n");
    auto t = Check({file.string()});
    Answer(*t, "Zorblax", "a");
    Answer(*t, "teh", "i");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_NE(Read(DataDir() / "custom.vtc").find("Zorblax"), std::string::npos);
    ProcessResult next = Tolven({"list", "--words", file.string()});
    EXPECT_EQ(next.out, "teh\n");
    EXPECT_EQ(Read(file), "Zorblax wrote teh note\n") << "Add and Ignore change nothing";
}

TEST_F(CheckTest, CancelInTheMiddleKeepsAndSavesTheChangesSoFar) {
    std::filesystem::path file = Write("m.txt", "teh one, mesage two, recieve three\n");
    auto t = Check({file.string()});
    Answer(*t, "teh", "c");
    Answer(*t, "mesage", "esc");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_EQ(Dialogs(*t), 2u) << "no dialog after Cancel";
    EXPECT_EQ(Read(file), "the one, mesage two, recieve three\n");
}

TEST_F(CheckTest, CtrlCLeavesTheFileAsItWas) {
    const std::string text = "teh one, mesage two\n";
    std::filesystem::path file = Write("m.txt", text);
    auto t = Check({file.string()});
    Answer(*t, "teh", "c");
    ASSERT_TRUE(t->WaitFor(std::string(kDialog) + "   mesage")) << t->lastScreen;
    t->Keys({"C-c"});
    EXPECT_EQ(t->WaitForExit(), 130) << t->lastScreen;
    EXPECT_NE(t->lastScreen.find("interrupted; " + file.string() + " is left as it was"),
              std::string::npos)
        << t->lastScreen;
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

TEST_F(CheckTest, AClosedTerminalLeavesTheFileAsItWas) {
    const std::string text = "teh one, mesage two\n";
    std::filesystem::path file = Write("m.txt", text);
    {
        auto t = Check({file.string()});
        Answer(*t, "teh", "c");
        ASSERT_TRUE(t->WaitFor(std::string(kDialog) + "   mesage")) << t->lastScreen;
        t->CloseTerminal();
    }
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

TEST_F(CheckTest, TheEndOfTheTerminalsInputLeavesTheFileAsItWas) {
    const std::string text = "teh one, mesage two\n";
    std::filesystem::path file = Write("m.txt", text);
    auto t = Check({file.string()});
    Answer(*t, "teh", "c");
    ASSERT_TRUE(t->WaitFor(std::string(kDialog) + "   mesage")) << t->lastScreen;
    t->Keys({"C-d"});
    EXPECT_EQ(t->WaitForExit(), 2) << t->lastScreen;
    EXPECT_NE(t->lastScreen.find("is left as it was"), std::string::npos) << t->lastScreen;
    EXPECT_EQ(Read(file), text);
}

TEST_F(CheckTest, AFileWithNothingChangedIsNotRewritten) {
    std::filesystem::path file = Write("m.txt", "teh\n");
    struct stat before {};
    stat(file.c_str(), &before);
    auto t = Check({file.string()});
    Answer(*t, "teh", "i");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    struct stat after {};
    stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_NE(t->lastScreen.find("no changes"), std::string::npos) << t->lastScreen;
}

TEST_F(CheckTest, OutputGoesElsewhereAndTheFileStays) {
    const std::string text = "teh end\n";
    std::filesystem::path file = Write("m.txt", text);
    std::filesystem::path out = root_ / "out.txt";
    {
        auto t = Check({"-o", out.string(), file.string()});
        Answer(*t, "teh", "c");
        EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    }
    EXPECT_EQ(Read(out), "the end\n");
    EXPECT_EQ(Read(file), text);

    std::filesystem::path stdoutFile = root_ / "stdout.txt";
    TmuxSession t({"/bin/sh", "-c",
                   "exec '" + TolvenProgram() + "' check -o - '" + file.string() + "' > '" +
                       stdoutFile.string() + "'"},
                  Env());
    Answer(t, "teh", "c");
    EXPECT_EQ(t.WaitForExit(), 0) << t.lastScreen;
    EXPECT_EQ(Read(stdoutFile), "the end\n");
    EXPECT_EQ(Read(file), text);
}

// -o to what is no regular file: the text is written into it as it stands, and the target stays
// what it was (a link to standard output, as /dev/stdout is one; standard output by its /proc
// name; a FIFO; a character device).
TEST_F(CheckTest, OutputToWhatIsNoRegularFileIsWrittenInPlace) {
    const std::string text = "teh end\n";
    std::filesystem::path file = Write("m.txt", text);
    std::filesystem::path piped = root_ / "piped.txt";
    auto run = [&](const std::string& target) {
        TmuxSession t({"/bin/sh", "-c",
                       "'" + TolvenProgram() + "' check -o '" + target + "' '" + file.string() +
                           "' | cat > '" + piped.string() + "'"},
                      Env());
        Answer(t, "teh", "c");
        EXPECT_EQ(t.WaitForExit(), 0) << t.lastScreen;
        EXPECT_NE(t.lastScreen.find("corrected text written to " + target), std::string::npos)
            << t.lastScreen;
    };

    std::filesystem::path link = root_ / "stdout-link";
    std::filesystem::create_symlink("/proc/self/fd/1", link);
    for (const std::string& target : {link.string(), std::string("/proc/self/fd/1")}) {
        SCOPED_TRACE(target);
        std::filesystem::remove(piped);
        run(target);
        EXPECT_EQ(Read(piped), "the end\n");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "/proc/self/fd/1");

    std::filesystem::path fifo = root_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = Read(fifo); });
    run(fifo.string());
    // Lets the reader go should the program never have opened the FIFO.
    int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    reader.join();
    EXPECT_EQ(received, "the end\n");
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A device node of the test's own with /dev/null's numbers (where nodes may be made).
    std::filesystem::path null = root_ / "null";
    if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        run(null.string());
        ASSERT_EQ(lstat(null.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// -o to a link whose target is not there yet: the target is made, and the link stays.
TEST_F(CheckTest, OutputThroughADanglingLinkMakesItsTarget) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    std::filesystem::create_directories(root_ / "real");
    std::filesystem::path link = root_ / "out-link";
    std::filesystem::create_symlink("real/out.txt", link);
    auto t = Check({"-o", link.string(), file.string()});
    Answer(*t, "teh", "c");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(root_ / "real" / "out.txt"), "the end\n");
}

// A save killed halfway leaves its temporary file; the next save of that file removes it when
// the process that made it has ended and it has stood unchanged for a minute, and leaves every
// other file alone.
TEST_F(CheckTest, TheNextSaveRemovesATemporaryFileLeftByAKilledSave) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string dead = ".m.txt.tolven-" + std::to_string(ended) + "-a1B2c3";
    const std::string fresh = ".m.txt.tolven-" + std::to_string(ended) + "-d4E5f6";
    const std::string alive = ".m.txt.tolven-" + std::to_string(getpid()) + "-g7H8i9";
    const std::string other = ".n.txt.tolven-" + std::to_string(ended) + "-j0K1l2";
    for (const std::string& name : {dead, fresh, alive, other}) Write(name, "partial");
    for (const std::string& name : {dead, alive, other}) {
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 120, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (root_ / name).c_str(), times, 0), 0);
    }
    auto t = Check({file.string()});
    Answer(*t, "teh", "c");
    EXPECT_EQ(t->WaitForExit(), 0) << t->lastScreen;
    EXPECT_EQ(Read(file), "the end\n");
    EXPECT_FALSE(std::filesystem::exists(root_ / dead));
    for (const std::string& name : {fresh, alive, other})
        EXPECT_TRUE(std::filesystem::exists(root_ / name)) << name;
}

TEST_F(CheckTest, ReadsStandardInputAndWritesStandardOutput) {
    std::filesystem::path in = Write("in.txt", "teh end\r\n");
    std::filesystem::path out = root_ / "out.txt";
    TmuxSession t(
        {"/bin/sh", "-c",
         "exec '" + TolvenProgram() + "' check < '" + in.string() + "' > '" + out.string() + "'"},
        Env());
    Answer(t, "teh", "c");
    EXPECT_EQ(t.WaitForExit(), 0) << t.lastScreen;
    EXPECT_EQ(Read(out), "the end\r\n");
}

TEST_F(CheckTest, WithoutATerminalItRefusesAndNamesList) {
    std::filesystem::path file = Write("m.txt", "teh\n");
    ProcessResult r = Tolven({"check", file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("tolven list " + file.string()), std::string::npos) << r.err;
    EXPECT_EQ(Read(file), "teh\n");
}

TEST_F(CheckTest, RefusesWhatIsNoTextFile) {
    std::filesystem::create_directories(root_ / "folder");
    struct Case {
        std::filesystem::path path;
        const char* message;
    };
    const Case cases[] = {
        {root_ / "missing.txt", "No such file or directory"},
        {root_ / "folder", "is a directory"},
        {Write("nul.txt", std::string("te\0h", 4)), "NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        auto t = Check({c.path.string()});
        EXPECT_EQ(t->WaitForExit(), 2) << t->lastScreen;
        EXPECT_NE(t->lastScreen.find(c.message), std::string::npos) << t->lastScreen;
    }
    EXPECT_EQ(Read(root_ / "nul.txt"), std::string("te\0h", 4));
}

}  // namespace
}  // namespace e2e
