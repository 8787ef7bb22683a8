// terminal_presenter_test.cpp: the terminal presenter writing to a buffer: the screen it draws
// for a dialog, the keys, what each typed line does, the editor's line with its selection in
// colour and without, message boxes, the file prompt, the end of input; and once through a
// pseudo-terminal.
#include <pty.h>
#include <richedit.h>
#include <ui/terminal_presenter.h>
#include <unistd.h>

#include <termios.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "winapi/dialog_fixture.h"

namespace {

using namespace winapi_test;

// The presenter over a line of input and an output buffer, installed for the test.
struct Terminal {
    explicit Terminal(const std::string& input, bool color = false)
        : in(input), presenter(in, out, color), installed(presenter) {}
    // Members are built in the order declared: the streams first, then the presenter that is
    // handed them, then the ScopedPresenter. Destruction runs the other way, so the installation
    // ends while the presenter and both streams still exist. Keep this order when adding members.
    std::istringstream in;
    std::ostringstream out;
    ui::TerminalPresenter presenter;
    ui::ScopedPresenter installed;
};

// Fills the test dialog's lists as the screen tests expect.
DialogBehaviour WithLists() {
    // The lambda captures nothing, so the behaviour can be returned by value and run later without
    // a dangling reference.
    DialogBehaviour behaviour;
    behaviour.init = [](HWND dialog) {
        // Setting the field's text makes the field notify its dialog. That is why tests that
        // compare the whole log first drop the entries that start with "201/".
        SetDlgItemTextA(dialog, kField, "draft");
        for (const char* s : {"alpha", "beta"})
            SendDlgItemMessageA(dialog, kNotifyList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // The index counts from 0 and the item must already be in the list, so this follows the
        // loop. Index 1 is "beta", which the screen numbers from 1 and draws as " > 2. beta". The
        // quiet list gets no selection, so its line has no arrow.
        SendDlgItemMessageA(dialog, kNotifyList, LB_SETCURSEL, 1, 0);
        SendDlgItemMessageA(dialog, kQuietList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("gamma"));
        return TRUE;
    };
    return behaviour;
}

// The input is empty, so the dialog is drawn once and then cancelled by the end of input. That
// lets the whole output be compared as one string. Numbering starts at 1 again for the second
// list, and the disabled button shows "<->" in place of a key.
TEST(TerminalPresenter, DrawsTheDialogRowByRowWithAKeyForEachControl) {
    Terminal t("");
    DialogBehaviour behaviour = WithLists();
    RunDialog(kTestDialog, behaviour);
    EXPECT_EQ(t.out.str(),
              "\n"
              "== Test Dialog ==\n"
              "Name:   <n> [draft]\n"
              "<w> [ ] Whole words   <p> [ ] Plain\n"
              "List 1:   List 2:\n"
              "   1. alpha\n"
              " > 2. beta\n"
              "   1. gamma\n"
              "[]   <-> Disabled\n"
              "<e> Nested...   <o> OK (Enter)   <c> Cancel (Esc)\n"
              "> ");
}

// With a single button, Enter and Esc both lead to OK, so both are named beside it. The empty
// input also answers IDOK.
TEST(TerminalPresenter, AMessageBoxShowsItsTextAndButtons) {
    Terminal t("");
    EXPECT_EQ(MessageBoxA(nullptr, "C:\\X\\AMERICAN.VTD", "Dictionary Not Found", MB_OK), IDOK);
    EXPECT_EQ(t.out.str(),
              "\n== Dictionary Not Found ==\nC:\\X\\AMERICAN.VTD\n<o> OK (Enter) (Esc)\n> ");
}

// One row of the input table: the lines typed, then what the dialog must return, log and show on
// its last screen.
struct InputCase {
    const char* name;
    std::string input;
    INT_PTR result;
    // An entry is the control's id, a slash and the notification code, in the order received:
    // "204/1" and then "204/2" for a double click on the first list.
    std::vector<std::string> log;  // the commands the procedure got
    std::string field;             // the field's text at the end
    UINT autoCheck;
    // Counted from 0, while the screen counts from 1: 0 expects " > 1. alpha" and 1 expects " > 2.
    // beta".
    int listSelection;
};

class TerminalInputTest : public ::testing::TestWithParam<InputCase> {};

// The result and the log come back from the dialog itself, but the state of the controls is read
// from the screen text, since the windows are gone once RunDialog returns.
TEST_P(TerminalInputTest, EachLineIsOneAction) {
    const InputCase& c = GetParam();
    Terminal t(c.input);
    DialogBehaviour behaviour = WithLists();
    // A row that used up its lines too early would meet the end of input and return IDCANCEL, so a
    // miscounted line shows here as a wrong result and not as a hang.
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), c.result);
    std::vector<std::string> log;
    for (const std::string& entry : behaviour.log)
        if (entry.rfind("201/", 0) != 0)  // the field's own notifications
            log.push_back(entry);
    EXPECT_EQ(log, c.log);
    // What the screen showed last: the field's text, the check box, the list's selection.
    std::string screen = t.out.str();
    // The dialog is drawn again after an action that leaves it open, so the last title starts the
    // newest screen. Without this cut, the checks below could match an older drawing.
    screen = screen.substr(screen.rfind("== Test Dialog =="));
    // Both brackets are part of the search, so the match is on the full text: an emptied field
    // must read "<n> []".
    EXPECT_NE(screen.find("<n> [" + c.field + "]"), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.autoCheck ? "[x] Whole words" : "[ ] Whole words"), std::string::npos);
    EXPECT_NE(screen.find(c.listSelection == 0 ? " > 1. alpha" : " > 2. beta"), std::string::npos);
}

