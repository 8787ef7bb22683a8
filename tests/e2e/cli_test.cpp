// cli_test.cpp: the command line and the data directory: --help names the plug-in's command by
// the text the plug-in gives, --version shows what the plug-in says of itself, malformed
// command lines are refused, --dict takes the names of the dictionaries' table, and the data
// directory is found by the XDG rules and prepared with the links to the dictionaries.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "shipped_dictionaries.h"
#include "tmux_session.h"
#include "workspace.h"

namespace e2e {
namespace {

// Runs the built program as a child process and checks its exit status, its two output streams and
// the files it leaves behind. Both fixtures are empty and only group the tests; paths, environment
// and launching come from Workspace. Most tests launch through Tolven, while the mutt test needs a
// terminal session and the XDG cases call RunProcess with an environment of their own. Across the
// tests, status 0 means nothing to report, 1 a misspelling found by list, and 2 a refused command
// line or a failed run.
class CommandLineTest : public Workspace {};

TEST_F(CommandLineTest, HelpNamesTheCommandByThePlugInsItemText) {
    for (const char* arg : {"--help", "-h", "help"}) {
        SCOPED_TRACE(arg);
        ProcessResult r = Tolven({arg});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("the plug-in's \"Spell Check\" on FILE"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("--config-dir DIR"), std::string::npos);
    }
    // Checked once after the loop, so a directory left by any of the three spellings fails the
    // test.
    EXPECT_FALSE(std::filesystem::exists(DataDir())) << "asking for help creates nothing";
}

// --help fits a terminal of 80 columns, and has its lines to fit: the usage line first, then
// the commands (an empty or cut-short help would fit any terminal).
TEST_F(CommandLineTest, HelpFitsEightyColumns) {
    ProcessResult r = Tolven({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: tolven ")) << r.out;
    std::istringstream lines(r.out);
    int count = 0, wide = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        size_t columns = 0;
        for (char c : line) columns += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        if (columns > 80 && ++wide <= 4) ADD_FAILURE() << columns << " columns: " << line;
    }
    EXPECT_GE(count, 20) << r.out;
}

TEST_F(CommandLineTest, WithoutACommandAShortUsageGoesToStandardError) {
    // The second case gives a global option with its value but still no command, which must count
    // as no command at all.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--config-dir", (root_ / "cfg").string()}}) {
        SCOPED_TRACE(args.size());
        ProcessResult r = Tolven(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("Usage: tolven [--config-dir DIR] COMMAND [ARGS]\n"))
            << r.err;
        EXPECT_NE(r.err.find("tolven --help"), std::string::npos) << r.err;
        EXPECT_LT(std::count(r.err.begin(), r.err.end(), '\n'), 8) << r.err;
    }
}

// mutt runs its ispell setting as "ISPELL -x FILE" through the shell: with README's
// `set ispell="tolven check --mode=email"` that is `tolven check --mode=email -x FILE`, in mutt's
// terminal, and the quoted lines of the reply are passed over.
TEST_F(CommandLineTest, CheckTakesIspellsNoBackupFlagAsMuttPassesIt) {
    const std::string reply = "> a quoted mesage\nA clean message.\n";
    std::filesystem::path file = Write("mutt-1234-0.txt", reply);
    TmuxSession t({"/bin/sh", "-c", TolvenProgram() + " check --mode=email -x " + file.string()},
                  Env());
    EXPECT_EQ(t.WaitForExit(), 0) << t.lastScreen;
    EXPECT_EQ(Read(file), reply);
    EXPECT_EQ(t.lastScreen.find("unknown option"), std::string::npos) << t.lastScreen;
    EXPECT_EQ(t.lastScreen.find("Not in dictionary"), std::string::npos) << t.lastScreen;
}

TEST_F(CommandLineTest, VersionShowsThePlugInsDescription) {
    ProcessResult r = Tolven({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Velmora Spell Check, v1.0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("interface version 3"), std::string::npos) << r.out;
}

TEST_F(CommandLineTest, RefusesMalformedCommandLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"spell"},
        {"check", "a.txt", "b.txt"},
        {"list", "--output", "x"},
        {"check", "-o"},
        {"pipe", "extra"},
        {"settings", "x"},
        {"--config-dir"},
        {"list", "--frobnicate"},
        {"--words", "check"},
        {"list", "--mode", "sgml"},
        {"--config-dir=", "list"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        ProcessResult r = Tolven(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("Try 'tolven --help'."), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CommandLineTest, GlobalOptionsMayFollowTheCommand) {
    std::filesystem::path dir = root_ / "cfg";
    EXPECT_EQ(Tolven({"list", "--config-dir", dir.string()}, "fine\n").status, 0);
    EXPECT_EQ(Tolven({"list", "--config-dir=" + dir.string()}, "fine\n").status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "TOLVEN32.INI"));
    // The file is passed by its bare name because a full path would begin with '/' and never look
    // like an option.
    Write("-o.txt", "a mesage\n");
    ProcessResult r = Tolven({"list", "--words", "--", "-o.txt"});
    EXPECT_EQ(r.out, "mesage\n") << "after --, a name that begins with '-' is a file";
}

// As ispell, aspell and hunspell take them, an option stands anywhere on the line: before the
// mode (`tolven -d british -a`, as some clients put it) or after it, and -d is --dict for every
// command that takes a dictionary.
TEST_F(CommandLineTest, OptionsStandBeforeOrAfterTheMode) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;  // the whole output after the banner, if any
    };
    std::filesystem::path personal = Write("words.txt", "Frobnitz\n");
    const Case cases[] = {
        {{"-d", "british", "-a"}, "colour\n", "*\n\n"},
        {{"-B", "-a"}, "teh\n", "& teh"},
        {{"-p", personal.string(), "-a"}, "Frobnitz\n", "*\n\n"},
        {{"-i", "utf-8", "-a"}, "\xe2\x82\xac teh\n", "& teh 10 2:"},
        {{"-d", "british", "-l"}, "colour color\n", "color\n"},
        {{"--dict", "british", "-l"}, "colour color\n", "color\n"},
        {{"-d", "british", "list", "--words"}, "colour color\n", "color\n"},
        {{"list", "-d", "british", "--words"}, "colour color\n", "color\n"},
        {{"--dict=british", "list", "--words"}, "colour color\n", "color\n"},
        {{"--words", "list", "-dbritish"}, "colour color\n", "color\n"},
        {{"-W", "3", "pipe"}, "teh\n", "*\n\n"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        ProcessResult r = Tolven(c.args, c.input);
        EXPECT_EQ(r.err, "");
        std::string out = r.out.starts_with("@(#)") ? r.out.substr(r.out.find('\n') + 1) : r.out;
        EXPECT_EQ(out.substr(0, c.out.size()), c.out) << r.out;
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-a", "-v"}, {"-vv", "-a"}, {"-d", "british", "-v"}}) {
        ProcessResult r = Tolven(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out.starts_with("@(#) International Ispell Version 3.1.20")) << r.out;
    }
}

// An unknown dictionary is told on one line, naming the choices: an editor shows the last line
// of what its spell checker said, so no pointer to --help follows it.
TEST_F(CommandLineTest, AnUnknownDictionaryIsOneLine) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-a", "-m", "-d", "klingon"},
          {"-d", "klingon", "-l"},
          {"list", "-d", "klingon"}}) {
        ProcessResult r = Tolven(args, "Haus\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.starts_with("tolven: unknown dictionary 'klingon' (choose ")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Every name of every dictionary in the table, and its file's name, picks that dictionary's
// file, in any case and with '-' for '_'; an unknown name is refused naming every one of them,
// and --help (the manual page) names them all too.
TEST_F(CommandLineTest, DictTakesEveryNameOfTheTable) {
    // Files of the user's own in place of the links: each run stops at the dictionary it opened.
    for (const tolven::ShippedDictionary& d : tolven::kShippedDictionaries)
        Write(std::string("data/tolven/plugins/") + d.file, "not a dictionary");
    const ProcessResult unknown = Tolven({"-d", "klingon", "-l"});
    const ProcessResult help = Tolven({"--help"});
    for (const tolven::ShippedDictionary& d : tolven::kShippedDictionaries) {
        std::vector<std::string> names{d.name};
        for (const char* alias : d.aliases)
            if (alias) names.push_back(alias);
        for (const std::string& name : names) {
            EXPECT_NE(unknown.err.find(name), std::string::npos) << name << ": " << unknown.err;
            EXPECT_NE(help.out.find(name), std::string::npos) << name;
        }
        names.push_back(d.file);
        for (std::string name : names) {
            std::string other = name;
            for (char& c : other) c = c == '_' ? '-' : static_cast<char>(std::toupper(c));
            for (const std::string& given : {name, other}) {
                SCOPED_TRACE(given);
                ProcessResult r = Tolven({"-d", given, "-l"}, "word\n");
                EXPECT_EQ(r.status, 2);
                EXPECT_NE(r.err.find(std::string("Dictionary Damaged: C:\\PLUGINS\\") + d.file),
                          std::string::npos)
                    << r.err;
            }
        }
    }
}

class DataDirectoryTest : public Workspace {};

TEST_F(DataDirectoryTest, FollowsTheXdgRules) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", {}, root_ / "data" / "tolven"},
        {"HOME alone", {{"XDG_DATA_HOME", ""}}, root_ / "home" / ".local" / "share" / "tolven"},
        {"relative XDG_DATA_HOME is ignored",
         {{"XDG_DATA_HOME", "relative/dir"}},
         root_ / "home" / ".local" / "share" / "tolven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto env = Env();
        for (const auto& [k, v] : c.env) env[k] = v;
        ProcessResult r = RunProcess({TolvenProgram(), "list"}, "a mesage\n", env);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(std::filesystem::exists(c.expected / "custom.vtc")) << c.expected;
        for (const tolven::ShippedDictionary& d : tolven::kShippedDictionaries)
            EXPECT_TRUE(std::filesystem::exists(c.expected / "plugins" / d.file)) << d.file;
        std::filesystem::remove_all(c.expected);
    }
}

TEST_F(DataDirectoryTest, RenewsAStaleDictionaryLinkAndKeepsAFileOfTheUsers) {
    std::filesystem::path plugins = DataDir() / "plugins";
    std::filesystem::create_directories(plugins);
    // The target is never created, so the link dangles: exists() would call it absent although the
    // name is taken.
    std::filesystem::create_symlink(root_ / "old-build" / "AMERICAN.VTD", plugins / "AMERICAN.VTD");
    EXPECT_EQ(Tolven({"list"}, "a mesage\n").status, 1);
    // read_symlink gives the stored target itself, so this compares where the link points, not
    // what the file holds.
    EXPECT_EQ(std::filesystem::read_symlink(plugins / "AMERICAN.VTD"),
              std::filesystem::path(TolvenProgram()).parent_path() / "AMERICAN.VTD");

    // This removes the link, not its target. Were it still there, a write following it would land
    // in the dictionary beside the program.
    std::filesystem::remove(plugins / "AMERICAN.VTD");
    Write("data/tolven/plugins/AMERICAN.VTD", "not a dictionary");
    ProcessResult r = Tolven({"list"}, "a mesage\n");
    EXPECT_EQ(r.status, 2) << "the user's file is used, and it is no dictionary";
    EXPECT_NE(r.err.find("Dictionary Damaged"), std::string::npos) << r.err;
    EXPECT_EQ(Read(plugins / "AMERICAN.VTD"), "not a dictionary");
}

}  // namespace
}  // namespace e2e
