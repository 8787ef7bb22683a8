// custom_dictionary_test.cpp: reading the user's word list (line ends, skipped lines, missing
// file), Add appending durably without rewriting, a process killed right after Add, writers
// adding at the same time, and an append that the disk cuts short.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "custom_dictionary.h"
#include "engine_fixture.h"

namespace {

using engine_test::ReadBytes;
using engine_test::ScratchDir;
using engine_test::WriteBytes;

TEST(CustomDictionary, ReadsLinesOfEitherEnding) {
    ScratchDir dir;
    std::string path = dir.File("custom.vtc");
    WriteBytes(path, "Tolven\r\nqwerty\nIsn't\r\n\r\n  spaced\nx1y\nover" + std::string(70, 'o') +
                         "\n\xe9t\xe9\nlast");
    vspell::CustomDictionary custom;
    EXPECT_TRUE(custom.Open(path.c_str()));
    struct Case {
        const char* word;
        bool known;
    } cases[] = {
        {"Tolven", true},    {"TOLVEN", true},     {"tolven", false}, {"qwerty", true},
        {"Qwerty", true},    {"Isn't", true},      {"Isn", true},     {"last", true},
        {"spaced", false},   {"x1y", false},       {"", false},       {"Tolven\r", false},
        {"\xe9t\xe9", true},  // 8-bit letters
        {"\xc9t\xe9", true},  // in their capitals too
        {"\xc9T\xc9", true}, {"\xc9T\xe9", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(custom.Contains(cases[i].word), cases[i].known) << i << ": " << cases[i].word;
    EXPECT_TRUE(custom.Contains("tolven", true));
}

TEST(CustomDictionary, CrAndLfAndCrLfEachEndALine) {
    ScratchDir dir;
    // A lone CR at the end counts as a line break, so "frobnic\r" gets no extra one before the new
    // word, while "gamma" without a break gets "\r\n" first. The mixed breaks in the third row
    // produce blank lines, which must not count as words.
    struct Case {
        const char* before;  // the file as another program left it
        const char* after;   // after Add("Newword")
        std::vector<const char*> words;
    } cases[] = {
        {"frobnic\r", "frobnic\rNewword\r\n", {"frobnic"}},
        {"alpha\rbeta\rgamma", "alpha\rbeta\rgamma\r\nNewword\r\n", {"alpha", "beta", "gamma"}},
        {"one\r\ntwo\n\rthree\r\r\n",
         "one\r\ntwo\n\rthree\r\r\nNewword\r\n",
         {"one", "two", "three"}},
        {"last\n", "last\nNewword\r\n", {"last"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = dir.File("custom" + std::to_string(i) + ".vtc");
        WriteBytes(path, cases[i].before);
        vspell::CustomDictionary custom;
        custom.Open(path.c_str());
        EXPECT_EQ(custom.size(), cases[i].words.size()) << i;
        EXPECT_TRUE(custom.Add("Newword")) << i;
        EXPECT_EQ(ReadBytes(path), cases[i].after) << i;
        vspell::CustomDictionary again;
        again.Open(path.c_str());
        for (const char* w : cases[i].words) EXPECT_TRUE(again.Contains(w)) << i << ": " << w;
        EXPECT_TRUE(again.Contains("Newword")) << i;
        // The CR must end the line and not stay attached to the word.
        EXPECT_FALSE(again.Contains("frobnic\r")) << i;
    }
}

// Writers that each add their own words to one file at the same time: processes natively,
// threads with a handle each on win32 (where the lock belongs to the handle).
TEST(CustomDictionary, WordsAddedAtTheSameTimeEachArriveWholeAndOnce) {
    ScratchDir dir;
    const std::string path = dir.File("custom.vtc");
    WriteBytes(path, "seed");  // no line break at the end: each writer looks at the last byte
    constexpr int kWriters = 4;
    constexpr int kWords = 150;
    // Builds distinct words from letters alone, as a word with a digit would be refused. The
    // number is written in base 26, lowest digit first, and starts at 1 so that the suffix is
    // never empty: writer 0 starts with "wab", and writer 1 at i = 25 gives "wbab".
    auto word = [](int writer, int i) {
        std::string w = "w";
        w += static_cast<char>('a' + writer);
        for (int n = i + 1; n > 0; n /= 26) w += static_cast<char>('a' + n % 26);
        return w;
    };
    auto write = [&](int writer) {
        bool ok = true;
        for (int i = 0; i < kWords; ++i) {
            vspell::CustomDictionary custom;  // a session each time, as separate programs are
            custom.Open(path.c_str());
            // Add stands to the left of && so that it still runs after an earlier failure; the
            // other way round, one failure would skip all the writer's remaining words.
            ok = custom.Add(word(writer, i)) && ok;
        }
        return ok;
    };
#ifdef _WIN32
    std::vector<std::thread> threads;
    // Each thread writes its own int. A vector<bool> packs its elements into shared bytes, so the
    // same writes would race.
    std::vector<int> ok(kWriters, 0);
    for (int w = 0; w < kWriters; ++w) threads.emplace_back([&, w] { ok[w] = write(w); });
    for (auto& t : threads) t.join();
    for (int w = 0; w < kWriters; ++w) EXPECT_TRUE(ok[w]) << w;
#else
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // _exit ends the child here, without destructors or exit handlers, so it neither cleans up
        // what the parent still uses nor goes on to run the remaining tests.
        if (pid == 0) _exit(write(w) ? 0 : 1);
        children.push_back(pid);
    }
    // Every child must have ended before the file is read, or words still to come would count as
    // lost.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
#endif
    const std::string text = ReadBytes(path);
    std::map<std::string, int> seen;
    // Counting by line exposes each kind of damage: a torn or merged word is an unexpected key, a
    // doubled one has the count 2, and a blank line shows as the empty key. The expected map has 4
    // * 150 + 1 = 601 entries.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++seen[line];
    }
    std::map<std::string, int> expected{{"seed", 1}};
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kWords; ++i) expected[word(w, i)] = 1;
    EXPECT_EQ(seen, expected);  // no word lost, torn, merged or doubled; no blank line
}

TEST(CustomDictionary, AMissingFileIsAnEmptyListThatAddCreates) {
    ScratchDir dir;
    std::string path = dir.File("new.vtc");
    vspell::CustomDictionary custom;
    // False only says that nothing was read; the path is kept, and the Add below creates the file
    // there.
    EXPECT_FALSE(custom.Open(path.c_str()));
    EXPECT_EQ(custom.size(), 0u);
    EXPECT_TRUE(custom.Add("Zorbly"));
    EXPECT_TRUE(custom.Contains("Zorbly"));
    EXPECT_EQ(ReadBytes(path), "Zorbly\r\n");
    EXPECT_TRUE(custom.Add("Zorbl\xc3\xa4x"));  // a word of 8-bit (here UTF-8) letters
    EXPECT_TRUE(custom.Contains("Zorbl\xc3\xa4x"));
    EXPECT_EQ(ReadBytes(path), "Zorbly\r\nZorbl\xc3\xa4x\r\n");
}

TEST(CustomDictionary, AddAppendsWithoutRewriting) {
    ScratchDir dir;
    std::string path = dir.File("custom.vtc");
    const std::string before = "alpha\nbeta";  // no line break at the end
    WriteBytes(path, before);
    vspell::CustomDictionary custom;
    custom.Open(path.c_str());
    // Only this first Add has to end the line "beta"; by the second one the file already ends in a
    // line break.
    EXPECT_TRUE(custom.Add("gamma"));
    EXPECT_TRUE(custom.Add("delta"));
    EXPECT_TRUE(custom.Add("gamma"));  // already there: not written twice
    EXPECT_EQ(ReadBytes(path), before + "\r\ngamma\r\ndelta\r\n");
    EXPECT_TRUE(custom.Contains("gamma"));
    EXPECT_TRUE(custom.Contains("Delta"));
    // A second reader sees every word.
    vspell::CustomDictionary again;
    again.Open(path.c_str());
    for (const char* w : {"alpha", "beta", "gamma", "delta"}) EXPECT_TRUE(again.Contains(w)) << w;
}

TEST(CustomDictionary, RefusesWhatIsNoWord) {
    ScratchDir dir;
    std::string path = dir.File("custom.vtc");
    vspell::CustomDictionary custom;
    custom.Open(path.c_str());
    // "a\nb" would become two entries when read back. An apostrophe is refused at the start,
    // though the file may hold "Isn't".
    for (const char* w : {"", "two words", "1st", "'tis", "a\nb"}) EXPECT_FALSE(custom.Add(w)) << w;
    EXPECT_FALSE(custom.Add(std::string(65, 'a')));
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(CustomDictionary, AddWithoutAFileStillAcceptsTheWord) {
    vspell::CustomDictionary custom;
    custom.Open(nullptr);
    // False means that the word was not stored in a file; this instance accepts it all the same,
    // for as long as it lives.
    EXPECT_FALSE(custom.Add("Zorbly"));
    EXPECT_TRUE(custom.Contains("Zorbly"));
    ScratchDir dir;
    vspell::CustomDictionary unwritable;
    unwritable.Open(dir.File("no/such/dir/custom.vtc").c_str());
    EXPECT_FALSE(unwritable.Add("Zorbly"));
    EXPECT_TRUE(unwritable.Contains("Zorbly"));
}

TEST(CustomDictionary, HoldsAHundredThousandWords) {
    ScratchDir dir;
    std::string path = dir.File("big.vtc");
    std::string text;
    // Number 0 gives just "w", and 99999 gives "wdyrf". No number here needs more than four
    // letters after the "w", so "wzzzzzz" below cannot be among them.
    auto word = [](int i) {
        std::string w = "w";
        for (; i > 0; i /= 26) w += static_cast<char>('a' + i % 26);
        return w;
    };
    for (int i = 0; i < 100000; ++i) text += word(i) + (i % 2 ? "\r\n" : "\n");
    WriteBytes(path, text);
    vspell::CustomDictionary custom;
    ASSERT_TRUE(custom.Open(path.c_str()));
    EXPECT_EQ(custom.size(), 100000u);
    for (int i : {0, 1, 77777, 99999}) EXPECT_TRUE(custom.Contains(word(i))) << i;
    EXPECT_FALSE(custom.Contains("wzzzzzz"));
}

#ifndef _WIN32  // the child process comes from fork()
// The word is in the file even when the process dies right after Add returns.
TEST(CustomDictionary, AWordAddedSurvivesTheProcessBeingKilled) {
    ScratchDir dir;
    std::string path = dir.File("custom.vtc");
    WriteBytes(path, "kept\n");
    // Both rounds add to the same file. Neither _exit nor SIGKILL runs destructors or flushes
    // buffered streams, so the word must have left the process before Add returns.
    for (int how = 0; how < 2; ++how) {
        std::string word = how == 0 ? "Exited" : "Killed";
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            vspell::CustomDictionary custom;
            custom.Open(path.c_str());
            bool ok = custom.Add(word);
            if (how == 0) _exit(ok ? 0 : 1);
            raise(SIGKILL);
            // Reached only if the signal did not end the process; the parent then sees a normal
            // exit and fails the check.
            _exit(2);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (how == 0)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        vspell::CustomDictionary after;
        after.Open(path.c_str());
        EXPECT_TRUE(after.Contains(word)) << word;
        EXPECT_TRUE(after.Contains("kept"));
    }
    EXPECT_EQ(ReadBytes(path), "kept\nExited\r\nKilled\r\n");
}

// A disk that fills up in the middle of the line: RLIMIT_FSIZE lets the first bytes through.
TEST(CustomDictionary, AnAppendCutShortLeavesTheFileAsItWas) {
    ScratchDir dir;
    const std::string path = dir.File("custom.vtc");
    const std::string before = "kept\r\n";
    // The new line takes 18 bytes, 16 letters and "\r\n", so each of these rooms is too small:
    // with 0 nothing fits, with 1 or 6 only a part does.
    for (size_t room : {size_t{0}, size_t{1}, size_t{6}}) {
        WriteBytes(path, before);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error
            // that Add can handle.
            signal(SIGXFSZ, SIG_IGN);
            vspell::CustomDictionary custom;
            custom.Open(path.c_str());
            rlimit limit{static_cast<rlim_t>(before.size() + room),
                         static_cast<rlim_t>(before.size() + room)};
            // Set in the child alone, so the parent can still write the file for the next round.
            // The limit is on the file's total size, hence the 6 bytes already there plus the
            // room.
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool written = custom.Add("Abcdefghijklmnop");
            // Success here means both that Add reported the failure and that the word is still
            // accepted in memory.
            _exit(!written && custom.Contains("Abcdefghijklmnop") ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << room << ": " << status;
        EXPECT_EQ(ReadBytes(path), before) << room;
    }
}
#endif

}  // namespace
