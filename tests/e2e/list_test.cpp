// list_test.cpp: `tolven list` through the real program, plug-in, engine and dictionary:
// positions and exit statuses for messages with known misspellings, line ends, bytes beyond
// ASCII, standard input, several files, --words, the inputs it must refuse, a file that grows
// while it is listed, and a dictionary that does not open told by its real cause.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "workspace.h"

namespace e2e {
namespace {

class ListTest : public Workspace {};

struct ListCase {
    const char* name;
    std::string text;
    std::string expected;  // the output, "F" standing for the file's path
    int status;
};

std::string WithPath(std::string expected, const std::string& path) {
    std::string out;
    for (size_t i = 0; i < expected.size(); ++i) {
        bool atLineStart = i == 0 || expected[i - 1] == '\n';
        if (atLineStart && expected.compare(i, 2, "F:") == 0) {
            out += path;
            continue;
        }
        out += expected[i];
    }
    return out;
}

TEST_F(ListTest, ReportsEachMisspellingWithItsLineAndColumn) {
    const ListCase cases[] = {
        {"clean", "The weather is fine today, isn't it?\n", "", 0},
        {"two lines", "Thanks for your mesage.\nI will recieve it tomorrow.\n",
         "F:1:17: mesage\nF:2:8: recieve\n", 1},
        {"CRLF line ends", "Thanks for your mesage.\r\nI will recieve it tomorrow.\r\n",
         "F:1:17: mesage\nF:2:8: recieve\n", 1},
        {"repeated word", "teh cat and teh dog\n", "F:1:1: teh\nF:1:13: teh\n", 1},
        {"no line end at the end", "See you tommorow", "F:1:9: tommorow\n", 1},
        {"bytes beyond ASCII count as columns", "Price: \xe2\x82\xac 20 \xe9 for teh book\n",
         "F:1:21: teh\n", 1},
        {"empty file", "", "", 0},
        {"blank lines before", "\n\n\r\n   definately\n", "F:4:4: definately\n", 1},
        {"CR line ends", "Thanks for your mesage.\rI will recieve it.\r\rSee you tommorow\r",
         "F:1:17: mesage\nF:2:8: recieve\nF:4:9: tommorow\n", 1},
        {"mixed line ends", "a mesage\r\nteh\rb recieve\nc tommorow",
         "F:1:3: mesage\nF:2:1: teh\nF:3:3: recieve\nF:4:3: tommorow\n", 1},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = Write("message.txt", c.text);
        ProcessResult r = Tolven({"list", file.string()});
        EXPECT_EQ(r.out, WithPath(c.expected, file.string()));
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Read(file), c.text) << "list never changes the file";
    }
}

// aspell's email mode (--mode=email, -e) passes over the quoted lines of a reply, whatever
// their line ends, also in a message long enough to be checked in pieces.
TEST_F(ListTest, EmailModePassesOverQuotedLines) {
    const ListCase cases[] = {
        {"a reply", "> I recieved teh file\n  > and teh\nThanks, I recieve it > teh\n>\nwrod\n",
         "F:3:11: recieve\nF:3:24: teh\nF:5:1: wrod\n", 1},
        {"CR LF", "> teh\r\nteh\r\n\t> teh\r\n", "F:2:1: teh\n", 1},
        {"CR", "> teh\rteh\r> teh\r", "F:2:1: teh\n", 1},
        {"all quoted", "> teh\n>teh\n", "", 0},
        {"no word at the start", "\n> teh\n\"wrod\" > teh\n", "F:3:2: wrod\nF:3:10: teh\n", 1},
    };
    for (const char* mode : {"--mode=email", "-e"}) {
        for (const ListCase& c : cases) {
            SCOPED_TRACE(std::string(mode) + " " + c.name);
            std::filesystem::path file = Write("reply.txt", c.text);
            ProcessResult r = Tolven({"list", mode, file.string()});
            EXPECT_EQ(r.out, WithPath(c.expected, file.string()));
            EXPECT_EQ(r.status, c.status) << r.err;
        }
    }
    // A long reply, checked in pieces: each misspelling of the writer's lines, none of the quote.
    std::string reply, expected;
    for (int i = 1; i <= 8000; i += 2) {
        reply += "> a quoted line with teh and wrod in it, line after line of it\n";
        reply += "and the writer's own line, with a mesage\n";
        expected += "F:" + std::to_string(i + 1) + ":35: mesage\n";
    }
    ASSERT_GT(reply.size(), 400000u);
    std::filesystem::path file = Write("long.txt", reply);
    ProcessResult r = Tolven({"list", "-e", file.string()});
    expected = WithPath(expected, file.string());
    EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes, not " << expected.size() << ":\n"
                                   << r.out.substr(0, 400);
    EXPECT_GT(Tolven({"list", file.string()}).out.size(), r.out.size());
}

TEST_F(ListTest, ReadsStandardInputWithoutFile) {
    ProcessResult r = Tolven({"list"}, "Hello, teh world\r\n");
    EXPECT_EQ(r.out, "(standard input):1:8: teh\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(Tolven({"list", "-"}, "all good here\n").status, 0);
}

TEST_F(ListTest, AccentedWordsAndTheirPlainSpellingsAreNotFlagged) {
    // The scan hands over whole words, in UTF-8 and in Windows-1252 alike (a file that is no
    // valid UTF-8 is read as Windows-1252): a mistake behind an accent is flagged, and the
    // beginnings of accented words are no words.
    const struct {
        const char* line;
        const char* flagged;
    } cases[] = {
        // UTF-8, then Windows-1252
        {"caf\xc3\xa9 na\xc3\xafve fianc\xc3\xa9"
         "e wrod cafe naive fiancee\n",
         "wrod\n"},
        {"caf\xe9 na\xefve fianc\xe9"
         "e wrod cafe naive fiancee\n",
         "wrod\n"},
        {"na\xc3\xafvte caf\xc3\xa8 co\xc3\xb6perate caf na ing sm\n",
         "na\xc3\xafvte\ncaf\xc3\xa8\nco\xc3\xb6perate\ncaf\nna\ning\nsm\n"},
        {"na\xefvte caf\xe8 caf na\n", "na\xefvte\ncaf\xe8\ncaf\nna\n"},
    };
    for (const auto& c : cases) {
        ProcessResult r = Tolven({"list", "--words"}, c.line);
        EXPECT_EQ(r.out, c.flagged) << c.line;
        EXPECT_EQ(r.status, 1) << r.err;
    }
}

TEST_F(ListTest, LettersWithoutACaseAreOneLetterWordsLikeAnyOther) {
    // f with hook, the ordinals and the micro sign are letters, passed alone as "x" is under
    // the one-letter option, in Windows-1252 and in UTF-8 alike; two of them make a word.
    const struct {
        const char* encoding;
        const char* line;
        const char* flagged;
    } cases[] = {
        {"cp1252", "x \x83 y \xaa z \xb5 w \xba v\n", ""},
        {"utf-8", "x \xc6\x92 y \xc2\xaa z \xc2\xb5 w \xc2\xba v\n", ""},
        {"cp1252", "x \x83\x83 y \xaa\xba\n", "\x83\x83\n\xaa\xba\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ProcessResult r = Tolven({"list", "--encoding", c.encoding, "--words"}, c.line);
        EXPECT_EQ(r.out, c.flagged) << r.err;
        EXPECT_EQ(r.status, *c.flagged ? 1 : 0);
    }
}

TEST_F(ListTest, EachFileIsReadInOneEncodingOfItsOwn) {
    // One byte that is no UTF-8 makes the whole file Windows-1252, its UTF-8 lines too: there
    // "ï" is the two characters "Ã¯", a letter and a sign, so "naÃ" (accepted as a word of
    // mixed case) and "ve" of "naïve" are words of their own. A file that is valid UTF-8 beside
    // it in the same run keeps UTF-8; columns stay bytes.
    std::filesystem::path utf8 = Write("u.txt", "na\xc3\xafve wrod\n");
    std::filesystem::path mixed = Write("m.txt", "na\xc3\xafve wrod\ncaf\xe9 teh\n");
    std::filesystem::path latin1 = Write("l.txt", "na\xefve caf\xe9 wrod\n");
    ProcessResult r = Tolven({"list", utf8.string(), mixed.string(), latin1.string()});
    EXPECT_EQ(r.out, utf8.string() + ":1:8: wrod\n" + mixed.string() + ":1:5: ve\n" +
                         mixed.string() + ":1:8: wrod\n" + mixed.string() + ":2:6: teh\n" +
                         latin1.string() + ":1:12: wrod\n");
    EXPECT_EQ(r.status, 1) << r.err;
}

TEST_F(ListTest, AnEncodingNamedOnTheCommandLineHoldsForEveryFile) {
    // The mixed file read as UTF-8 keeps "naïve" whole, and its byte that is no UTF-8 ends "caf";
    // the UTF-8 file read as Latin-1 cuts "naïve".
    std::filesystem::path utf8 = Write("u.txt", "na\xc3\xafve wrod\n");
    std::filesystem::path mixed = Write("m.txt", "na\xc3\xafve wrod\ncaf\xe9 teh\n");
    const struct {
        const char* encoding;
        const char* words;
    } cases[] = {{"utf-8", "wrod\nwrod\ncaf\nteh\n"},
                 {"latin1", "ve\nwrod\nve\nwrod\nteh\n"},
                 {"cp1252", "ve\nwrod\nve\nwrod\nteh\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        ProcessResult r =
            Tolven({"list", "--words", "--encoding", c.encoding, utf8.string(), mixed.string()});
        EXPECT_EQ(r.out, c.words) << r.err;
        EXPECT_EQ(r.status, 1);
    }
    ProcessResult bad = Tolven({"list", "--encoding", "ebcdic", utf8.string()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("utf-8, latin1 or cp1252"), std::string::npos) << bad.err;
}

TEST_F(ListTest, WordsPrintsOneWordALineLikeHunspell) {
    std::filesystem::path file = Write("m.txt", "teh mesage\nand teh end\n");
    ProcessResult r = Tolven({"list", "--words", file.string()});
    EXPECT_EQ(r.out, "teh\nmesage\nteh\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(ListTest, ListsSeveralFilesInOrder) {
    std::filesystem::path a = Write("a.txt", "one mesage\n");
    std::filesystem::path b = Write("b.txt", "no mistakes\n");
    std::filesystem::path c = Write("c.txt", "fine\nteh\n");
    ProcessResult r = Tolven({"list", a.string(), b.string(), c.string()});
    EXPECT_EQ(r.out, a.string() + ":1:5: mesage\n" + c.string() + ":2:1: teh\n");
    EXPECT_EQ(r.status, 1);
}

// The output for `text` as one block among others: each "F:LINE:" moved down by `lines`.
std::string ShiftLines(const std::string& output, size_t lines) {
    std::string out;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at) + 1;
        size_t colon = output.find(':', at + 2);
        size_t line = std::stoul(output.substr(at + 2, colon - at - 2));
        out += "F:" + std::to_string(line + lines) + output.substr(colon, end - colon);
        at = end;
    }
    return out;
}

// A long message is checked in pieces; what is found must be what one check of the whole finds.
// The message is made of blocks, each known from a check of its own: lines that begin with a
// blank, a quote, a digit, a bracket or a lone CR (where a piece must not begin: the check's
// first span would take the misspelling behind that character with it), CR LF and LF ends, an
// address and a URL, a line longer than a piece, and a run of short lines (more line ends than
// one byte in eight). Each block begins with a letter after a line end, where one check of the
// whole reaches it as it reaches the block alone.
TEST_F(ListTest, ALongMessageGivesWhatOneCheckOfTheWholeGives) {
    const std::string block =
        "Dear teh team,\r\n"
        " teh after a blank\n"
        "(recieve in brackets)\n"
        "\"mesage\" in quotes\r\n"
        "\rtommorow after a lone CR\n"
        "2nd wierd item\n"
        " see http://example.com/teh and a.teh@example.com isn't it\n"
        "  mesage after two blanks\n"
        ">teh quoted\n";
    std::string longLine;
    while (longLine.size() < (300 << 10)) longLine += "a wierd word teh ";
    longLine += "\n";
    std::string shortLines;
    for (int i = 0; i < 1500; ++i) shortLines += "teh\n\n";
    const struct {
        const std::string* text;
        size_t count;
    } parts[] = {{&shortLines, 3}, {&block, 1700}, {&longLine, 1},
                 {&block, 1900},   {&longLine, 1}, {&block, 7}};

    std::string message, expected, expectedWords;
    size_t lines = 0;
    for (const auto& part : parts) {
        const std::string path = Write("part.txt", *part.text).string();
        ProcessResult alone = Tolven({"list", path});
        ProcessResult words = Tolven({"list", "--words", path});
        ASSERT_EQ(alone.status, 1) << alone.err;
        std::string output = alone.out;
        for (size_t at = 0; (at = output.find(path, at)) != std::string::npos;)
            output.replace(at, path.size(), "F");
        size_t partLines =
            static_cast<size_t>(std::count(part.text->begin(), part.text->end(), '\n'));
        if (part.text == &block) ++partLines;  // "\rLone" is one more
        for (size_t i = 0; i < part.count; ++i) {
            message += *part.text;
            expected += ShiftLines(output, lines);
            expectedWords += words.out;
            lines += partLines;
        }
    }
    ASSERT_GT(message.size(), size_t{1} << 20);  // several pieces
    std::filesystem::path file = Write("long.txt", message);
    ProcessResult r = Tolven({"list", file.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(r.out == WithPath(expected, file.string())) << "the positions differ";
    EXPECT_TRUE(Tolven({"list", "--words", file.string()}).out == expectedWords);
    EXPECT_TRUE(Tolven({"list"}, message).out == WithPath(expected, "(standard input)"));
}

// The scan's first span: a text that begins with one blank, quote or bracket directly before a
// word still has that word checked.
TEST_F(ListTest, AWordRightAfterALeadingCharacterIsChecked) {
    // A reply that begins with a blank line, a quote mark or a bracket keeps its first word; a
    // leading digit run is passed over, as "2nd" is anywhere.
    const struct {
        const char* text;
        const char* words;
    } cases[] = {{"\nteh\n", "teh\n"},
                 {"\r\n\r\nteh\r\n", "teh\n"},
                 {"\"teh\"\n", "teh\n"},
                 {" teh\n", "teh\n"},
                 {"(teh)\n", "teh\n"},
                 {"\xe2\x80\x9cteh\xe2\x80\x9d\n", "teh\n"},
                 {"> teh\n", "teh\n"},
                 {"2nd teh\n", "teh\n"},
                 {"\xc3\x89lodiee teh\n", "\xc3\x89lodiee\nteh\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ProcessResult r = Tolven({"list", "--words"}, c.text);
        EXPECT_EQ(r.out, c.words);
    }
}

TEST_F(ListTest, RefusesWhatIsNoTextFileAndGoesOnWithTheOthers) {
    struct Refused {
        const char* name;
        std::function<std::filesystem::path()> make;
        const char* message;
    };
    const Refused cases[] = {
        {"missing", [&] { return root_ / "missing.txt"; }, "No such file or directory"},
        {"directory",
         [&] {
             std::filesystem::create_directories(root_ / "folder");
             return root_ / "folder";
         },
         "is a directory"},
        {"NUL byte", [&] { return Write("nul.txt", std::string("a mesage\0more", 13)); },
         "NUL byte"},
        {"too large",
         [&] {
             std::filesystem::path big = Write("big.txt", "");
             std::filesystem::resize_file(big, (std::uintmax_t{256} << 20) + 1);
             return big;
         },
         "too large"},
    };
    std::filesystem::path good = Write("good.txt", "a mesage\n");
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path bad = c.make();
        ProcessResult r = Tolven({"list", bad.string(), good.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(bad.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, good.string() + ":1:3: mesage\n");
    }
}

// A copy of the program and what it loads beside it (its library, the plug-in, the engine and
// the dictionary) in `folder`, for a user who may not reach the build directory (a clone
// under a private directory); empty, with the reason in `why`, when that user could not reach
// the copy either.
std::string ProgramCopyForOthers(const std::filesystem::path& folder, std::string& why) {
    for (std::filesystem::path p = folder.parent_path(); !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) {
            why = p.string() + " may not be entered by other users";
            return {};
        }
        if (p == p.root_path()) break;
    }
    std::filesystem::path bin = std::filesystem::path(TolvenProgram()).parent_path();
    std::filesystem::create_directories(folder);
    chmod(folder.c_str(), 0755);
    for (const char* name :
         {"tolven", "libwinapi.so", "TOLVEN32.dll", "VSPELL32.dll", "AMERICAN.VTD"}) {
        std::error_code error;
        std::filesystem::copy_file(bin / name, folder / name, error);
        if (error) {
            why = (bin / name).string() + " cannot be copied: " + error.message();
            return {};
        }
    }
    return (folder / "tolven").string();
}

TEST_F(ListTest, RefusesAnUnreadableFile) {
    std::filesystem::path file = Write("secret.txt", "teh\n");
    chmod(file.c_str(), 0);
    std::vector<std::string> argv{TolvenProgram()};
    if (geteuid() == 0) {
        // Permissions do not stop root: read as the unprivileged user "nobody" instead, with a
        // data directory that user may write, and a copy of the program that user may run.
        const char* setpriv = "/usr/bin/setpriv";
        if (!std::filesystem::exists(setpriv))
            GTEST_SKIP() << "running as root without setpriv: permissions do not stop reading";
        chmod(root_.c_str(), 0755);
        std::string why;
        std::string program = ProgramCopyForOthers(root_ / "program", why);
        if (program.empty())
            GTEST_SKIP() << "running as root, and the user nobody cannot run tolven: " << why;
        std::filesystem::path data = root_ / "nobody";
        std::filesystem::create_directories(data);
        chmod(data.c_str(), 0777);
        argv = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
                program, "--config-dir",  data.string()};
    }
    argv.insert(argv.end(), {"list", file.string()});
    ProcessResult r = RunProcess(argv, "", Env(), root_.string());
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(file.string() + ": Permission denied"), std::string::npos) << r.err;
}

TEST_F(ListTest, FirstRunPreparesTheDataDirectory) {
    ASSERT_FALSE(std::filesystem::exists(DataDir()));
    EXPECT_EQ(Tolven({"list"}, "a mesage\n").status, 1);
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "plugins" / "AMERICAN.VTD"));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "custom.vtc"));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "TOLVEN32.INI"));
}