// The dialog starts with "draft", an unchecked box and item 2 selected, and the rows differ from
// that only by their input. "1!" and an empty line give 204/1, 204/2 and then 1/0 for OK. "2.1"
// means item 1 of list 2, which has no notifications, so only OK is logged. In "n", empty, empty,
// the first empty line ends the edit with the text kept and the second presses OK, while a line of
// one space clears the field.
const InputCase kInputCases[] = {
    {"KeyOfAButton", "o\n", IDOK, {"1/0"}, "draft", 0, 1},
    {"KeysIgnoreCase", "O\n", IDOK, {"1/0"}, "draft", 0, 1},
    {"EmptyLineIsEnter", "\n", IDOK, {"1/0"}, "draft", 0, 1},
    {"EscWord", "esc\n", IDCANCEL, {"2/0"}, "draft", 0, 1},
    {"EscapeCharacter", "\x1b\n", IDCANCEL, {"2/0"}, "draft", 0, 1},
    {"EndOfInputCancels", "", IDCANCEL, {"2/0"}, "draft", 0, 1},
    {"UnknownKeyIsSaidAndAskedAgain", "q\nzz\no\n", IDOK, {"1/0"}, "draft", 0, 1},
    {"CheckBoxToggles", "w\n\n", IDOK, {"202/0", "1/0"}, "draft", 1, 1},
    {"FieldEditedOnTheNextLine", "n\nhello world\n\n", IDOK, {"1/0"}, "hello world", 0, 1},
    {"EnterKeepsTheField", "n\n\n\n", IDOK, {"1/0"}, "draft", 0, 1},
    {"ASpaceEmptiesTheField", "n\n \n\n", IDOK, {"1/0"}, "", 0, 1},
    {"EndOfInputWhileEditing", "n\n", IDCANCEL, {"2/0"}, "draft", 0, 1},
    {"NumberPicksAListItem", "1\n\n", IDOK, {"204/1", "1/0"}, "draft", 0, 0},
    {"BangDoubleClicks", "1!\n\n", IDOK, {"204/1", "204/2", "1/0"}, "draft", 0, 0},
    {"SecondListByItsNumber", "2.1\n\n", IDOK, {"1/0"}, "draft", 0, 1},
    {"NoSuchItem", "7\n3.1\n\n", IDOK, {"1/0"}, "draft", 0, 1},
    {"ADisabledButtonHasNoKey", "d\n\n", IDOK, {"1/0"}, "draft", 0, 1},
};
// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, TerminalInputTest, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list has two items, so 9 is out of range. Both messages repeat what was typed, and the last
// empty line closes the dialog with OK.
TEST(TerminalPresenter, SaysWhatItDidNotUnderstand) {
    Terminal t("q\n9\n\n");
    DialogBehaviour behaviour = WithLists();
    RunDialog(kTestDialog, behaviour);
    EXPECT_NE(t.out.str().find("No such key: q\n"), std::string::npos);
    EXPECT_NE(t.out.str().find("No such item: 9\n"), std::string::npos);
}

