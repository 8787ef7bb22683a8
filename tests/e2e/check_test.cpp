// check_test.cpp: `tolven check` in a real terminal (tmux): one key per action in the engine's
// dialog (each button's key, a numbered suggestion, Enter, Esc, editing Change To), the screen
// fitted to the terminal's width, the summary, the terminal's mode restored after Ctrl-C and
// a hang-up, and what becomes of the file: a change kept with every other byte, Cancel in the
// middle (changes so far kept and saved), Ctrl-C and a closed terminal (file untouched), -o,
// a pipe without a reader; Ctrl-Z and fg from an interactive shell; and the refusals that need
// no terminal.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "tmux_session.h"
#include "workspace.h"

namespace e2e {
namespace {

// The blank at its end belongs to the text, since NextWord() takes what follows it as the start of
// the word. Screens() counts its occurrences, so it has to appear once in each dialog drawn.
constexpr const char* kDialog = "Not in dictionary: ";

// Screens drawn so far: one for each word, and again after an action that keeps the dialog.
size_t Screens(const std::string& output) {
    size_t n = 0;
    for (size_t p = output.find(kDialog); p != std::string::npos; p = output.find(kDialog, p + 1))
        ++n;
    return n;
}

// A check in a terminal, answered a key at a time.
struct Session {
    // Held by pointer so that a Session can be returned by value from Check() and moved, and so
    // that the terminal's object goes when the Session does.
    std::unique_ptr<TmuxSession> t;
    size_t screens = 0;  // the screens answered so far