TEST_F(ListTest, ConfigDirReplacesTheDataDirectory) {
    std::filesystem::path dir = root_ / "elsewhere";
    EXPECT_EQ(Tolven({"--config-dir", dir.string(), "list"}, "a mesage\n").status, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "TOLVEN32.INI"));
    EXPECT_TRUE(std::filesystem::exists(dir / "custom.vtc"));
    EXPECT_FALSE(std::filesystem::exists(DataDir()));
}

TEST_F(ListTest, WordsInTheCustomDictionaryAreNotReported) {
    std::filesystem::create_directories(DataDir());
    Write("data/tolven/custom.vtc", "Zorblax\r\nmesage\n");
    ProcessResult r = Tolven({"list"}, "Zorblax sent a mesage about teh plan\n");
    EXPECT_EQ(r.out, "(standard input):1:29: teh\n");
}

TEST_F(ListTest, AMissingDictionaryIsAnError) {
    std::filesystem::create_directories(DataDir());
    Write("data/tolven/TOLVEN32.INI", "[Config]\nStandardDictPath=C:\\NOWHERE\\X.VTD\n");
    ProcessResult r = Tolven({"list"}, "text\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Dictionary Not Found"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(ListTest, AStoredDictionaryThatCannotBeOpenedSaysTheWayBack) {
    // The message names the setting and its file, and `settings --reset` puts back the defaults
    // (both paths), so that the next run checks again; the other settings stay.
    std::filesystem::create_directories(DataDir());
    Write("data/tolven/TOLVEN32.INI",
          "[Config]\nStandardDictPath=C:\\NOWHERE\\X.VTD\nCustomDictPath=C:\\NOWHERE\\x.vtc\n"
          "Suggestions Limit=7\n");
    ProcessResult failed = Tolven({"list"}, "teh\n");
    EXPECT_EQ(failed.status, 2);
    for (const char* part : {"StandardDictPath", "TOLVEN32.INI", "tolven settings --reset"})
        EXPECT_NE(failed.err.find(part), std::string::npos) << part << " in " << failed.err;

    ProcessResult reset = Tolven({"settings", "--reset"});
    EXPECT_EQ(reset.status, 0) << reset.err;
    EXPECT_NE(reset.out.find("C:\\PLUGINS\\AMERICAN.VTD = "), std::string::npos) << reset.out;
    std::string ini = Read(DataDir() / "TOLVEN32.INI");
    EXPECT_EQ(ini.find("NOWHERE"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Suggestions Limit=7"), std::string::npos) << ini;

    ProcessResult again = Tolven({"list", "--words"}, "teh\n");
    EXPECT_EQ(again.status, 1) << again.err;
    EXPECT_EQ(again.out, "teh\n");
}

// A file that grows while it is listed is listed as it was when the listing began: what is
// written to it afterwards is not read (nor could it take the reading past the size limit).
TEST_F(ListTest, AFileGrownWhileItIsListedIsReadAsItWas) {
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "qzxv blorf teh mesage zarquon qzxv\n";
    std::filesystem::path file = Write("big.txt", text);
    // The reader of the output appends to the file once the first finding has come, when the
    // listing has just begun.
    const std::string script = "'" + TolvenProgram() + "' list --words '" + file.string() +
                               "' | { dd bs=1 count=1 status=none; printf 'zgrowthword\\n' >> '" +
                               file.string() + "'; cat; }";
    ProcessResult r = RunProcess({"/bin/sh", "-c", script}, "", Env(), root_.string());
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Read(file).size(), text.size() + 12) << "the file grew";
    EXPECT_EQ(r.out.find("zgrowthword"), std::string::npos);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 40000 * 6);
}

// A dictionary that does not open is told by its real cause and its real file, and the way
// back names where it was chosen: a pipe is no file, a --dict for this run is no stored setting,
// and running out of memory is neither a missing file nor a setting to reset.
TEST_F(ListTest, ADictionaryThatDoesNotOpenIsToldByItsRealCause) {
    const std::filesystem::path fifo = root_ / "fifo.vtd";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> told, notTold;
    };
    const Case cases[] = {
        {"a FIFO",
         {"list", "--dict", fifo.string()},
         {"Dictionary Not a File: " + fifo.string(), "--dict named it for this run"},
         {"Not Found", "settings --reset"}},
        {"a mistyped --dict",
         {"list", "--dict", "/nonexistent.vtd"},
         {"Dictionary Not Found: /nonexistent.vtd", "--dict named it for this run"},
         {"StandardDictPath setting in", "settings --reset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult r = Tolven(c.args, "teh\n");
        EXPECT_EQ(r.status, 2) << r.err;
        for (const std::string& part : c.told)
            EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        for (const std::string& part : c.notTold)
            EXPECT_EQ(r.err.find(part), std::string::npos) << r.err;
    }
}

// Under a limit on the process's memory, wherever the dictionary no longer fits, the message
// says so; never that it is missing, nor to reset the setting.
TEST_F(ListTest, RunningOutOfMemoryIsToldAsSuch) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit lets through";
#else
    Tolven({"list"}, "teh\n");  // the data directory, prepared outside the limit
    int outOfMemory = 0;
    for (int kib = 4000; kib <= 24000; kib += 250) {
        ProcessResult r = RunProcess(
            {"/bin/sh", "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\" list",
             TolvenProgram()},
            "teh\n", Env(), root_.string());
        SCOPED_TRACE(std::to_string(kib) + " KiB: " + r.err);
        if (r.err.find("Not Enough Memory for the Dictionary: C:\\PLUGINS\\AMERICAN.VTD") !=
            std::string::npos)
            ++outOfMemory;
        EXPECT_EQ(r.err.find("Dictionary Not Found"), std::string::npos);
        EXPECT_EQ(r.err.find("settings --reset"), std::string::npos);
    }
    EXPECT_GT(outOfMemory, 0) << "no limit between 4000 and 24000 KiB left the dictionary out";
#endif
}

}  // namespace
}  // namespace e2e