TEST(TerminalPresenter, ANumberFieldTakesDigitsOnly) {
    // Three tries at the field: "12a" has a letter, " 7" has a leading space, and "42" is
    // accepted. The last empty line presses OK.
    Terminal t("n\n12a\nn\n 7\nn\n42\n\n");
    DialogBehaviour behaviour = WithLists();
    std::vector<std::string> seen;
    // This replaces the init from WithLists, so the lists stay empty and the field starts at "5".
    behaviour.init = [](HWND dialog) {
        HWND field = GetDlgItem(dialog, kField);
        // The digits-only bit is added to the style the field already has, so its other bits
        // survive. It is set while the dialog starts, so the presenter has to look at the style of
        // the live window.
        SetWindowLongPtrA(field, GWL_STYLE, GetWindowLongPtrA(field, GWL_STYLE) | ES_NUMBER);
        SetDlgItemTextA(dialog, kField, "5");
        return TRUE;
    };
    // The field is read inside the command, before EndDialog, because its window does not outlive
    // RunDialog. The lambda refers to `seen`, which must live until the dialog is done.
    behaviour.command = [&](HWND dialog, WORD id, WORD) {
        if (id == IDOK) {
            char text[16] = "";
            GetDlgItemTextA(dialog, kField, text, sizeof text);
            seen.push_back(text);
            EndDialog(dialog, id);
        }
        return true;
    };
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), IDOK);
    // A single entry shows that OK came once and that neither refused line reached the field's
    // final text.
    EXPECT_EQ(seen, std::vector<std::string>{"42"});
    EXPECT_NE(t.out.str().find("Digits only: 12a\n"), std::string::npos) << t.out.str();
    EXPECT_NE(t.out.str().find("Digits only:  7\n"), std::string::npos) << t.out.str();
}

TEST(TerminalPresenter, NestedDialogsAreDrawnInTurn) {
    // "e" opens the nested dialog, "o" closes it, and the empty line presses OK in the outer one.
    // Both dialogs read from the same input, so the order of the lines is the order of the
    // dialogs.
    Terminal t("e\no\n\n");
    DialogBehaviour outer, inner;
    // Running the second dialog inside the first one's command keeps the outer dialog open and
    // waiting until the inner one returns. Cancel ends the outer dialog too, so running out of
    // input still finishes the test.
    outer.command = [&](HWND dialog, WORD id, WORD) {
        if (id == kNested)
            RunDialog(kNestedDialog, inner, dialog);
        else if (id == IDOK || id == IDCANCEL)
            EndDialog(dialog, id);
        return true;
    };
    EXPECT_EQ(RunDialog(kTestDialog, outer), IDOK);
    EXPECT_EQ(inner.log, std::vector<std::string>{"1/0"});
    std::string out = t.out.str();
    // The first and last outer titles must lie on either side of the nested one. If the outer
    // dialog were not drawn again, both searches would find the same place and the second
    // comparison would fail.
    size_t first = out.find("== Test Dialog =="), nested = out.find("== Nested =="),
           again = out.rfind("== Test Dialog ==");
    EXPECT_LT(first, nested);
    EXPECT_LT(nested, again);
    EXPECT_NE(out.find("== Nested ==\n<o> OK (Enter)   <c> Cancel (Esc)\n"), std::string::npos);
}