    // Waits for the next screen, which must be about `word`, then presses `keys` (tmux names).
    void Answer(const std::string& word, const std::vector<std::string>& keys) {
        WaitForScreen(word);
        t->Keys(keys);
    }
    // Waits for the next screen and gives the word it asks about.
    std::string NextWord() {
        auto start = std::chrono::steady_clock::now();
        std::string out;
        while ((out = t->Output(), Screens(out) <= screens) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++screens;
        size_t last = out.rfind(kDialog);
        if (last == std::string::npos) return {};
        last += std::string(kDialog).size();
        return out.substr(last, out.find_first_of(" \n", last) - last);
    }
    void WaitForScreen(const std::string& word) {
        std::string got = NextWord();
        ASSERT_EQ(got, word) << t->Output();
    }
    int Exit() { return t->WaitForExit(); }
    const std::string& Screen() const { return t->lastScreen; }
    // What tolven said in the end ("tolven: ..."), its lines joined again by spaces: it is
    // broken at spaces to the terminal's width.
    std::string Said() const {
        size_t at = Screen().find("tolven: ");
        if (at == std::string::npos) return {};
        std::istringstream lines(Screen().substr(at));
        std::string said;
        for (std::string line; std::getline(lines, line) && !line.empty();)
            said += (said.empty() ? "" : " ") + line;
        return said;
    }
};

// The columns a line of the terminal takes: its UTF-8 code points.
size_t Columns(const std::string& line) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted. "Zoë" is the four bytes
    // 5a 6f c3 ab; ab is skipped, which gives 3. A character that a terminal draws two columns
    // wide would still count as one.
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
}

// Adds to the workspace a way to start `tolven check` in a terminal of a chosen width and 40
// lines, and a search for temporary files that a save left behind.
class CheckTest : public Workspace {
  protected:
    Session Check(const std::vector<std::string>& args, int width = 100,
                  std::map<std::string, std::string> extraEnv = {}) const {
        std::vector<std::string> argv{TolvenProgram(), "check"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::map<std::string, std::string> env = Env();
        // Assignment through the index lets a value in extraEnv replace the one of the same name
        // from Env().
        for (const auto& [name, value] : extraEnv) env[name] = value;
        return Session{std::make_unique<TmuxSession>(argv, env, width, 40)};
    }
    // Looks only at the entries directly in root_, not in its subfolders. A save's temporary file
    // is known by ".tolven-" in its name, as in ".m.txt.tolven-" followed by a process number and
    // six characters.
    std::vector<std::string> LeftoverFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            if (entry.path().filename().string().find(".tolven-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(CheckTest, EachActionIsOneKey) {
    // One run of the program: the file's text, the keys for the words in the order they are asked
    // about, the file's text afterwards, and a piece of the summary, which need not be the whole
    // line.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, std::string>> answers;  // word, key
        std::string result;
        std::string summary;
    };
    const Case cases[] = {
        {"r changes", "teh end\n", {{"teh", "r"}}, "the end\n", "1 changed, 0 ignored"},
        {"c, the accelerator, changes too", "teh end\n", {{"teh", "c"}}, "the end\n", "1 changed"},
        {"i ignores", "teh end\n", {{"teh", "i"}}, "teh end\n", "0 changed, 1 ignored"},
        {"I ignores all", "teh and teh\n", {{"teh", "I"}}, "teh and teh\n", "1 ignored"},
        {"R changes all",
         "teh cat and teh dog\n",
         {{"teh", "R"}},
         "the cat and the dog\n",
         "2 changed"},
        {"a adds", "Zorblax wrote\n", {{"Zorblax", "a"}}, "Zorblax wrote\n", "1 added"},
        {"Esc cancels, the changes so far kept",
         "teh one, mesage two, recieve three\n",
         {{"teh", "r"}, {"mesage", "Escape"}},
         "the one, mesage two, recieve three\n",
         "1 changed, 0 ignored"},
    };
    // The cases run one after another in the same workspace and rewrite the same file. "R changes
    // all" is asked about "teh" although the case before it ignored all of them, so Ignore All
    // must end with its run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = Write("m.txt", c.text);
        Session s = Check({file.string()});
        for (const auto& [word, key] : c.answers) s.Answer(word, {key});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        EXPECT_EQ(Read(file), c.result);
        EXPECT_EQ(Screens(s.Screen()), c.answers.size()) << "one screen per word, no Enter";
        EXPECT_NE(s.Screen().find(c.summary), std::string::npos) << s.Screen();
    }
    // Looks for the word added by the "a adds" case; the custom dictionary has to keep it after
    // the program has ended and through the later runs.
    EXPECT_NE(Read(DataDir() / "custom.vtc").find("Zorblax"), std::string::npos);
}

// aspell's email mode (--mode=email, -e): the quoted lines of a reply are passed over, and the
// writer's own lines are checked, the first and the last included.
TEST_F(CheckTest, EmailModePassesOverQuotedLines) {
    const std::string reply =
        "> I recieved teh file\n"
        "  > and teh mesage, wrod for wrod\n"
        ">> teh\n"
        "Thanks, I recieve it > teh rest\n"
        ">\n"
        "wrod\n";
    for (const char* mode : {"--mode=email", "-e"}) {
        SCOPED_TRACE(mode);
        std::filesystem::path file = Write("reply.txt", reply);
        Session s = Check({mode, file.string()});
        s.Answer("recieve", {"r"});
        s.Answer("teh", {"r"});
        s.Answer("wrod", {"r"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        EXPECT_EQ(Screens(s.Screen()), 3u) << s.Screen();
        EXPECT_EQ(Read(file),
                  "> I recieved teh file\n"
                  "  > and teh mesage, wrod for wrod\n"
                  ">> teh\n"
                  "Thanks, I receive it > the rest\n"
                  ">\n"
                  "word\n");
    }
}

// Only Esc ends the check without a question: a letter with no action here (aspell's `l`, say)
// says so and the dialog stays.
TEST_F(CheckTest, ALetterWithoutAnActionSaysSo) {
    for (const char* key : {"l", "x", "L"}) {
        SCOPED_TRACE(key);
        std::filesystem::path file = Write("m.txt", "teh end\n");
        Session s = Check({file.string()});
        s.WaitForScreen("teh");
        s.t->Keys({key});
        s.t->Keys({"r"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        EXPECT_NE(s.Screen().find(std::string("No such key: ") + key), std::string::npos)
            << s.Screen();
        EXPECT_EQ(Read(file), "the end\n");
    }
}

TEST_F(CheckTest, ADigitTakesThatSuggestion) {
    std::filesystem::path file = Write("m.txt", "a mesage here\n");
    Session s = Check({file.string()});
    s.WaitForScreen("mesage");
    std::smatch third;
    // The match results hold iterators into the searched string, so it needs a name and must live
    // until `third` is last used.
    std::string screen = s.t->Output();
    // Suggestion 3 stands at the start of a line or after three blanks, which keeps a 3 elsewhere
    // on the screen from matching. The second group is the suggested word.
    ASSERT_TRUE(std::regex_search(screen, third, std::regex("(^|\n|   )3 ([a-z]+)"))) << screen;
    s.t->Keys({"3"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    // The expected word comes from the screen, so the test does not depend on the order in which
    // the engine ranks its suggestions.
    EXPECT_EQ(Read(file), "a " + third[2].str() + " here\n");
}

TEST_F(CheckTest, EnterPressesTheButtonTheScreenMarks) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    Session s = Check({file.string()});
    s.WaitForScreen("teh");
    std::smatch mark;
    std::string screen = s.t->Output();
    // The marked button shows its key, "/Enter" and its label, which ends at two blanks. From
    // "c/Enter Change  " the group takes "Change"; the lazy match stops it from running on into
    // the next button.
    ASSERT_TRUE(std::regex_search(screen, mark, std::regex("[a-zA-Z]/Enter ([A-Za-z ]+?)  ")))
        << screen;
    s.t->Keys({"Enter"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_EQ(Read(file), mark[1] == "Change" ? "the end\n" : "teh end\n") << mark[1];
    // The line above treats every label but "Change" as one that leaves the text alone, so this
    // check limits the labels to the two the test knows.
    EXPECT_TRUE(mark[1] == "Change" || mark[1] == "Ignore") << mark[1];
}

TEST_F(CheckTest, SuggestAndOptionsActAtOnceAndKeepTheDialog) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    Session s = Check({file.string()});
    // Each of the three answers waits for a newly drawn dialog about the same word, which shows
    // that neither s nor the visit to the options moved the check on.
    s.Answer("teh", {"s"});
    s.Answer("teh", {"o"});
    // Escape must not be sent before the options are open: pressed in the dialog itself it would
    // cancel the check.
    ASSERT_TRUE(s.t->WaitFor("== Spelling Options ==")) << s.t->lastScreen;
    s.t->Keys({"Escape"});
    s.Answer("teh", {"i"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_EQ(Read(file), "teh end\n");
}

TEST_F(CheckTest, ChangeToIsEditedOnItsLine) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    Session s = Check({file.string()});
    s.Answer("teh", {"t"});
    ASSERT_TRUE(s.t->WaitFor("Change To: the")) << s.t->lastScreen;
    s.t->Keys({"Escape"});  // leaves the field as it was, and the dialog stays
    s.Answer("teh", {"t"});
    // Ctrl-U empties the field, which starts out as "the". Then "tea" loses its last letter and
    // gains an n, giving "ten"; without the clearing the result would be "theten".
    s.t->Keys({"C-u"});
    s.t->Type("tea");
    s.t->Keys({"BSpace"});
    s.t->Type("n");
    s.t->Keys({"Enter"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_EQ(Read(file), "ten end\n");
}

TEST_F(CheckTest, TheScreenFitsTheTerminalsWidth) {
    const std::string before =
        "Chère Zoë, the naïve café owner said that the long report about the harbor and "
        "the old lighthouse keeper's notes on the";
    const std::string after =
        "reached her desk yesterday, together with the photographs from the summer fair "
        "and a list of names.";
    // Every whole word of the text around "mesage", used below to tell a context line cut between
    // words from one cut inside a word.
    std::set<std::string> words;
    std::istringstream split(before + " " + after);
    for (std::string w; split >> w;) words.insert(w);
    struct Case {
        int width;
        bool color;
    };
    // Both widths are shorter than the text, so its line has to be shortened in either case. The
    // second case sets NO_COLOR and expects brackets instead of highlighting.
    for (const Case& c : {Case{80, true}, Case{120, false}}) {
        SCOPED_TRACE(c.width);
        std::filesystem::path file = Write("m.txt", before + " mesage " + after + "\n");
        std::map<std::string, std::string> env;
        if (!c.color) env["NO_COLOR"] = "1";
        Session s = Check({file.string()}, c.width, env);
        // Whatever the word-break rule makes of the accented words is ignored, up to mesage.
        for (std::string word; word != "mesage";) {
            // Words other than "mesage" are ignored one at a time; at "mesage" Escape ends the
            // run, so its dialog is the last one on the screen and rfind() below finds it.
            word = s.NextWord();
            s.t->Keys({word == "mesage" ? "Escape" : "i"});
        }
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        std::string screen = s.Screen();
        std::string block = screen.substr(screen.rfind(kDialog));
        block = block.substr(0, block.find("tolven:"));
        // Everything before the first "tolven:", so the summary, which contains the file's path,
        // is left out of the width check.
        std::string all = screen.substr(0, screen.find("tolven:"));
        std::istringstream lines(all);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(Columns(line), static_cast<size_t>(c.width)) << line;
        // The word's screen: its context line just before the "Not in dictionary" line.
        size_t at = screen.rfind(kDialog);
        // at - 1 is the line break before the dialog's line, so the search starts one earlier to
        // find the break before the context line. In "a\nctx\nNot", at is 6, the break found is at
        // 1, lineStart is 2, and the length 6 - 1 - 2 = 3 gives "ctx".
        size_t lineStart = screen.rfind('\n', at - 2) + 1;
        std::string context = screen.substr(lineStart, at - 1 - lineStart);
        EXPECT_NE(context.find("\xe2\x80\xa6"), std::string::npos) << context;
        std::string marked = c.color ? "mesage" : "[mesage]";
        EXPECT_NE(context.find(" " + marked + " "), std::string::npos) << context;
        std::istringstream tokens(context);
        for (std::string w; tokens >> w;) {
            if (w == marked) continue;
            const std::string ellipsis = "\xe2\x80\xa6";
            // The ellipsis may be joined to a word, so it is removed before the lookup. One that
            // stands alone leaves an empty token, which is skipped.
            if (size_t p = w.find(ellipsis); p != std::string::npos) w.erase(p, ellipsis.size());
            if (!w.empty()) {
                EXPECT_TRUE(words.count(w)) << "cut in a word: " << w << "\n" << context;
            }
        }
        if (c.color) {
            // Only the raw output keeps the escape sequences: 7 turns reverse video on and 27
            // turns it off, so exactly the word is highlighted.
            EXPECT_NE(s.t->RawOutput().find("\x1b[7mmesage\x1b[27m"), std::string::npos);
        }
        // One more than the line breaks, so an empty remainder after the last break counts as a
        // line too.
        size_t blockLines = std::count(block.begin(), block.end(), '\n') + 1;
        EXPECT_LE(blockLines, 8u) << block;
    }
}

// What Enter writes, the Change To text, is shown whole however narrow the terminal: where the
// line has no room for it, it goes on to the next line.
TEST_F(CheckTest, ChangeToIsShownWholeOnANarrowTerminal) {
    for (int width : {50, 45, 30}) {
        SCOPED_TRACE(width);
        std::filesystem::path file = Write("m.txt", "I will definately come to the meeting\n");
        Session s = Check({file.string()}, width);
        s.WaitForScreen("definately");
        std::string screen = s.t->Output();
        std::string dialog = screen.substr(screen.rfind(kDialog));
        EXPECT_NE(dialog.find("[definitely]"), std::string::npos) << screen;
        EXPECT_EQ(dialog.find("[defin\xe2\x80\xa6"), std::string::npos) << screen;
        s.t->Keys({"Escape"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
    }
}

// The summary is broken at spaces to the terminal's width, never inside a word.
TEST_F(CheckTest, TheSummaryIsBrokenAtSpaces) {
    std::filesystem::path file = Write("a-message-with-a-rather-long-name.txt", "teh end\n");
    const std::string summary = "tolven: 2 words checked, 1 changed, 0 ignored, 0 added; " +
                                file.string() + " saved with your changes";
    for (int width : {80, 60}) {
        SCOPED_TRACE(width);
        Write("a-message-with-a-rather-long-name.txt", "teh end\n");
        Session s = Check({file.string()}, width);
        s.Answer("teh", {"r"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        std::string screen = s.Screen();
        std::istringstream lines(screen.substr(screen.find("tolven: ")));
        std::string joined;
        for (std::string line; std::getline(lines, line) && !line.empty();) {
            EXPECT_LE(Columns(line), static_cast<size_t>(width)) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, summary) << screen;
    }
}

TEST_F(CheckTest, TheSummarySaysWhatWasDoneAndWhereTheTextWent) {
    std::filesystem::path file = Write("m.txt", "teh one, Zorblax two, mesage three, teh four\n");
    Session s = Check({file.string()});
    s.Answer("teh", {"R"});
    s.Answer("Zorblax", {"a"});
    s.Answer("mesage", {"i"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_NE(s.Said().find("tolven: 8 words checked, 2 changed, 1 ignored, 1 added; " +
                            file.string() + " saved with your changes"),
              std::string::npos)
        << s.Screen();

    Session unchanged = Check({file.string()});
    unchanged.Answer("mesage", {"i"});
    EXPECT_EQ(unchanged.Exit(), 0) << unchanged.Screen();
    EXPECT_NE(unchanged.Said().find("8 words checked, 0 changed, 1 ignored, 0 added; no "
                                    "changes; " +
                                    file.string() + " is left as it was"),
              std::string::npos)
        << unchanged.Screen();
}

TEST_F(CheckTest, TheTerminalIsInKeyModeWhileADialogWaitsAndItsModeComesBack) {
    struct Case {
        const char* name;
        std::function<void(TmuxSession&)> interrupt;
        // Ending by a signal is expected to give 128 plus its number: 130 for SIGINT, 129 for
        // SIGHUP and 143 for SIGTERM.
        int status;
    };
    const Case cases[] = {
        {"the end", [](TmuxSession& t) { t.Keys({"i"}); }, 0},
        {"Ctrl-C", [](TmuxSession& t) { t.Keys({"C-c"}); }, 128 + SIGINT},
        {"a hang-up (a closed terminal)", [](TmuxSession& t) { t.SignalProgram(SIGHUP); },
         128 + SIGHUP},
        {"a termination request", [](TmuxSession& t) { t.SignalProgram(SIGTERM); }, 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path file = Write("m.txt", "teh\n");
        Session s = Check({file.string()});
        s.WaitForScreen("teh");
        std::string before = s.t->TerminalMode(false);
        // Two empty texts would compare equal at the end and prove nothing, so the mode must have
        // been read here.
        ASSERT_FALSE(before.empty());
        EXPECT_NE(s.t->CurrentMode(), before) << "non-canonical while the dialog waits";
        c.interrupt(*s.t);
        EXPECT_EQ(s.Exit(), c.status) << s.Screen();
        EXPECT_EQ(s.t->TerminalMode(true), before);
    }
}

TEST_F(CheckTest, EnterChangesAnAccentedWordWhole) {
    // Enter at each stop: "naíve" is asked about whole and changed whole (never into "naíïve"),
    // in a UTF-8 file and in a Windows-1252 one, the emoji and the line ends kept.
    const struct {
        std::string text, naive, saved;
    } cases[] = {
        {"na\xc3\xadve wrod \xf0\x9f\x99\x82\r\n", "na\xc3\xadve",
         "na\xc3\xafve word \xf0\x9f\x99\x82\r\n"},
        {"na\xedve wrod \x80\n", "na\xc3\xadve", "na\xefve word \x80\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::path file = Write("m.txt", c.text);
        Session s = Check({file.string()});
        s.Answer(c.naive, {"Enter"});
        s.Answer("wrod", {"Enter"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        EXPECT_EQ(Read(file), c.saved);
    }
}

// A letter of accented names written by their owners (tests/e2e/data/accented_names.txt), every
// stop answered with Enter, as a hurried writer does: no name changes. The names the dictionary
// lists without their accents (Zoe, Jose, Renee, Francois, Muller, Gunther...) are no stop; at a
// name it knows in no spelling (Bjorn, Asa, Soren...) Change To holds the name and Enter
// ignores it; the planted misspellings are corrected.
TEST_F(CheckTest, EnterOnEveryStopOfALetterOfAccentedNamesChangesNoName) {
    const std::string letter = Read(std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests" / "e2e" /
                                    "data" / "accented_names.txt");
    const std::filesystem::path file = Write("letter.txt", letter);
    Session s = Check({file.string()});
    std::vector<std::string> stops;
    for (;;) {
        std::string out;
        for (auto start = std::chrono::steady_clock::now();
             (out = s.t->Output(), Screens(out) <= s.screens) &&
             out.find("tolven: ") == std::string::npos &&
             std::chrono::steady_clock::now() - start < std::chrono::seconds(30);)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (Screens(out) <= s.screens) break;  // the check has ended
        ASSERT_LT(stops.size(), 40u) << out;
        stops.push_back(s.NextWord());
        s.t->Keys({"Enter"});
    }
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    const std::string saved = Read(file);
    const char* const names[] = {
        "Bj\u00f6rn",   "Malm\u00f6",  "\u00c5sa",           "\u00c5kesson", "Fran\u00e7ois",
        "M\u00fcller",  "Zo\u00eb",    "Jos\u00e9",          "Ren\u00e9e",   "S\u00f8ren",
        "G\u00fcnther", "No\u00e9mie", "\u00c5ngstr\u00f6m", "J\u00fcrgen",  "Fr\u00e9d\u00e9ric",
        "M\u00e4rta",   "Aur\u00e9lie"};
    auto count = [](const std::string& text, const std::string& word) {
        size_t n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    };
    for (const char* name : names) {
        EXPECT_EQ(count(saved, name), count(letter, name)) << name;
        for (const char* known :
             {"Zo\u00eb", "Jos\u00e9", "Ren\u00e9e", "Fran\u00e7ois", "M\u00fcller"})
            EXPECT_EQ(std::count(stops.begin(), stops.end(), known), 0) << known << " is no stop";
    }
    for (const char* stop : {"Bj\u00f6rn", "\u00c5sa", "S\u00f8ren", "mesage"})
        EXPECT_EQ(std::count(stops.begin(), stops.end(), stop), 1) << stop << " is a stop";
    for (const char* corrected : {"message", "receive", "the copies", "address"})
        EXPECT_NE(saved.find(corrected), std::string::npos) << corrected;
}

TEST_F(CheckTest, ChangeKeepsEveryOtherByte) {
    // A Windows-1252 file, and a UTF-8 one with an emoji and CJK, which Windows-1252 lacks: the
    // editor holds them as stand-ins, and they come back byte for byte.
    const struct {
        std::string text, saved;
    } cases[] = {
        {"Price \x80 20, teh mesage\r\nline two \xfc \xdf.\r\n",
         "Price \x80 20, the mesage\r\nline two \xfc \xdf.\r\n"},
        {"Price \xe2\x82\xac 20 \xf0\x9f\x99\x82, teh mesage\r\nline \xe4\xb8\xad\xe6\x96\x87 "
         "\xc3\xbc "
         "\xc3\x9f.\r\n",
         "Price \xe2\x82\xac 20 \xf0\x9f\x99\x82, the mesage\r\nline \xe4\xb8\xad\xe6\x96\x87 "
         "\xc3\xbc "
         "\xc3\x9f.\r\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::path file = Write("m.txt", c.text);
        Session s = Check({file.string()});
        s.Answer("teh", {"r"});
        s.Answer("mesage", {"i"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        EXPECT_EQ(Read(file), c.saved);
    }
    const std::string text = "Price \x80 20, teh mesage\r\n";
    std::filesystem::path file = Write("m.txt", text);
    chmod(file.c_str(), 0640);
    Session s = Check({file.string()});
    s.Answer("teh", {"r"});
    s.Answer("mesage", {"i"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_EQ(Read(file), "Price \x80 20, the mesage\r\n");
    struct stat st {};
    stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(s.Said().find("saved with your changes"), std::string::npos) << s.Screen();
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

TEST_F(CheckTest, AFileReachedThroughALinkIsReplacedAndTheLinkStays) {
    std::filesystem::path target = Write("real/m.txt", "teh end\n");
    std::filesystem::path link = root_ / "link.txt";
    std::filesystem::create_symlink(target, link);
    Session s = Check({link.string()});
    s.Answer("teh", {"r"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    // A save that put its new file at the given path, not at the link's target, would turn the
    // link into a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "the end\n");
}

TEST_F(CheckTest, ATextThatCannotBeSavedIsKeptInTheDataDirectory) {
    std::filesystem::path file = Write("gone/m.txt", "teh end\n");
    Session s = Check({file.string()});
    s.WaitForScreen("teh");
    std::filesystem::remove_all(root_ / "gone");  // the folder goes while the check runs
    s.t->Keys({"r"});
    EXPECT_EQ(s.Exit(), 2) << s.Screen();
    std::filesystem::path kept = DataDir() / "unsaved" / "m.txt";
    EXPECT_NE(s.Screen().find("the corrected text is kept in " + kept.string()), std::string::npos)
        << s.Screen();
    EXPECT_NE(s.Said().find("1 changed, 0 ignored, 0 added; kept in " + kept.string()),
              std::string::npos)
        << s.Screen();
    EXPECT_EQ(Read(kept), "the end\n");
}

TEST_F(CheckTest, CtrlCLeavesTheFileAsItWas) {
    const std::string text = "teh one, mesage two\n";
    std::filesystem::path file = Write("m.txt", text);
    Session s = Check({file.string()});
    s.Answer("teh", {"r"});
    // Waiting for the second word makes sure that the change to "teh" was taken before the
    // interruption. Ctrl-C must drop it, whereas Escape at this point would save it.
    s.WaitForScreen("mesage");
    s.t->Keys({"C-c"});
    EXPECT_EQ(s.Exit(), 130) << s.Screen();
    EXPECT_NE(s.Screen().find("interrupted; " + file.string() + " is left as it was"),
              std::string::npos)
        << s.Screen();
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

TEST_F(CheckTest, AClosedTerminalLeavesTheFileAsItWas) {
    const std::string text = "teh one, mesage two\n";
    std::filesystem::path file = Write("m.txt", text);
    {
        Session s = Check({file.string()});
        s.Answer("teh", {"r"});
        s.WaitForScreen("mesage");
        s.t->CloseTerminal();
    }
    EXPECT_EQ(Read(file), text);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

TEST_F(CheckTest, TheEndOfTheTerminalsInputLeavesTheFileAsItWas) {
    const std::string text = "teh one, mesage two\n";
    std::filesystem::path file = Write("m.txt", text);
    Session s = Check({file.string()});
    s.Answer("teh", {"r"});
    s.Answer("mesage", {"C-d"});
    // The end of the input is treated as a failure, with status 2 and nothing saved, unlike
    // Cancel, which ends with 0 and keeps the changes so far.
    EXPECT_EQ(s.Exit(), 2) << s.Screen();
    EXPECT_NE(s.Screen().find("is left as it was"), std::string::npos) << s.Screen();
    EXPECT_EQ(Read(file), text);
}

TEST_F(CheckTest, AFileWithNothingChangedIsNotRewritten) {
    std::filesystem::path file = Write("m.txt", "teh\n");
    struct stat before {};
    stat(file.c_str(), &before);
    Session s = Check({file.string()});
    s.Answer("teh", {"i"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    struct stat after {};
    stat(file.c_str(), &after);
    // Equal contents would not show a needless save; a file written anew and renamed into place
    // would have another inode number.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_NE(s.Screen().find("no changes"), std::string::npos) << s.Screen();
}

TEST_F(CheckTest, OutputGoesElsewhereAndTheFileStays) {
    const std::string text = "teh end\n";
    std::filesystem::path file = Write("m.txt", text);
    std::filesystem::path out = root_ / "out.txt";
    {
        Session s = Check({"-o", out.string(), file.string()});
        s.Answer("teh", {"r"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        EXPECT_NE(s.Said().find("1 changed, 0 ignored, 0 added; corrected text written to " +
                                out.string()),
                  std::string::npos)
            << s.Screen();
    }
    EXPECT_EQ(Read(out), "the end\n");
    EXPECT_EQ(Read(file), text);

    std::filesystem::path stdoutFile = root_ / "stdout.txt";
    Session s{std::make_unique<TmuxSession>(
        std::vector<std::string>{"/bin/sh", "-c",
                                 "exec '" + TolvenProgram() + "' check -o - '" + file.string() +
                                     "' > '" + stdoutFile.string() + "'"},
        Env())};
    s.Answer("teh", {"r"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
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
        Session s{std::make_unique<TmuxSession>(
            std::vector<std::string>{"/bin/sh", "-c",
                                     "'" + TolvenProgram() + "' check -o '" + target + "' '" +
                                         file.string() + "' | cat > '" + piped.string() + "'"},
            Env())};
        s.Answer("teh", {"r"});
        EXPECT_EQ(s.Exit(), 0) << s.Screen();
        EXPECT_NE(s.Said().find("corrected text written to " + target), std::string::npos)
            << s.Screen();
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

// A pipe that nobody reads never holds the program: the terminal says how long the text waits
// for a reader (5 s, or TOLVEN_PIPE_WAIT seconds), and a termination request during the wait
// ends the program at once (nothing is shielded from it); with no reader by then the text is
// kept in the data directory; and a pipe that the message came out of (a FIFO, or a shell's
// <(...)) is never written back, nor called saved.
TEST_F(CheckTest, APipeWithoutAReaderNeverHoldsTheProgramNorTheText) {
    const std::string text = "teh end\n";
    std::filesystem::path file = Write("m.txt", text);
    std::filesystem::path fifo = root_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string waiting = " for a program to open " + fifo.string() + " to read the text";
    struct Wait {
        const char* set;  // TOLVEN_PIPE_WAIT, or nullptr
        const char* shown;
    };
    // The long wait shows that the request ends the wait, which would outlast the test.
    for (const Wait& wait : {Wait{nullptr, "5 s"}, Wait{"later", "5 s"}, Wait{"-1", "5 s"},
                             Wait{"0.25", "0.25 s"}, Wait{"3600", "3600 s"}}) {
        SCOPED_TRACE(wait.set ? wait.set : "(not set)");
        std::map<std::string, std::string> env;
        if (wait.set) env["TOLVEN_PIPE_WAIT"] = wait.set;
        Session s = Check({"-o", fifo.string(), file.string()}, 100, env);
        s.Answer("teh", {"r"});
        ASSERT_TRUE(s.t->WaitFor(std::string("waiting up to ") + wait.shown + waiting))
            << s.t->Output();
        s.t->SignalProgram(SIGTERM);
        EXPECT_EQ(s.Exit(), 128 + SIGTERM) << s.Screen();
        EXPECT_NE(s.Screen().find("interrupted; " + file.string() + " is left as it was"),
                  std::string::npos)
            << s.Screen();
    }
    {
        Session s = Check({"-o", fifo.string(), file.string()}, 100, {{"TOLVEN_PIPE_WAIT", "0.2"}});
        s.Answer("teh", {"r"});
        EXPECT_EQ(s.Exit(), 2) << s.Screen();
        EXPECT_NE(s.Screen().find("no program opened this pipe to read the text within 0.2 s"),
                  std::string::npos)
            << s.Screen();
        EXPECT_EQ(Read(DataDir() / "unsaved" / "fifo"), "the end\n");
    }
    struct Source {
        const char* name;
        std::string command;
    };
    const Source sources[] = {
        {"a FIFO", "'" + TolvenProgram() + "' check '" + fifo.string() + "'"},
        {"a process substitution",
         "'" + TolvenProgram() + "' check <(cat '" + file.string() + "')"},
    };
    const std::filesystem::path unsaved = DataDir() / "unsaved";
    auto keptFiles = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(unsaved))
            names.insert(entry.path().filename().string());
        return names;
    };
    std::thread writer([&] {
        int fd = open(fifo.c_str(), O_WRONLY);  // the FIFO's message, for the first check
        if (fd >= 0 && write(fd, text.data(), text.size()) > 0) close(fd);
    });
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        const std::set<std::string> before = keptFiles();
        Session s{std::make_unique<TmuxSession>(
            std::vector<std::string>{"/bin/bash", "-c", source.command}, Env())};
        s.Answer("teh", {"r"});
        EXPECT_EQ(s.Exit(), 2) << s.Screen();
        EXPECT_EQ(s.Screen().find("saved with your changes"), std::string::npos) << s.Screen();
        EXPECT_NE(s.Screen().find("is a pipe"), std::string::npos) << s.Screen();
        std::vector<std::string> added;
        for (const std::string& name : keptFiles())
            if (!before.count(name)) added.push_back(name);
        ASSERT_EQ(added.size(), 1u) << s.Screen();
        EXPECT_EQ(Read(unsaved / added.front()), "the end\n");
    }
    writer.join();
    EXPECT_EQ(Read(file), text);
}

// -o to a link whose target is not there yet: the target is made, and the link stays.
TEST_F(CheckTest, OutputThroughADanglingLinkMakesItsTarget) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    std::filesystem::create_directories(root_ / "real");
    std::filesystem::path link = root_ / "out-link";
    // A relative target is resolved from the link's own folder, so the file belongs in root_/real.
    // That folder exists already; only the file is missing.
    std::filesystem::create_symlink("real/out.txt", link);
    Session s = Check({"-o", link.string(), file.string()});
    s.Answer("teh", {"r"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(root_ / "real" / "out.txt"), "the end\n");
}

// A save killed halfway leaves its temporary file; the next save of that file removes it when
// the process that made it has ended and it has stood unchanged for a minute, and leaves every
// other file alone.
TEST_F(CheckTest, TheNextSaveRemovesATemporaryFileLeftByAKilledSave) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    // Gives a process number that surely belonged to a process now ended. _exit() keeps the child
    // from running the test program's own cleanup.
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Until it is waited for, an ended child keeps its number as a zombie and could still pass for
    // a living process.
    waitpid(ended, nullptr, 0);
    // Only this file meets every condition for removal. The others miss one each: `fresh` was just
    // written, `alive` carries the number of this running test, and `other` belongs to n.txt.
    const std::string dead = ".m.txt.tolven-" + std::to_string(ended) + "-a1B2c3";
    const std::string fresh = ".m.txt.tolven-" + std::to_string(ended) + "-d4E5f6";
    const std::string alive = ".m.txt.tolven-" + std::to_string(getpid()) + "-g7H8i9";
    const std::string other = ".n.txt.tolven-" + std::to_string(ended) + "-j0K1l2";
    for (const std::string& name : {dead, fresh, alive, other}) Write(name, "partial");
    for (const std::string& name : {dead, alive, other}) {
        // UTIME_OMIT leaves the access time alone; the modification time is set back 120 seconds,
        // well past the minute. `fresh` is not in this loop and keeps its new time.
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 120, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (root_ / name).c_str(), times, 0), 0);
    }
    Session s = Check({file.string()});
    s.Answer("teh", {"r"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_EQ(Read(file), "the end\n");
    EXPECT_FALSE(std::filesystem::exists(root_ / dead));
    for (const std::string& name : {fresh, alive, other})
        EXPECT_TRUE(std::filesystem::exists(root_ / name)) << name;
}

TEST_F(CheckTest, ReadsStandardInputAndWritesStandardOutput) {
    std::filesystem::path in = Write("in.txt", "teh end\r\n");
    std::filesystem::path out = root_ / "out.txt";
    // Standard input is the text here, so the keys have to be read from the terminal itself. No
    // file is named, and the corrected text goes to standard output with its CR LF kept.
    Session s{std::make_unique<TmuxSession>(
        std::vector<std::string>{"/bin/sh", "-c",
                                 "exec '" + TolvenProgram() + "' check < '" + in.string() +
                                     "' > '" + out.string() + "'"},
        Env())};
    s.Answer("teh", {"r"});
    EXPECT_EQ(s.Exit(), 0) << s.Screen();
    EXPECT_EQ(Read(out), "the end\r\n");
}

TEST_F(CheckTest, WithoutATerminalItRefusesAndNamesList) {
    std::filesystem::path file = Write("m.txt", "teh\n");
    ProcessResult r = Tolven({"check", file.string()});
    EXPECT_EQ(r.status, 2);
    // The message must give the full command to use instead, with the same file.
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
        // Run in a terminal, so that the refusal comes from the path or its contents and not from
        // a missing terminal.
        Session s = Check({c.path.string()});
        EXPECT_EQ(s.Exit(), 2) << s.Screen();
        EXPECT_NE(s.Screen().find(c.message), std::string::npos) << s.Screen();
    }
    // The length is given because a string built from the literal alone would end at the NUL,
    // after "te".
    EXPECT_EQ(Read(root_ / "nul.txt"), std::string("te\0h", 4));
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

class CheckJobControlTest : public Workspace {};

// Ctrl-Z in the dialog, then `fg` in an interactive shell: the terminal is in the shell's mode
// while the check is stopped, and once it goes on the dialog is drawn again and takes one key
// without Enter.
TEST_F(CheckJobControlTest, CtrlZThenFgDrawsTheDialogAgainInKeyMode) {
    std::filesystem::path file = Write("m.txt", "teh end\n");
    std::map<std::string, std::string> env = Env();
    env["PS1"] = "shell> ";
    // Wide enough for the summary on one line.
    TmuxSession t({"/bin/bash", "--norc", "--noprofile", "-i"}, env, 200);
    ASSERT_TRUE(t.WaitFor("shell> ")) << t.lastScreen;
    t.Type("'" + TolvenProgram() + "' check '" + file.string() + "'");
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor(kDialog)) << t.lastScreen;
    const size_t drawn = t.Output().size();
    t.Keys({"C-z"});
    ASSERT_TRUE(t.WaitFor("Stopped", 30, drawn)) << t.lastScreen;
    const size_t stopped = t.Output().size();
    t.Type("fg");
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor(kDialog, 30, stopped)) << "drawn again after fg: " << t.lastScreen;
    t.Keys({"r"});
    EXPECT_TRUE(t.WaitFor("saved with your changes", 30, stopped)) << t.lastScreen;
    EXPECT_EQ(Read(file), "the end\n");
    t.Type("exit");
    t.Keys({"Enter"});
    EXPECT_EQ(t.WaitForExit(), 0) << t.lastScreen;
}

}  // namespace
}  // namespace e2e
