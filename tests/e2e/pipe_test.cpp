// pipe_test.cpp: `tolven pipe` (and `tolven -a`) against the ispell pipe protocol, with a client
// that sends a line and waits for its answer as editors do: the banner, the answer forms and
// their offsets, terse mode, the data-line escape, accepting and adding words, and the settings
// file and custom dictionary that it shares with the plug-in.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "pipe_client.h"
#include "run_process.h"
#include "workspace.h"

namespace e2e {
namespace {

using Lines = std::vector<std::string>;

class PipeTest : public Workspace {
  protected:
    PipeClient Start(const std::string& command = "pipe") const {
        return PipeClient({TolvenProgram(), command}, Env());
    }
};

// "& WORD N OFFSET: S1, S2" split into its head ("& WORD N OFFSET") and suggestions.
struct Near {
    std::string head;
    Lines suggestions;
};
Near Parse(const std::string& line) {
    Near near;
    size_t colon = line.find(": ");
    near.head = line.substr(0, colon);
    for (size_t p = colon + 2; colon != std::string::npos && p < line.size();) {
        size_t comma = line.find(", ", p);
        near.suggestions.push_back(line.substr(p, comma - p));
        p = comma == std::string::npos ? line.size() : comma + 2;
    }
    return near;
}

TEST_F(PipeTest, SpeaksIspellFromTheBannerOn) {
    for (const char* command : {"pipe", "-a"}) {
        SCOPED_TRACE(command);
        PipeClient pipe = Start(command);
        EXPECT_EQ(
            pipe.banner().rfind("@(#) International Ispell Version 3.1.20 (but really Tolven", 0),
            0u)
            << pipe.banner();
        EXPECT_EQ(pipe.Ask("hello world"), (Lines{"*", "*"}));
        EXPECT_EQ(pipe.Finish(), 0);
    }
}

TEST_F(PipeTest, TakesTheIspellOptionsThatEditorsPass) {
    const std::vector<std::vector<std::string>> commands = {
        {"-a", "-m", "-B"},
        {"-a", "-d", "american", "-p", "/dev/null"},
        {"-a", "-damerican", "-C", "-S"}};
    for (const auto& args : commands) {
        std::vector<std::string> argv{TolvenProgram()};
        argv.insert(argv.end(), args.begin(), args.end());
        PipeClient pipe(argv, Env());
        EXPECT_EQ(pipe.Ask("the cat"), (Lines{"*", "*"}));
    }
    for (const char* v : {"-v", "-vv"}) {
        ProcessResult r = Tolven({v});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("@(#) International Ispell Version 3.1.20 (but really Tolven", 0),
                  0u);
    }
}

TEST_F(PipeTest, AnswersEachWordOfADataLine) {
    PipeClient pipe = Start();
    struct Case {
        const char* line;
        Lines heads;  // "*" or the part of a miss before its suggestions
    };
    const Case cases[] = {
        {"the cat sat", {"*", "*", "*"}},
        {"teh cat", {"& teh", "*"}},
        {"  cat  teh", {"*", "& teh"}},
        {"", {}},
        {"123 -- ...", {}},
        {"isn't it", {"*", "*"}},
        {"^teh", {"& teh"}},
        {"^*teh", {"& teh"}},
        {"^!", {}},
        {"2nd MP3 and 42 teh", {"*", "& teh"}},    // words with digits are passed over
        {"\xe2\x82\xac \xc3\xa9 teh", {"& teh"}},  // and runs without a letter
        {"'quoted' teh", {"*", "& teh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Lines answer = pipe.Ask(c.line);
        ASSERT_EQ(answer.size(), c.heads.size());
        for (size_t i = 0; i < answer.size(); ++i)
            EXPECT_EQ(answer[i].substr(0, c.heads[i].size()), c.heads[i]);
    }
}

TEST_F(PipeTest, GivesOffsetsCountAndSuggestions) {
    PipeClient pipe = Start();
    struct Case {
        const char* line;
        const char* word;
        size_t offset;
    };
    const Case cases[] = {
        {"teh", "teh", 0},
        {"is teh", "teh", 3},
        {"^teh", "teh", 1},              // the escape counts, as ispell counts it
        {"\xe2\x82\xac teh", "teh", 2},  // UTF-8: characters, as Emacs counts
        {"^\xc3\xa9\xc3\xa9 teh", "teh", 4},
        {"\xe9\xe9 teh \xc3", "teh", 3},  // no UTF-8: bytes are the characters
        {"\"teh", "teh", 1},
        {"(mesage)", "mesage", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Lines answer = pipe.Ask(c.line);
        answer.erase(std::remove(answer.begin(), answer.end(), "*"), answer.end());
        ASSERT_EQ(answer.size(), 1u);
        Near near = Parse(answer[0]);
        EXPECT_EQ(near.head, "& " + std::string(c.word) + " " +
                                 std::to_string(near.suggestions.size()) + " " +
                                 std::to_string(c.offset));
        EXPECT_FALSE(near.suggestions.empty());
    }
    Near teh = Parse(pipe.Ask("teh")[0]);
    EXPECT_EQ(teh.suggestions.front(), "the");
}

TEST_F(PipeTest, AWordWithoutSuggestionsGetsTheHashForm) {
    PipeClient pipe = Start();
    EXPECT_EQ(pipe.Ask("a qxjzqxjzqxjzk b"), (Lines{"*", "# qxjzqxjzqxjzk 2", "*"}));
}

// Words of 511 bytes and more, which no dictionary holds, still get their answer line (the
// hash form), so that the client keeps its place among the answers.
TEST_F(PipeTest, AWordOfAnyLengthGetsAnAnswer) {
    PipeClient pipe = Start();
    for (size_t length : {511u, 512u, 513u, 5000u}) {
        SCOPED_TRACE(length);
        const std::string word(length, 'q');
        Lines answer = pipe.Ask("the " + word + " teh");
        ASSERT_EQ(answer.size(), 3u);
        EXPECT_EQ(answer[0], "*");
        EXPECT_EQ(answer[1], "# " + word + " 4");
        EXPECT_EQ(Parse(answer[2]).head.rfind("& teh ", 0), 0u);
        EXPECT_EQ(Parse(answer[2]).head.substr(Parse(answer[2]).head.rfind(' ') + 1),
                  std::to_string(4 + length + 1));
    }
}

// One long line is answered whole and in order, word by word (the answers go out as they are
// found; bench/pipe measures the memory that takes).
TEST_F(PipeTest, AVeryLongLineIsAnsweredWordByWord) {
    std::string line;
    for (int i = 0; i < 20000; ++i) line += i % 2 ? "teh " : "the ";
    ProcessResult r = Tolven({"pipe"}, line + "\nthe\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream out(r.out);
    std::string answer;
    std::getline(out, answer);  // the banner
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(std::getline(out, answer)) << i;
        if (i % 2)
            ASSERT_EQ(answer.rfind("& teh ", 0), 0u) << i << ": " << answer;
        else
            ASSERT_EQ(answer, "*") << i;
    }
    std::string rest((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "\n*\n\n");
}

TEST_F(PipeTest, AWordBeyondAsciiGoesToTheEngineWhole) {
    PipeClient pipe = Start();
    Lines answer = pipe.Ask("Zorbl\xc3\xa4x");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].find("Zorbl\xc3\xa4x 0"), 2u) << answer[0];
    pipe.Tell("*Zorbl\xc3\xa4x");  // held for the session at least, if the file cannot take it
    EXPECT_EQ(pipe.Ask("Zorbl\xc3\xa4x"), Lines{"*"});
}

TEST_F(PipeTest, TerseModeLeavesOutCorrectWords) {
    PipeClient pipe = Start();
    pipe.Tell("!");
    Lines terse = pipe.Ask("the teh cat");
    ASSERT_EQ(terse.size(), 1u);
    EXPECT_EQ(terse[0].rfind("& teh ", 0), 0u);
    EXPECT_EQ(pipe.Ask("all fine"), Lines{});
    pipe.Tell("%");
    EXPECT_EQ(pipe.Ask("all fine"), (Lines{"*", "*"}));
}

TEST_F(PipeTest, LineEndsWithCarriageReturnAnswerTheSame) {
    PipeClient pipe = Start();
    EXPECT_EQ(pipe.Ask("the cat", "\r\n"), (Lines{"*", "*"}));
    Lines answer = pipe.Ask("teh", "\r\n");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(Parse(answer[0]).head.rfind("& teh ", 0), 0u);
}

TEST_F(PipeTest, AcceptHoldsForTheSessionOnly) {
    {
        PipeClient pipe = Start();
        pipe.Tell("@Zorblax");
        pipe.Tell("#");
        EXPECT_EQ(pipe.Ask("Zorblax"), Lines{"*"});
    }
    PipeClient next = Start();
    EXPECT_NE(next.Ask("Zorblax"), Lines{"*"});
    std::ifstream custom(DataDir() / "custom.vtc");
    std::string contents((std::istreambuf_iterator<char>(custom)), {});
    EXPECT_EQ(contents.find("Zorblax"), std::string::npos);
}

TEST_F(PipeTest, AddGoesToTheCustomDictionaryThatThePlugInUses) {
    {
        PipeClient pipe = Start();
        pipe.Tell("*Zorblax");
        pipe.Tell("&QUUXLY");
        EXPECT_EQ(pipe.Ask("Zorblax quuxly"), (Lines{"*", "*"}));
    }
    std::string custom = Read(DataDir() / "custom.vtc");
    EXPECT_NE(custom.find("Zorblax"), std::string::npos) << custom;
    EXPECT_NE(custom.find("quuxly"), std::string::npos) << custom;

    PipeClient next = Start();
    EXPECT_EQ(next.Ask("Zorblax quuxly"), (Lines{"*", "*"}));
    EXPECT_EQ(Tolven({"list"}, "Zorblax and quuxly\n").status, 0);
}

TEST_F(PipeTest, UsesTheDictionariesNamedInTheSettingsFile) {
    std::filesystem::create_directories(DataDir());
    std::filesystem::path custom = root_ / "mine" / "words.txt";
    Write("mine/words.txt", "Frobnitz\n");
    Write("data/tolven/TOLVEN32.INI", "[Config]\r\nCustomDictPath=" + custom.string() + "\r\n");
    PipeClient pipe = Start();
    EXPECT_EQ(pipe.Ask("Frobnitz"), Lines{"*"});
    pipe.Tell("*Blorptastic");
    pipe.Finish();
    EXPECT_NE(Read(custom).find("Blorptastic"), std::string::npos);
    EXPECT_EQ(Read(DataDir() / "custom.vtc").find("Blorptastic"), std::string::npos);
}

TEST_F(PipeTest, AMissingDictionaryIsAnErrorBeforeTheBanner) {
    std::filesystem::create_directories(DataDir());
    Write("data/tolven/TOLVEN32.INI", "[Config]\nStandardDictPath=C:\\NOWHERE\\X.VTD\n");
    ProcessResult r = Tolven({"pipe"}, "teh\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Dictionary Not Found: C:\\NOWHERE\\X.VTD"), std::string::npos) << r.err;
}

TEST_F(PipeTest, AnswersAWholeStreamAtOnce) {
    ProcessResult r = Tolven({"pipe"}, "!\nthe teh\n*Zorblax\nZorblax\n");
    EXPECT_EQ(r.status, 0);
    size_t banner = r.out.find('\n');
    ASSERT_NE(banner, std::string::npos);
    std::string rest = r.out.substr(banner + 1);
    EXPECT_EQ(rest.rfind("& teh ", 0), 0u) << rest;
    EXPECT_EQ(rest.substr(rest.find("\n\n")), "\n\n\n");
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

using Lines = std::vector<std::string>;
class PipeFilesTest : public Workspace {};

// A word that cannot be saved is kept for the session, and standard error says so once, with
// the file and the reason.
TEST_F(PipeFilesTest, AWordThatCannotBeSavedIsToldOnceOnStandardError) {
    std::filesystem::create_directories(DataDir());
    const std::filesystem::path custom = Write("data/tolven/custom.vtc", "kept\r\n");
    std::filesystem::permissions(custom, std::filesystem::perms::owner_read);
    ProcessResult r = Tolven({"pipe"}, "*Frobnitz\n*Blorptastic\nFrobnitz Blorptastic kept\n");
    std::filesystem::permissions(custom, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n*\n*\n*\n"), std::string::npos) << r.out;
    const std::string told = "tolven: Word Not Saved: Added words cannot be saved in ";
    ASSERT_NE(r.err.find(told), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(told, r.err.find(told) + 1), std::string::npos) << r.err;  // once
    EXPECT_NE(r.err.find("custom.vtc: the file is read-only"), std::string::npos) << r.err;
    EXPECT_EQ(Read(custom), "kept\r\n");
}

// A FIFO where a dictionary should be is refused at once, never waited on.
TEST_F(PipeFilesTest, AFifoAsADictionaryNeverHangs) {
    std::filesystem::create_directories(DataDir());
    const std::filesystem::path fifo = DataDir() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    auto run = [&](const std::string& ini, const std::string& input) {
        Write("data/tolven/TOLVEN32.INI", "[Config]\r\n" + ini + "=" + fifo.string() + "\r\n");
        return RunProcess({"/usr/bin/timeout", "20", TolvenProgram(), "pipe"}, input, Env());
    };
    ProcessResult custom = run("CustomDictPath", "*Frobnitz\nFrobnitz\n");
    EXPECT_EQ(custom.status, 0) << custom.err;
    EXPECT_NE(custom.out.find("\n*\n"), std::string::npos) << custom.out;
    EXPECT_NE(custom.err.find("it is not a regular file"), std::string::npos) << custom.err;
    ProcessResult standard = run("StandardDictPath", "teh\n");
    EXPECT_EQ(standard.status, 2) << standard.err;
    EXPECT_NE(standard.err.find("Dictionary Not a File: " + fifo.string()), std::string::npos)
        << standard.err;
}

TEST_F(PipeFilesTest, ADamagedDictionaryIsCalledDamaged) {
    std::filesystem::create_directories(DataDir());
    Write("data/tolven/BROKEN.VTD", std::string(4096, 'x'));
    Write("data/tolven/TOLVEN32.INI", "[Config]\r\nStandardDictPath=C:\\BROKEN.VTD\r\n");
    ProcessResult r = Tolven({"pipe"}, "teh\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Dictionary Damaged: C:\\BROKEN.VTD"), std::string::npos) << r.err;
}

// Editors' pipes adding words to one custom dictionary at the same time.
TEST_F(PipeFilesTest, PipesAddingAtTheSameTimeKeepEveryWordWhole) {
    std::filesystem::create_directories(DataDir());
    constexpr int kPipes = 4;
    constexpr int kWords = 100;
    auto word = [](int pipe, int i) {
        std::string w = "zq";
        w += static_cast<char>('a' + pipe);
        for (int n = i + 1; n > 0; n /= 26) w += static_cast<char>('a' + n % 26);
        return w;
    };
    std::vector<std::thread> pipes;
    std::vector<int> status(kPipes, -1);
    for (int p = 0; p < kPipes; ++p)
        pipes.emplace_back([&, p] {
            std::string input;
            for (int i = 0; i < kWords; ++i) input += "*" + word(p, i) + "\n#\n";
            status[p] = Tolven({"-a"}, input).status;
        });
    for (auto& t : pipes) t.join();
    for (int p = 0; p < kPipes; ++p) EXPECT_EQ(status[p], 0) << p;
    std::map<std::string, int> seen;
    std::istringstream lines(Read(DataDir() / "custom.vtc"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++seen[line];
    }
    std::map<std::string, int> expected;
    for (int p = 0; p < kPipes; ++p)
        for (int i = 0; i < kWords; ++i) expected[word(p, i)] = 1;
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace e2e