// Builds a compose window that holds a pane, which holds the rich edit. The editor is a grandchild
// of the dialog's owner, so looking at the owner's direct children would not find it.
class EditorLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUp runs for each test, but a class name can be registered only once while it is in
        // use, so the registration sits in a static initialiser.
        static const ATOM cls = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "TerminalTestCompose";
            return RegisterClassA(&wc);
        }();
        (void)cls;
        compose = CreateWindowExA(0, "TerminalTestCompose", "Compose", WS_OVERLAPPEDWINDOW, 0, 0,
                                  100, 100, nullptr, nullptr, nullptr, nullptr);
        HWND pane = CreateWindowExA(0, "TerminalTestCompose", "", WS_CHILD, 0, 0, 100, 100, compose,
                                    nullptr, nullptr, nullptr);
        editor = CreateWindowExA(0, "RICHEDIT", "", WS_CHILD, 0, 0, 100, 100, pane, nullptr,
                                 nullptr, nullptr);
    }
    // Destroying the top window takes the pane and the editor with it.
    void TearDown() override { DestroyWindow(compose); }
    // The text goes in first because the positions refer to it. They count characters from 0 and
    // `last` is exclusive, so 10 and 14 select four characters.
    void Select(const std::string& text, LONG first, LONG last) {
        SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(first), last);
    }
    // The line the presenter draws above a dialog owned by the compose window.
    std::string Line(bool color) {
        // With no input, the nested dialog is drawn once and cancelled, leaving one screen to
        // search.
        Terminal t("", color);
        DialogBehaviour behaviour;
        RunDialog(kNestedDialog, behaviour, compose);
        std::string out = t.out.str();
        size_t start = out.find("Text: ");
        // Returns the text from "Text: " up to the line break, without the break, or an empty
        // string when no such line was drawn.
        return start == std::string::npos ? "" : out.substr(start, out.find('\n', start) - start);
    }
    HWND compose = nullptr;
    HWND editor = nullptr;
};

TEST_F(EditorLineTest, ShowsTheSelectionsLineWithTheSelectionMarked) {
    struct Case {
        std::string text;
        LONG first, last;
        std::string plain, color;
    };
    const std::string longLine(100, 'x');
    // "The quick " is 10 characters, so 10 to 14 is "brwn". In the second row, "first" and its
    // line break take 6 and "The " takes 4 more, so "teh" starts at 10 and the other lines are
    // left out. Equal ends mark a bare caret as "[]". In the long row, 60 characters are kept on
    // each side of the selection and "..." stands for the rest. In colour, inverse video takes the
    // place of the brackets.
    const Case cases[] = {
        {"The quick brwn fox\r\nsecond line", 10, 14, "Text: The quick [brwn] fox",
         "Text: The quick \x1b[7mbrwn\x1b[27m fox"},
        {"first\nThe teh end\nlast", 10, 13, "Text: The [teh] end",
         "Text: The \x1b[7mteh\x1b[27m end"},
        {"caret", 2, 2, "Text: ca[]ret", "Text: ca\x1b[7m\x1b[27mret"},
        {longLine + "word" + longLine, 100, 104,
         "Text: ..." + std::string(60, 'x') + "[word]" + std::string(60, 'x') + "...", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        Select(c.text, c.first, c.last);
        EXPECT_EQ(Line(false), c.plain);
        // An empty colour string means the row is checked without colour only.
        if (!c.color.empty()) {
            EXPECT_EQ(Line(true), c.color);
        }
    }
}

TEST_F(EditorLineTest, NoLineWithoutAnEditor) {
    // The compose window and its pane stay, so this tests an owner without an editor, not a
    // missing owner.
    DestroyWindow(editor);
    EXPECT_EQ(Line(false), "");
}

TEST(TerminalUsesColor, UnlessNoColorOrADumbTerminal) {
    struct Case {
        const char* noColor;  // null: unset
        const char* term;
        bool color;
    };
    // An empty NO_COLOR counts as unset, so colour stays on. A missing TERM does not turn it off
    // either; "dumb" does.
    const Case cases[] = {{nullptr, "xterm", true},
                          {"1", "xterm", false},
                          {"", "xterm", true},
                          {nullptr, "dumb", false},
                          {nullptr, nullptr, true}};
    // The values are copied because the pointer from getenv may go stale once setenv runs. The
    // separate flags tell an unset variable from one set to an empty string.
    std::string savedNoColor = std::getenv("NO_COLOR") ? std::getenv("NO_COLOR") : "";
    bool hadNoColor = std::getenv("NO_COLOR") != nullptr;
    std::string savedTerm = std::getenv("TERM") ? std::getenv("TERM") : "";
    bool hadTerm = std::getenv("TERM") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.noColor ? c.noColor : "(unset)") + " " + (c.term ? c.term : ""));
        c.noColor ? setenv("NO_COLOR", c.noColor, 1) : unsetenv("NO_COLOR");
        c.term ? setenv("TERM", c.term, 1) : unsetenv("TERM");
        EXPECT_EQ(ui::TerminalUsesColor(), c.color);
    }
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // the last row's values.
    hadNoColor ? setenv("NO_COLOR", savedNoColor.c_str(), 1) : unsetenv("NO_COLOR");
    hadTerm ? setenv("TERM", savedTerm.c_str(), 1) : unsetenv("TERM");
}

