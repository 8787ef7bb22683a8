// pipe_test.cpp: `tolven pipe` (and `tolven -a`) against the ispell pipe protocol, with a client
// that sends a line and waits for its answer as editors do: the banner, the answer forms and
// their offsets, terse mode, the data-line escape, accepting and adding words, and the settings
// file and custom dictionary that it shares with the plug-in.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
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
    PipeClient Start(const std::string& command = "pipe",
                     const std::vector<std::string>& options = {}) const {
        std::vector<std::string> argv{TolvenProgram(), command};
        argv.insert(argv.end(), options.begin(), options.end());
        return PipeClient(argv, Env());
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
    PipeClient pipe = Start("pipe", {"-i", "utf-8"});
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
    PipeClient latin1 = Start();
    PipeClient utf8 = Start("pipe", {"--encoding", "utf-8"});
    struct Case {
        PipeClient& pipe;
        const char* line;
        const char* word;
        size_t offset;
    };
    const Case cases[] = {
        {latin1, "teh", "teh", 0},
        {latin1, "is teh", "teh", 3},
        {latin1, "^teh", "teh", 1},            // the escape counts, as ispell counts it
        {utf8, "\xe2\x82\xac teh", "teh", 2},  // UTF-8: characters, as Emacs counts
        {utf8, "^\xc3\xa9\xc3\xa9 teh", "teh", 4},
        {latin1, "\xe9\xe9 teh \xc3", "teh", 3},     // Latin-1: bytes are the characters
        {latin1, "\xc3\xa9\xc3\xa9 teh", "teh", 5},  // valid UTF-8, yet Latin-1
        {latin1, "\"teh", "teh", 1},
        {latin1, "(mesage)", "mesage", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Lines answer = c.pipe.Ask(c.line);
        answer.erase(std::remove(answer.begin(), answer.end(), "*"), answer.end());
        ASSERT_EQ(answer.size(), 1u);
        Near near = Parse(answer[0]);
        EXPECT_EQ(near.head, "& " + std::string(c.word) + " " +
                                 std::to_string(near.suggestions.size()) + " " +
                                 std::to_string(c.offset));
        EXPECT_FALSE(near.suggestions.empty());
    }
    Near teh = Parse(latin1.Ask("teh")[0]);
    EXPECT_EQ(teh.suggestions.front(), "the");
}

// Each word is answered once the word after it is known: in order, two misspellings side by
// side each with its own answer, the last word of the line too.
TEST_F(PipeTest, EveryWordOfALineIsAnsweredInOrderWithItsNeighbours) {
    PipeClient pipe = Start();
    const Lines answer = pipe.Ask("I will recieve teh parcel, frm");
    ASSERT_EQ(answer.size(), 6u);
    EXPECT_EQ(answer[0], "*");
    EXPECT_EQ(answer[1], "*");
    EXPECT_EQ(Parse(answer[2]).head.substr(0, 10), "& recieve ");
    EXPECT_EQ(Parse(answer[2]).suggestions.front(), "receive");
    EXPECT_EQ(Parse(answer[3]).suggestions.front(), "the");
    EXPECT_EQ(answer[4], "*");
    EXPECT_EQ(Parse(answer[5]).head.substr(0, 6), "& frm ");
    EXPECT_EQ(Parse(answer[5]).head.substr(Parse(answer[5]).head.rfind(' ')), " 27");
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

TEST_F(PipeTest, OffsetsOfAVeryLongLineCountCharactersToTheEnd) {
    // Over 100 KB in one line of UTF-8: every "teh" is answered at its character offset, also
    // far beyond the first 64 KB, where "café" has taken more bytes than characters.
    const int repeats = 12000;
    std::string line;
    for (int i = 0; i < repeats; ++i) line += "caf\xc3\xa9 teh ";
    ProcessResult r = Tolven({"pipe", "-i", "utf-8"}, line + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream out(r.out);
    std::string answer;
    std::getline(out, answer);  // the banner
    int flagged = 0;
    while (std::getline(out, answer) && !answer.empty()) {
        if (answer == "*") continue;
        ASSERT_EQ(answer.rfind("& teh ", 0), 0u) << answer;
        size_t colon = answer.find(':');
        ASSERT_NE(colon, std::string::npos) << answer;
        size_t space = answer.rfind(' ', colon);
        EXPECT_EQ(std::stoul(answer.substr(space + 1, colon - space - 1)),
                  static_cast<unsigned long>(9 * flagged + 5))
            << "word " << flagged;
        ++flagged;
    }
    EXPECT_EQ(flagged, repeats);
}

TEST_F(PipeTest, AWordBeyondAsciiGoesToTheEngineWhole) {
    PipeClient pipe = Start("pipe", {"-i", "utf-8"});
    Lines answer = pipe.Ask("Zorbl\xc3\xa4x");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].find("Zorbl\xc3\xa4x "), 2u) << answer[0];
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

// As in ispell, aspell and hunspell, "*" and "&" add a word for the session and "#" saves the
// session's words: an editor that asks "Personal dictionary modified. Save?" sends "#" only on
// yes. Saved words go to the custom dictionary that the plug-in uses.
TEST_F(PipeTest, AddHoldsForTheSessionAndSaveWritesTheCustomDictionary) {
    {
        PipeClient pipe = Start();
        pipe.Tell("*Zorblax");
        pipe.Tell("&QUUXLY");
        EXPECT_EQ(pipe.Ask("Zorblax quuxly"), (Lines{"*", "*"}));
    }
    EXPECT_EQ(Read(DataDir() / "custom.vtc"), "") << "no word saved without #";
    EXPECT_EQ(Tolven({"-a"}, "*Zorblax\n").status, 0);
    EXPECT_EQ(Read(DataDir() / "custom.vtc"), "");
    {
        PipeClient pipe = Start();
        EXPECT_NE(pipe.Ask("Zorblax"), Lines{"*"});
        pipe.Tell("*Zorblax");
        pipe.Tell("&QUUXLY");
        pipe.Tell("#");
        pipe.Tell("#");  // saved once
        EXPECT_EQ(pipe.Ask("Zorblax quuxly"), (Lines{"*", "*"}));
    }
    EXPECT_EQ(Read(DataDir() / "custom.vtc"), "Zorblax\r\nquuxly\r\n");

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
    pipe.Tell("#");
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
    ProcessResult r = Tolven({"pipe"}, "*Frobnitz\n*Blorptastic\n#\nFrobnitz Blorptastic kept\n");
    std::filesystem::permissions(custom, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n*\n*\n*\n"), std::string::npos) << r.out;
    const std::string told = "tolven: Word Not Saved: Added words cannot be saved in ";
    ASSERT_NE(r.err.find(told), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(told, r.err.find(told) + 1), std::string::npos) << r.err;  // once
    // The file by its place on this machine, after the plug-in's name for it.
    EXPECT_NE(r.err.find("C:\\custom.vtc (" + custom.string() + "): the file is read-only"),
              std::string::npos)
        << r.err;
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
    ProcessResult custom = run("CustomDictPath", "*Frobnitz\n#\nFrobnitz\n");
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

namespace e2e {
namespace {

using Lines = std::vector<std::string>;

// tolven as ispell for its clients: the options that editors and mail programs pass, list
// mode, the run's one encoding, TeX and nroff text, addresses, typographic punctuation, and the
// dictionary chosen for one run.
class IspellClientTest : public Workspace {
  protected:
    // The answer lines after the banner, each cut after its offset (the suggestions left out).
    Lines Heads(const std::vector<std::string>& args, const std::string& input) const {
        ProcessResult r = Tolven(args, input);
        EXPECT_EQ(r.status, 0) << r.err;
        Lines heads;
        std::istringstream out(r.out);
        std::string line;
        std::getline(out, line);
        EXPECT_EQ(line.rfind("@(#) International Ispell", 0), 0u) << r.out;
        while (std::getline(out, line)) heads.push_back(line.substr(0, line.find(':')));
        return heads;
    }
};

TEST_F(IspellClientTest, EachOptionIsAcceptedWithItsEffect) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        Lines heads;
    };
    const Case cases[] = {
        // changing nothing: ispell's -m -B -C -S -P -x, -w CHARS, -T TYPE
        {{"-a", "-m", "-B", "-C", "-S", "-P", "-x", "-w", "'", "-Tlatin1"},
         "the teh\n",
         {"*", "& teh 10 4", ""}},
        {{"pipe", "-B"}, "the\n", {"*", ""}},
        // -W N: words of N characters or fewer are correct
        {{"-a", "-W", "3"}, "teh mesage\n", {"*", "& mesage 10 4", ""}},
        {{"-a", "-W3"}, "teh\n", {"*", ""}},
        // -t: TeX from the start; -n: nroff
        {{"-a", "-t"}, "\\emph{wrod}\n", {"& wrod 10 6", ""}},
        {{"-a", "-n"}, ".TH wrod \\fBteh\\fR\n", {"& wrod 10 4", "& teh 10 12", ""}},
        // -d NAME and --dict NAME
        {{"-a", "-d", "british"}, "colour\n", {"*", ""}},
        {{"-a", "-dbritish"}, "colour\n", {"*", ""}},
        {{"pipe", "--dict", "en_GB"}, "colour\n", {"*", ""}},
        {{"pipe", "--dict=en-gb"}, "colour\n", {"*", ""}},
        {{"-a", "-d", "BRITISH.VTD"}, "colour\n", {"*", ""}},
        {{"-a", "-d", "en_AU"}, "colour\n", {"*", ""}},
        {{"-a", "-d", "canadian"}, "colour\n", {"*", ""}},
        {{"-a", "-d", "american"}, "colour\n", {"& colour 10 0", ""}},
        {{"-a", "-d", "english"}, "colour\n", {"& colour 10 0", ""}},
        {{"-a", "-d", "en_US"}, "colour\n", {"& colour 10 0", ""}},
        // -i and --encoding: one encoding for the run
        {{"-a", "-i", "utf-8"}, "\xe2\x82\xac teh\n", {"& teh 10 2", ""}},
        {{"-a", "--encoding", "utf-8"}, "\xe2\x82\xac teh\n", {"& teh 10 2", ""}},
        {{"-a", "--encoding=latin1"}, "\xe2\x82\xac teh\n", {"& teh 10 4", ""}},
        {{"-a", "-i", "cp1252"}, "\x93teh\x94\n", {"& teh 10 1", ""}},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(Heads(c.args, c.input), c.heads);
    }
}

TEST_F(IspellClientTest, ADictionaryPathAndAnUnknownName) {
    std::string british = (std::filesystem::path(TolvenProgram()).parent_path() / "BRITISH.VTD");
    EXPECT_EQ(Heads({"-a", "-d", british}, "colour\n"), (Lines{"*", ""}));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-a", "-d", "klingon"},
                                                 {"pipe", "--dict", "ru_RU"},
                                                 {"list", "--dict", "klingon"},
                                                 {"check", "--dict", "klingon", "x.txt"}}) {
        SCOPED_TRACE(args[2]);
        ProcessResult r = Tolven(args, "colour\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("unknown dictionary '" + args[2] + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("british or en_GB"), std::string::npos) << r.err;
    }
    ProcessResult r = Tolven({"-a", "--encoding", "ebcdic"}, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("choose utf-8, latin1 or cp1252"), std::string::npos) << r.err;
}

// `tolven list --dict` for one run: the stored StandardDictPath stays as it was, and so does
// every other byte of the settings file.
TEST_F(IspellClientTest, ListTakesADictionaryForOneRunOnly) {
    std::filesystem::create_directories(DataDir());
    Write("data/tolven/TOLVEN32.INI",
          "[Config]\r\nStandardDictPath=C:\\PLUGINS\\AMERICAN.VTD\r\nSuggestions Limit=7\r\n");
    ASSERT_EQ(Tolven({"list"}, "The end.\n").status, 0);  // the plug-in stores its defaults
    const std::string ini = Read(DataDir() / "TOLVEN32.INI");
    ProcessResult british = Tolven({"list", "--dict", "british", "--words"}, "The colour.\n");
    EXPECT_EQ(british.status, 0) << british.out << british.err;
    ProcessResult american = Tolven({"list", "--words"}, "The colour.\n");
    EXPECT_EQ(american.status, 1);
    EXPECT_EQ(american.out, "colour\n");
    EXPECT_EQ(Tolven({"list", "--words", "--dict", "en_US"}, "The colour.\n").out, "colour\n");
    EXPECT_EQ(Read(DataDir() / "TOLVEN32.INI"), ini);
}

// -l, as ispell -l and hunspell -l: every misspelled word in order, one a line, exit status 0
// (flyspell takes any other status as a failure).
TEST_F(IspellClientTest, ListModePrintsTheMisspelledWords) {
    ProcessResult r = Tolven({"-l"}, "Thanks for teh mesage.\n\nAgain teh end\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "teh\nmesage\nteh\n");
    EXPECT_EQ(Tolven({"-l", "-B", "-t"}, "\\emph{wrod} fine\n").out, "wrod\n");
    EXPECT_EQ(Tolven({"-l", "-i", "utf-8"}, "caf\xc3\xa9 caf\xc3\xa8\n").out, "caf\xc3\xa8\n");
    EXPECT_EQ(Tolven({"-l", "-d", "british"}, "colour color\n").out, "color\n");
    EXPECT_EQ(Tolven({"-l"}, "*teh\n^teh\n").out, "teh\nteh\n");  // no control lines
    EXPECT_EQ(Tolven({"pipe", "-l"}, "teh\n").out, "teh\n");
}

// -l reads its whole input before it answers, so without -i it reads it as `tolven list` does:
// UTF-8 when all of it is valid UTF-8 (what a shell's printf or cat gives), else ISO-8859-1
// (what Emacs sends to an ispell).
TEST_F(IspellClientTest, ListModeReadsUtf8WhenTheWholeInputIsUtf8) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string out;
    };
    const std::string letter = Read(std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests" / "e2e" /
                                    "data" / "accented_names.txt");
    const Case cases[] = {
        {"curly quotes", {"-l"}, "the \u201cseparate\u201d track, teh\n", "teh\n"},
        {"UTF-8 words", {"-l"}, "caf\u00e8 na\u00efve\n", "caf\u00e8\n"},
        {"Latin-1 words", {"-l"}, "caf\xe8 na\xefve\n", "caf\xe8\n"},
        {"one Latin-1 byte",
         {"-l"},
         "the \u201cseparate\u201d track\ncaf\xe8\n",
         "separate\xe2\ncaf\xe8\n"},
        {"told",
         {"-l", "-i", "latin1"},
         "the \u201cseparate\u201d track teh\n",
         "separate\xe2\nteh\n"},
        {"letter", {"-l"}, letter, Tolven({"-l", "-i", "utf-8"}, letter).out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult r = Tolven(c.args, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// -p FILE is the session's personal dictionary: its words are correct and saved words go there,
// not to the custom dictionary of the settings file, each on a line with the file's own line
// end (LF in a new file), so that other spell checkers still read it.
TEST_F(IspellClientTest, APersonalDictionaryTakesTheSavedWords) {
    std::filesystem::path personal = Write("home/.tolven_words", "Frobnitz\n");
    ProcessResult r =
        Tolven({"-a", "-p", personal.string()}, "Frobnitz\n*Blorptastic\n#\nBlorptastic\n");
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "*\n\n*\n\n") << r.err;
    EXPECT_EQ(Read(personal), "Frobnitz\nBlorptastic\n");
    EXPECT_EQ(Read(DataDir() / "custom.vtc").find("Blorptastic"), std::string::npos);
    // "~/" is the home directory, as editors write it; -l reads it too
    EXPECT_EQ(Tolven({"-l", "-p", "~/.tolven_words"}, "Blorptastic Frobnitz teh\n").out, "teh\n");

    struct Case {
        const char* name;
        std::optional<std::string> before;  // nothing: no file yet
        std::string after;
    };
    const Case cases[] = {
        {"new", std::nullopt, "Zorblax\nQuuxly\n"},
        {"empty", "", "Zorblax\nQuuxly\n"},
        {"LF", "Frobnitz\n", "Frobnitz\nZorblax\nQuuxly\n"},
        {"CR LF", "Frobnitz\r\n", "Frobnitz\r\nZorblax\r\nQuuxly\r\n"},
        {"LF, no last line end", "Frobnitz", "Frobnitz\nZorblax\nQuuxly\n"},
        {"CR LF, no last line end", "Frobnitz\r\nFoo", "Frobnitz\r\nFoo\r\nZorblax\r\nQuuxly\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = root_ / "personal.txt";
        std::filesystem::remove(file);
        if (c.before) Write("personal.txt", *c.before);
        EXPECT_EQ(Tolven({"-a", "-p", file.string()}, "*Zorblax\n#\n*Quuxly\n#\n").status, 0);
        EXPECT_EQ(Read(file), c.after);
    }
}

// The encoding is the run's, never guessed per line: ISO-8859-1 unless told (as Emacs sends to
// a program it takes for ispell), so a Latin-1 line that happens to be valid UTF-8 keeps its
// byte offsets; offsets count the encoding's characters; words are checked and suggested whole,
// in the run's encoding.
TEST_F(IspellClientTest, OneEncodingForTheRun) {
    struct Case {
        const char* encoding;
        std::string line;
        Lines answer;  // whole lines
    };
    const Case cases[] = {
        {"latin1", "caf\xe9 na\xefve wrod", {"*", "*"}},
        {"latin1", "caf\xc3\xa9 wrod", {}},  // "cafÃ" then "wrod" at byte 6
        {"utf-8", "caf\xc3\xa9 na\xc3\xafve wrod", {"*", "*"}},
        {"utf-8", "\xe9 caf\xc3\xa9 wrod", {"*"}},  // a stray byte is one character
        {"cp1252",
         "\x93"
         "caf\xe9\x94 \x85 wrod",
         {"*"}},
    };
    const size_t wrodAt[] = {11, 6, 11, 7, 9};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.line);
        ProcessResult r = Tolven({"-a", "--encoding", c.encoding}, c.line + "\n");
        std::istringstream out(r.out);
        Lines lines;
        for (std::string line; std::getline(out, line);) lines.push_back(line);
        ASSERT_GE(lines.size(), 3u) << r.out;
        Lines words(lines.begin() + 1, lines.end() - 2);
        if (!c.answer.empty()) {
            EXPECT_EQ(words, c.answer);
        }
        EXPECT_EQ(lines[lines.size() - 2].rfind("& wrod 10 " + std::to_string(wrodAt[i]) + ":", 0),
                  0u)
            << lines[lines.size() - 2];
    }
    // suggestions in the run's encoding
    EXPECT_EQ(Heads({"-a", "-i", "utf-8"}, "caf\xc3\xa8\n").front(), "& caf\xc3\xa8 10 0");
    ProcessResult utf8 = Tolven({"-a", "-i", "utf-8"}, "caf\xc3\xa8\n");
    EXPECT_NE(utf8.out.find(": caf\xc3\xa9, "), std::string::npos) << utf8.out;
    ProcessResult latin1 = Tolven({"-a"}, "clich\xe8\n");
    EXPECT_NE(latin1.out.find("& clich\xe8 10 0: clich\xe9, "), std::string::npos) << latin1.out;
    // adding a word in the run's encoding
    ProcessResult added = Tolven({"-a", "-i", "utf-8"}, "*Zorbl\xc3\xa4x\n#\nZorbl\xc3\xa4x\n");
    EXPECT_EQ(added.out.substr(added.out.find('\n') + 1), "*\n\n");
    EXPECT_NE(Read(DataDir() / "custom.vtc").find("Zorbl\xe4x"), std::string::npos);
    EXPECT_EQ(Heads({"-a"}, "Zorbl\xe4x\n"), (Lines{"*", ""}));
}

TEST_F(IspellClientTest, TexModeSkipsCommands) {
    struct Case {
        std::string input;
        Lines heads;
    };
    const Case cases[] = {
        {"+\n\\emph{wrod} teh\n", {"& wrod 10 6", "& teh 10 12", ""}},
        {"+\n\\begin{itemze} \\ref{sec:intro} \\cite[teh]{knuth84} fine\n",
         {"& teh 10 37", "*", ""}},
        {"+\n\\\\teh 50\\% done\n", {"& teh 10 2", "*", ""}},
        {"\\emph{wrod}\n", {"& emph 10 1", "& wrod 10 6", ""}},
        {"+\n-\n\\emph{wrod}\n", {"& emph 10 1", "& wrod 10 6", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Heads({"-a"}, c.input), c.heads);
    }
}

// URLs and e-mail addresses are passed over whole, as Hunspell does; typographic punctuation is
// never part of a word.
TEST_F(IspellClientTest, AddressesAndPunctuation) {
    struct Case {
        std::string line;
        Lines heads;
    };
    const Case cases[] = {
        {"see https://www.exmaple.org/pth wrod", {"*", "& wrod 10 32"}},
        {"at www.exmaple.co.uk, or ftp://ftp.exmple.org teh", {"*", "*", "& teh 10 46"}},
        {"mail <maria.lopez@example.org> or mailto:jdoe@exmple.org teh", {"*", "*", "& teh 10 57"}},
        {"(maria.lopez@example.org) teh", {"& teh 10 26"}},
        {"a @ sign and teh", {"*", "*", "*", "& teh 10 13"}},
        {"\xe2\x80\x9csmart quotes\xe2\x80\x9d \xe2\x80\x98teh\xe2\x80\x99",
         {"*", "*", "& teh 10 16"}},
        {"\xe2\x80\x9cteh\xe2\x80\x9d", {"& teh 10 1"}},
        {"wait\xe2\x80\xa6teh", {"*", "& teh 10 5"}},
        {"teh\xe2\x80\x94wrod\xe2\x80\x93teh", {"& teh 10 0", "& wrod 10 4", "& teh 10 9"}},
        {"non-breaking\xc2\xa0space", {"*", "*", "*"}},
        {"extra\xc2\xad"
         "ordinary",
         {"*", "*"}},
        {"isn\xe2\x80\x99t it", {"*", "*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Lines heads = Heads({"-a", "-i", "utf-8"}, c.line + "\n");
        ASSERT_FALSE(heads.empty());
        heads.pop_back();
        EXPECT_EQ(heads, c.heads);
    }
    // the same in ISO-8859-1: NBSP and soft hyphen are breaks
    EXPECT_EQ(Heads({"-a"},
                    "non-breaking\xa0space extra\xad"
                    "ordinary\n"),
              (Lines{"*", "*", "*", "*", "*", ""}));
}

}  // namespace
}  // namespace e2e
