// custom_dictionary_test.cpp: reading the user's word list (line ends, skipped lines, missing
// file), Add appending durably without rewriting, and a process killed right after Add.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
        {"Tolven", true},  {"TOLVEN", true}, {"tolven", false}, {"qwerty", true},
        {"Qwerty", true},  {"Isn't", true},  {"Isn", true},     {"last", true},
        {"spaced", false}, {"x1y", false},   {"", false},       {"Tolven\r", false},
        {"\xe9t\xe9", true},  // 8-bit letters
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(custom.Contains(cases[i].word), cases[i].known) << i << ": " << cases[i].word;
    EXPECT_TRUE(custom.Contains("tolven", true));
}

TEST(CustomDictionary, AMissingFileIsAnEmptyListThatAddCreates) {
    ScratchDir dir;
    std::string path = dir.File("new.vtc");
    vspell::CustomDictionary custom;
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
    for (const char* w : {"", "two words", "1st", "'tis", "a\nb"}) EXPECT_FALSE(custom.Add(w)) << w;
    EXPECT_FALSE(custom.Add(std::string(65, 'a')));
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(CustomDictionary, AddWithoutAFileStillAcceptsTheWord) {
    vspell::CustomDictionary custom;
    custom.Open(nullptr);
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
    for (int how = 0; how < 2; ++how) {
        std::string word = how == 0 ? "Exited" : "Killed";
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            vspell::CustomDictionary custom;
            custom.Open(path.c_str());
            bool ok = custom.Add(word);
            if (how == 0)
                _exit(ok ? 0 : 1);
            raise(SIGKILL);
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
#endif

}  // namespace