TEST(TerminalMessageBox, AnswersOkAndYesNoByKeyEnterEscapeAndEndOfInput) {
    struct Case {
        UINT style;
        std::string input;
        int answer;
    };
    // Enter takes the default button, which MB_DEFBUTTON2 moves from Yes to No. The end of input
    // answers OK in an OK box and No in a Yes/No box. An unknown key such as "x" uses up its line
    // and the next line is read.
    const Case cases[] = {
        {MB_OK, "\n", IDOK},
        {MB_OK, "esc\n", IDOK},
        {MB_OK, "", IDOK},
        {MB_YESNO, "n\n", IDNO},
        {MB_YESNO, "Y\n", IDYES},
        {MB_YESNO, "\n", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, "\n", IDNO},
        {MB_YESNO, "esc\ny\n", IDYES},  // Escape does nothing without a Cancel button
        {MB_YESNO, "x\nn\n", IDNO},
        {MB_YESNO, "", IDNO},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Terminal t(cases[i].input);
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", cases[i].style), cases[i].answer);
    }
}

TEST(TerminalOpenFile, AsksForAPathOnAPromptLine) {
    struct Case {
        std::string input;
        // No value means cancelled, which an empty line, Escape and the end of input all give.
        std::optional<std::string> path;
    };
    // The second row ends in a carriage return and a line feed, and neither may be left on the
    // path.
    const Case cases[] = {{"/tmp/a.vtd\n", "/tmp/a.vtd"},
                          {"C:\\X\\B.VTD\r\n", "C:\\X\\B.VTD"},
                          {"\n", std::nullopt},
                          {"\x1b\n", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        std::ostringstream out;
        // The presenter is called directly here, so it needs no ScopedPresenter.
        ui::TerminalPresenter presenter(in, out, false);
        ui::OpenFileRequest request;
        request.title = "Main Dictionary";
        request.filters = {{"Dictionaries", "*.vtd"}, {"All files (*.*)", "*.*"}};
        request.initialFile = "C:\\OLD.VTD";
        EXPECT_EQ(presenter.ChooseOpenFile(request), c.path);
        // The output is the same whatever the answer. A filter's pattern is added after its name,
        // as in "Dictionaries (*.vtd)", but not when the name already has it, so "All files (*.*)"
        // is not given a second one.
        EXPECT_EQ(out.str(),
                  "\n== Main Dictionary ==\nFiles of type: Dictionaries (*.vtd), All files (*.*)\n"
                  "Now: C:\\OLD.VTD\n"
                  "File name (Enter alone or Esc cancels): ");
    }
}

// Key mode through a pseudo-terminal: the terminal leaves canonical mode while the dialog waits
// and gets its mode back after; one key toggles the box, a digit double-clicks the list's
// item, an arrow key's sequence is ignored, a bare Escape cancels.
TEST(TerminalPresenter, ReadsOneKeyAtATimeOnATerminal) {
    int master = -1, slave = -1;
    // The presenter gets the slave end as its terminal, and the test types and reads the screen at
    // the master end.
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    tcgetattr(slave, &before);
    std::string screen;
    bool canonicalWhileWaiting = true;
    // RunDialog blocks this thread until a key arrives, so the typing and the reading of the
    // screen need a thread of their own.
    std::thread typist([&] {
        // Each key once the screen asks for it.
        const std::pair<const char*, const char*> script[] = {
            {"Whole words", "w"}, {"[x] Whole words", "\x1b[A2"}, {"[x] Whole words", "\x1b"}};
        // `seen` is the length of the screen when the last key was sent. Searching from there
        // makes the second "[x] Whole words" wait for a new drawing and not match the one already
        // answered.
        size_t step = 0, seen = 0;
        char buf[4096];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) {
            screen.append(buf, static_cast<size_t>(n));
            if (step < std::size(script) &&
                screen.find(script[step].first, seen) != std::string::npos) {
                termios now{};
                tcgetattr(slave, &now);
                // Recorded at the first key only, when the dialog is on the screen and waiting.
                if (step == 0) canonicalWhileWaiting = (now.c_lflag & ICANON) != 0;
                seen = screen.size();
                // The arrow's sequence and the "2" go out in one write, so the presenter has to
                // find where the sequence ends and still act on the digit.
                ASSERT_GT(write(master, script[step].second, strlen(script[step].second)), 0);
                ++step;
            }
        }
    });
    INT_PTR result = 0;
    DialogBehaviour behaviour = WithLists();
    {
        // The inner scope destroys the presenter before the terminal's mode is read back below.
        ui::TerminalPresenter presenter(slave, slave, false);
        ui::ScopedPresenter installed(presenter);
        EXPECT_TRUE(presenter.keyMode());
        result = RunDialog(kTestDialog, behaviour);
        // The size is asserted first because the next line indexes the vector.
        ASSERT_EQ(presenter.answers().size(), 1u);
        EXPECT_EQ(presenter.answers()[0].control, IDCANCEL);
    }
    termios after{};
    tcgetattr(slave, &after);
    close(slave);  // the typist then sees the end of the terminal's output
    // The typist writes `screen` and `canonicalWhileWaiting` without a lock, so they may be read
    // only after the join.
    typist.join();
    close(master);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(canonicalWhileWaiting);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    std::vector<std::string> log;
    for (const std::string& entry : behaviour.log)
        if (entry.rfind("201/", 0) != 0)  // the field's own notifications
            log.push_back(entry);
    // "w" gives 202/0, the digit gives 204/1 and 204/2, and Escape gives 2/0. Item 2 was selected
    // from the start, so picking it again still notifies.
    EXPECT_EQ(log, (std::vector<std::string>{"202/0", "204/1", "204/2", "2/0"})) << screen;
    // In key mode the list's items stand side by side, unlike the one-per-line form used for typed
    // lines.
    EXPECT_NE(screen.find("1 alpha   2 beta"), std::string::npos) << screen;
}

TEST(TerminalPresenter, KeysTypedBeforeTheDialogOpensAnswerNothing) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // "w" would toggle Whole words; it is typed while no dialog is up, so it must be dropped.
    ASSERT_EQ(write(master, "w", 1), 1);
    std::string screen;
    std::thread typist([&] {
        bool answered = false;
        char buf[4096];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) {
            screen.append(buf, static_cast<size_t>(n));
            // Escape waits for the first drawing, since a key sent sooner could be dropped like
            // the "w". The flag keeps later drawings from sending it again.
            if (!answered && screen.find("Whole words") != std::string::npos) {
                ASSERT_EQ(write(master, "\x1b", 1), 1);
                answered = true;
            }
        }
    });
    INT_PTR result = 0;
    DialogBehaviour behaviour = WithLists();
    {
        ui::TerminalPresenter presenter(slave, slave, false);
        ui::ScopedPresenter installed(presenter);
        result = RunDialog(kTestDialog, behaviour);
    }
    close(slave);
    typist.join();
    close(master);
    EXPECT_EQ(result, IDCANCEL);
    std::vector<std::string> log;
    for (const std::string& entry : behaviour.log)
        if (entry.rfind("201/", 0) != 0) log.push_back(entry);
    // A kept "w" would have put 202/0 in front of the cancel.
    EXPECT_EQ(log, (std::vector<std::string>{"2/0"})) << screen;
}

}  // namespace
