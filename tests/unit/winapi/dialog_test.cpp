// dialog_test.cpp: modal dialogs built from the test program's templates: what they show, how
// they end (buttons, Enter, Escape, Close, the end of input), focus, owner and activation,
// nested dialogs, and the templates that cannot be made.
#include "dialog_fixture.h"

namespace {

using namespace winapi_test;
using ui::DialogScript;

TEST_F(DialogTest, ShowsEveryControlOfTheTemplateInOrder) {
    DialogBehaviour behaviour;
    // No script is queued, so the presenter cancels the dialog and the call returns. The checks
    // then work on the state recorded when it opened.
    RunDialog(kTestDialog, behaviour);
    ASSERT_EQ(presenter.Dialogs().size(), 1u);
    const ui::DialogState& shown = presenter.Dialogs()[0].shown;
    EXPECT_EQ(shown.caption, "Test Dialog");
    EXPECT_EQ(presenter.Dialogs()[0].request.templateId, kTestDialog);
    struct Expected {
        const char* className;
        int id;
        const char* text;
        DWORD styleBits;  // bits that must be set
    };
    // Rows are compared by position, so their order is the template's order. A row names the bits
    // that must be present and says nothing of others: the kQuietList row would pass with
    // LBS_NOTIFY set too.
    const Expected expected[] = {
        {"Static", 0xFFFF, "&Name:", WS_CHILD | WS_VISIBLE},
        {"Edit", kField, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
        {"Button", kAutoCheck, "&Whole words", WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP},
        {"Button", kPlainCheck, "Plain", WS_CHILD | BS_CHECKBOX | WS_TABSTOP},
        {"ListBox", kNotifyList, "", WS_CHILD | LBS_NOTIFY},
        {"ListBox", kQuietList, "", WS_CHILD},
        {"Edit", kReadOnly, "", WS_CHILD | ES_READONLY},
        {"Button", kDisabled, "Disabled", WS_CHILD | WS_DISABLED},
        {"Button", kNested, "&Nested...", WS_CHILD | WS_TABSTOP},
        {"Button", IDOK, "OK", WS_CHILD | BS_DEFPUSHBUTTON},
        {"Button", IDCANCEL, "Cancel", WS_CHILD},
    };
    // This must stop the test on a mismatch, since the loop indexes both lists by the length of
    // the expected one.
    ASSERT_EQ(shown.controls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown.controls[i].className, expected[i].className);
        EXPECT_EQ(shown.controls[i].id, expected[i].id);
        EXPECT_EQ(shown.controls[i].text, expected[i].text);
        EXPECT_EQ(shown.controls[i].style & expected[i].styleBits, expected[i].styleBits);
    }
    EXPECT_FALSE(shown.Control(kDisabled)->enabled);
    EXPECT_EQ(shown.Control(kField)->rect.left, 50);
    EXPECT_EQ(shown.Control(kField)->rect.right, 150);
}

// One way to end the dialog: `script` queues the input, then both the value returned by the dialog
// and the commands logged on the way are compared. Log entries are id/code, so "1/0" is IDOK with
// notification code 0.
struct EndingCase {
    const char* name;
    std::function<void(DialogScript&)> script;
    INT_PTR result;
    std::vector<std::string> log;  // the commands the procedure got
};

// Taking DialogTest as a base gives each case its own presenter, so no script or dialog record
// carries over to the next case.
class EndingTest : public DialogTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, EndsWithTheResultOfTheCommand) {
    DialogBehaviour behaviour;
    // The case adds its steps to the script that OnDialog returns. This has to happen before
    // RunDialog, which consumes them.
    GetParam().script(presenter.OnDialog("Test Dialog"));
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), GetParam().result);
    EXPECT_EQ(behaviour.log, GetParam().log);
    // The handle was recorded while the dialog was open; by the time the modal call returns, its
    // window must be destroyed.
    EXPECT_FALSE(IsWindow(presenter.Dialogs()[0].request.dialog));
}

// The last two rows need tracing. Checking kAutoCheck logs "202/0", and the script then runs dry,
// which adds the cancel "2/0". Pressing the disabled button leaves no entry, so the log holds just
// the "1/0" of the Enter that follows.
const EndingCase kEndingCases[] = {
    {"OkButton", [](DialogScript& s) { s.Press(IDOK); }, IDOK, {"1/0"}},
    {"CancelButton", [](DialogScript& s) { s.Press(IDCANCEL); }, IDCANCEL, {"2/0"}},
    {"EnterPressesTheDefaultButton", [](DialogScript& s) { s.Enter(); }, IDOK, {"1/0"}},
    {"EscapeIsCancel", [](DialogScript& s) { s.Escape(); }, IDCANCEL, {"2/0"}},
    {"CloseIsCancel", [](DialogScript& s) { s.Close(); }, IDCANCEL, {"2/0"}},
    {"EndOfScriptIsCancel",
     [](DialogScript& s) { s.Check(kAutoCheck); },
     IDCANCEL,
     {"202/0", "2/0"}},
    {"ADisabledButtonCannotBePressed",
     [](DialogScript& s) { s.Press(kDisabled).Enter(); },
     IDOK,
     {"1/0"}},
};
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ADialogWithoutAScriptIsCancelled) {
    DialogBehaviour behaviour;
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), IDCANCEL);
    EXPECT_EQ(behaviour.log, std::vector<std::string>{"2/0"});
    // A scripted Escape would give the same result and log; this flag is what shows that the
    // cancel came from the lack of input.
    EXPECT_TRUE(presenter.Dialogs()[0].ranOutOfInput);
}

TEST_F(DialogTest, AProcedureThatIgnoresCancelIsEndedWithCancelAtTheEndOfInput) {
    DialogBehaviour behaviour;
    // Returning true without calling EndDialog claims the command as handled yet leaves the dialog
    // open.
    behaviour.command = [](HWND, WORD, WORD) { return true; };
    presenter.OnDialog("Test Dialog").Press(IDOK).Escape();
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), IDCANCEL);
    // The first "2/0" is the scripted Escape and the second is the cancel sent when the script is
    // used up. As neither ends the dialog, the modal call then gives up with IDCANCEL by itself.
    EXPECT_EQ(behaviour.log, (std::vector<std::string>{"1/0", "2/0", "2/0"}));
}

TEST_F(DialogTest, EnterAndEscapeWithoutOkAndCancelButtons) {
    DialogBehaviour behaviour;
    // Each run takes one script, so the second is queued after the first has been used. Both runs
    // share one behaviour, whose log therefore holds both commands in turn.
    presenter.OnDialog(kBareDialog).Enter();
    EXPECT_EQ(RunDialog(kBareDialog, behaviour), IDOK);
    presenter.OnDialog(kBareDialog).Escape();
    EXPECT_EQ(RunDialog(kBareDialog, behaviour), IDCANCEL);
    EXPECT_EQ(behaviour.log, (std::vector<std::string>{"1/0", "2/0"}));
}

TEST_F(DialogTest, ADisabledCancelButtonStopsEscapeAndClose) {
    DialogBehaviour behaviour;
    // While the Cancel button is disabled, Escape and Close put no command in the log and the
    // dialog stays open, until Enter sends IDOK.
    presenter.OnDialog(kStuckDialog).Escape().Close().Enter();
    EXPECT_EQ(RunDialog(kStuckDialog, behaviour), IDOK);
    EXPECT_EQ(behaviour.log, std::vector<std::string>{"1/0"});
    EXPECT_EQ(presenter.Dialogs()[0].failedSteps, 1);  // Escape; Close reached the dialog
}

TEST_F(DialogTest, InitDialogTrueFocusesTheFirstTabStop) {
    DialogBehaviour behaviour;
    int focused = 0;
    // The focus has to be read while the dialog is open, hence inside Do. FocusedWindow takes the
    // focus away for a moment and gives it back, so the Enter that follows finds it where it was.
    presenter.OnDialog(kTestDialog)
        .Do([&](HWND) { focused = GetDlgCtrlID(FocusedWindow()); })
        .Enter();
    RunDialog(kTestDialog, behaviour);
    // The label comes first in the template but is no tab stop; the edit field behind it is the
    // first one.
    EXPECT_EQ(focused, kField);
}

TEST_F(DialogTest, InitDialogFalseKeepsTheFocusTheProcedureSet) {
    DialogBehaviour behaviour;
    // FALSE tells the dialog manager to leave the focus alone. With TRUE it would move the focus
    // to the first tab stop, kField, and undo the SetFocus.
    behaviour.init = [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        return FALSE;
    };
    int focused = 0;
    presenter.OnDialog(kTestDialog)
        .Do([&](HWND) { focused = GetDlgCtrlID(FocusedWindow()); })
        .Enter();
    RunDialog(kTestDialog, behaviour);
    EXPECT_EQ(focused, IDCANCEL);
}

TEST_F(DialogTest, ADialogEndedByItsInitDialogIsNeverShown) {
    DialogBehaviour behaviour;
    // EndDialog does not destroy the window at once: it marks the dialog as ended, and the
    // procedure still returns normally. The modal call then gives back 7 without the presenter
    // being asked, so no dialog is recorded.
    behaviour.init = [](HWND dialog) {
        EndDialog(dialog, 7);
        return TRUE;
    };
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), 7);
    EXPECT_TRUE(presenter.Dialogs().empty());
}

TEST_F(DialogTest, PostedMessagesAreDeliveredByTheModalLoop) {
    DialogBehaviour behaviour;
    // The message is posted, not sent: it waits in the queue until WM_INITDIALOG has returned and
    // the modal loop fetches it. A sent one would end the dialog from inside its initialisation.
    behaviour.init = [](HWND dialog) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return TRUE;
    };
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), IDOK);
    // No script is queued, so had the loop asked for input before emptying the message queue, the
    // dialog would have been cancelled instead.
    EXPECT_FALSE(presenter.Dialogs()[0].ranOutOfInput);
}

TEST_F(DialogTest, TheDialogIsActiveAndItsOwnerDisabledWhileItRuns) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DialogTestOwner";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "DialogTestOwner", "", WS_CHILD, 0, 0, 10, 10, owner, nullptr,
                                 nullptr, nullptr);
    // The owner must be active beforehand, so that the test can see the activation move to the
    // dialog and come back.
    SetActiveWindow(owner);
    DialogBehaviour behaviour;
    HWND activeAtInit = nullptr, active = nullptr, dialogOwner = nullptr;
    behaviour.init = [&](HWND) {
        activeAtInit = GetActiveWindow();  // not shown yet
        return TRUE;
    };
    // Starts as TRUE, so the check below fails if the Do step never runs.
    BOOL ownerEnabled = TRUE;
    presenter.OnDialog(kTestDialog)
        .Do([&](HWND dialog) {
            active = GetActiveWindow();
            // For an owned popup, GetParent answers the owner.
            dialogOwner = GetParent(dialog);
            ownerEnabled = IsWindowEnabled(owner);
        })
        .Enter();
    RunDialog(kTestDialog, behaviour, child);  // a child window's top-level window owns it
    EXPECT_EQ(activeAtInit, owner);
    EXPECT_EQ(active, presenter.Dialogs()[0].request.dialog);
    EXPECT_EQ(dialogOwner, owner);
    EXPECT_FALSE(ownerEnabled);
    // From here on the dialog has ended: its owner must accept input again and be the active
    // window.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // Destroying the owner destroys its child as well. Clearing the active window leaves no
    // activation behind for later tests.
    DestroyWindow(owner);
    SetActiveWindow(nullptr);
}

TEST_F(DialogTest, NestedDialogsRunInsideTheOuterOne) {
    // Two behaviours keep the logs apart, so inner.log holds just what the nested dialogs got.
    DialogBehaviour outer, inner;
    // The nested modal loop runs inside the outer dialog's WM_COMMAND, so the outer Press step is
    // not finished until the inner dialog has ended.
    outer.command = [&](HWND dialog, WORD id, WORD) {
        // The nested result goes into the field as a number: the first press writes 1 (IDOK), and
        // the second overwrites it with 2 (IDCANCEL).
        if (id == kNested)
            SetDlgItemInt(dialog, kField,
                          static_cast<UINT>(RunDialog(kNestedDialog, inner, dialog)), FALSE);
        else if (id == IDOK || id == IDCANCEL)
            EndDialog(dialog, id);
        return true;
    };
    // Three scripts serve three runs: the outer dialog takes the first, and its two presses of
    // kNested take the others in turn. The nested dialog is matched once by caption and once by
    // id.
    presenter.OnDialog("Test Dialog").Press(kNested).Press(kNested).Enter();
    presenter.OnDialog("Nested").Enter();
    presenter.OnDialog(kNestedDialog).Escape();
    EXPECT_EQ(RunDialog(kTestDialog, outer), IDOK);
    // Records stand in the order of opening, so the outer dialog is number 0 although it ends
    // last.
    const auto& dialogs = presenter.Dialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[1].request.owner, dialogs[0].request.dialog);
    EXPECT_EQ(dialogs[1].result, IDOK);
    EXPECT_EQ(dialogs[2].result, IDCANCEL);
    // `last` is the state at the end of the dialog, after both presses; `shown` would still have
    // the empty field.
    EXPECT_EQ(dialogs[0].last.Control(kField)->text, "2");
    EXPECT_EQ(inner.log, (std::vector<std::string>{"1/0", "2/0"}));
}

TEST_F(DialogTest, TemplatesByNameAndByNumberInText) {
    DialogBehaviour behaviour;
    // The script is matched by the caption, which differs from the resource name "named" passed to
    // the call.
    presenter.OnDialog("Named Dialog").Enter();
    EXPECT_EQ(DialogBoxParamA(TestModule(), "named", nullptr, BehaviourProc,
                              reinterpret_cast<LPARAM>(&behaviour)),
              IDOK);
    presenter.OnDialog(kNestedDialog).Enter();
    // A name that starts with # is read as a decimal number, so "#101" finds the same template as
    // the id 101, kNestedDialog.
    EXPECT_EQ(DialogBoxParamA(TestModule(), "#101", nullptr, BehaviourProc,
                              reinterpret_cast<LPARAM>(&behaviour)),
              IDOK);
    EXPECT_EQ(presenter.Dialogs()[0].request.templateName, "named");
    // A template asked for as "#101" reaches the presenter as a number, not as a name.
    EXPECT_EQ(presenter.Dialogs()[1].request.templateId, kNestedDialog);
}

TEST_F(DialogTest, AnExtendedTemplate) {
    DialogBehaviour behaviour;
    presenter.OnDialog("Extended").Type(301, "x").Enter();
    // The typed character gives two notifications, EN_UPDATE (1024) and then EN_CHANGE (768). The
    // button's id 70000 does not fit a WORD, so its command carries 70000 - 65536 = 4464. The
    // default behaviour does not end on that id, so the script runs out and the dialog is
    // cancelled.
    EXPECT_EQ(RunDialog(kExtendedDialog, behaviour), IDCANCEL);
    // Enter pressed the default button, whose command carries the low 16 bits of its id.
    EXPECT_EQ(behaviour.log, (std::vector<std::string>{"301/1024", "301/768", "4464/0", "2/0"}));
    const ui::DialogState& shown = presenter.Dialogs()[0].shown;
    ASSERT_EQ(shown.controls.size(), 2u);
    EXPECT_EQ(shown.controls[0].className, "Edit");
    EXPECT_EQ(shown.controls[1].id, 70000);  // 32-bit ids in an extended template
    EXPECT_EQ(presenter.Dialogs()[0].last.Control(301)->text, "x");
}

TEST_F(DialogTest, DialogsThatCannotBeMadeGiveMinusOne) {
    DialogBehaviour behaviour;
    // No template has the number 999. Last-error is read straight afterwards, before another call
    // can change it.
    EXPECT_EQ(RunDialog(999, behaviour), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // Here the template number is a known one, but the dialog still cannot be made from it, and
    // the caller sees the same -1.
    EXPECT_EQ(RunDialog(kBrokenDialog, behaviour), -1);
    EXPECT_TRUE(presenter.Dialogs().empty());
    EXPECT_TRUE(behaviour.log.empty());
}

// A plain TEST without the fixture, because DialogTest would install a presenter.
TEST(DialogWithoutPresenter, GivesMinusOne) {
    // Precondition: the presenters installed by earlier tests must be gone again, or this test
    // would prove nothing.
    ASSERT_EQ(ui::CurrentPresenter(), nullptr);
    DialogBehaviour behaviour;
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), -1);
    EXPECT_TRUE(behaviour.log.empty());
}

TEST_F(DialogTest, EndDialogOnAWindowThatIsNoModalDialogFails) {
    EXPECT_FALSE(EndDialog(nullptr, 1));
    // 1400 is ERROR_INVALID_WINDOW_HANDLE.
    EXPECT_EQ(GetLastError(), 1400u);
}

}  // namespace

namespace {

// The default push button as DM_GETDEFID tells it and as the styles show it.
struct DefaultSeen {
    // As DM_GETDEFID packs it: the id in the low word and DC_HASDEFID in the high word, or 0 when
    // there is no default button.
    LRESULT defId = 0;
    std::vector<int> defStyled;  // the buttons with BS_DEFPUSHBUTTON
    // The whole style of kNested, kept to show that bits outside the button type survive a change
    // of default.
    DWORD nestedStyle = 0;
};

// Asks the dialog for its stored id and also inspects the buttons, because the two can disagree
// after an id that is no push button. It needs an open dialog that has all four of these buttons.
DefaultSeen SeeDefault(HWND dialog) {
    DefaultSeen seen;
    seen.defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    // The type is a number in the low style bits, not a flag, so it is masked out and compared
    // whole. Testing the bit alone would mislead: BS_AUTOCHECKBOX is 3 and contains the bit of
    // BS_DEFPUSHBUTTON, 1.
    for (int id : {IDOK, IDCANCEL, kNested, kDisabled})
        if ((GetWindowLongPtrA(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) ==
            BS_DEFPUSHBUTTON)
            seen.defStyled.push_back(id);
    seen.nestedStyle =
        static_cast<DWORD>(GetWindowLongPtrA(GetDlgItem(dialog, kNested), GWL_STYLE));
    return seen;
}

}  // namespace

TEST_F(DialogTest, SetDefIdMovesTheDefaultButtonAndEnterPressesIt) {
    DialogBehaviour behaviour;
    DefaultSeen before, moved, refused;
    LRESULT refusedResult = -1;
    // The default behaviour ends on IDOK and IDCANCEL alone. kNested has to end the dialog too, or
    // the final Enter would leave it open and the result would be IDCANCEL.
    behaviour.command = [](HWND dialog, WORD id, WORD) {
        if (id == IDOK || id == IDCANCEL || id == kNested) EndDialog(dialog, id);
        return true;
    };
    presenter.OnDialog(kTestDialog)
        .Do([&](HWND dialog) { before = SeeDefault(dialog); })
        .Do([&](HWND dialog) {
            SendMessageA(dialog, DM_SETDEFID, kNested, 0);
            moved = SeeDefault(dialog);
            // A control that is no push button: the id is kept, no button's look changes.
            refusedResult = SendMessageA(dialog, DM_SETDEFID, kField, 0);
            refused = SeeDefault(dialog);
            // The stored id is still kField at this point; it is set back so that Enter presses
            // the kNested button.
            SendMessageA(dialog, DM_SETDEFID, kNested, 0);
        })
        .Enter();
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), kNested);
    // MAKELONG takes the low word first: IDOK (1) with DC_HASDEFID (0x534B) makes 0x534B0001.
    EXPECT_EQ(before.defId, MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_EQ(before.defStyled, std::vector<int>{IDOK});
    EXPECT_EQ(moved.defId, MAKELONG(kNested, DC_HASDEFID));
    EXPECT_EQ(moved.defStyled, std::vector<int>{kNested});
    // Only the type changes: the button keeps its other style bits.
    EXPECT_EQ(moved.nestedStyle & ~BS_TYPEMASK, before.nestedStyle & ~BS_TYPEMASK);
    EXPECT_EQ(refusedResult, FALSE);
    // After the refused call the id and the look differ: the dialog remembers kField while kNested
    // still has the default style.
    EXPECT_EQ(refused.defId, MAKELONG(kField, DC_HASDEFID));
    EXPECT_EQ(refused.defStyled, std::vector<int>{kNested});
}

TEST_F(DialogTest, ADialogWithoutADefaultButtonHasNoDefId) {
    DialogBehaviour behaviour;
    // Starts at -1, so the 0 expected below must have come from the dialog.
    LRESULT defId = -1;
    presenter.OnDialog(kBareDialog)
        .Do([&](HWND dialog) { defId = SendMessageA(dialog, DM_GETDEFID, 0, 0); })
        .Escape();
    RunDialog(kBareDialog, behaviour);
    EXPECT_EQ(defId, 0);
}

namespace {

// One log for the whole process, since the control and dialog procedures are plain functions with
// no pointer to the test. Sharing it is what puts their messages in one order. It outlives a test,
// so it has to be cleared before use.
std::vector<std::string>& MessageLog() {
    static std::vector<std::string> log;
    return log;
}

// Messages without a case here are logged by number instead of being dropped, so an unexpected one
// makes the comparison fail and shows up in its output.
std::string MessageName(UINT msg, WPARAM wParam) {
    switch (msg) {
        case WM_NCCREATE:
            return "WM_NCCREATE";
        case WM_CREATE:
            return "WM_CREATE";
        case WM_INITDIALOG:
            return "WM_INITDIALOG";
        case WM_SETFOCUS:
            return "WM_SETFOCUS";
        case WM_KILLFOCUS:
            return "WM_KILLFOCUS";
        case WM_GETTEXTLENGTH:
            return "WM_GETTEXTLENGTH";
        case WM_GETTEXT:
            return "WM_GETTEXT";
        case WM_GETDLGCODE:
            return "WM_GETDLGCODE";
        case DM_GETDEFID:
            return "DM_GETDEFID";
        case WM_COMMAND:
            return "WM_COMMAND " + std::to_string(LOWORD(wParam)) + "/" +
                   std::to_string(HIWORD(wParam));
        case WM_DESTROY:
            return "WM_DESTROY";
        case WM_NCDESTROY:
            return "WM_NCDESTROY";
        default:
            return "message " + std::to_string(msg);
    }
}

// Logs before passing the message on, so messages caused by the default handling come after their
// cause. The result of DefWindowProcA must be returned: a zero answer to WM_NCCREATE would stop
// the control from being made. The id is already readable at that first message.
LRESULT CALLBACK LoggedControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MessageLog().push_back(std::to_string(GetDlgCtrlID(hwnd)) + " " + MessageName(msg, wParam));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Logs first, then answers: FALSE leaves a message to the dialog manager, TRUE at WM_INITDIALOG
// lets it set the focus, and IDOK is the one command that ends the dialog.
INT_PTR CALLBACK LoggedDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    MessageLog().push_back("dialog " + MessageName(msg, wParam));
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) EndDialog(dialog, IDOK);
    return TRUE;
}

}  // namespace

// What the dialog procedure and the controls get, in order, from the dialog's making to its
// end: the controls are made in template order, the first tab stop gets the focus, the
// presenter reads the dialog as it opens, Enter asks for the default button (a control of
// another class than Button is asked what it is), the presenter reads the dialog as it ends,
// and the dialog goes before its controls, which go in order.
TEST_F(DialogTest, TheProcedureAndTheControlsGetTheirMessagesInOrder) {
    // The template names this class, so it must exist before the dialog is made. Being static, the
    // registration happens once; a second one under the same name would fail when the test is
    // repeated in one process.
    static const ATOM registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = LoggedControlProc;
        wc.hInstance = TestModule();
        wc.lpszClassName = "WinapiTestLogged";
        return RegisterClassA(&wc);
    }();
    ASSERT_NE(registered, 0);
    MessageLog().clear();
    presenter.OnDialog(kLoggedDialog).Enter();
    EXPECT_EQ(DialogBoxParamA(TestModule(), MAKEINTRESOURCEA(kLoggedDialog), nullptr,
                              LoggedDialogProc, 0),
              IDOK);
    // One reading by the presenter: the length and then the text, for the dialog and for each
    // control. It is expected twice, at opening and at the end.
    const std::vector<std::string> read = {"dialog WM_GETTEXTLENGTH", "dialog WM_GETTEXT",
                                           "601 WM_GETTEXTLENGTH",    "601 WM_GETTEXT",
                                           "602 WM_GETTEXTLENGTH",    "602 WM_GETTEXT"};
    // The dialog procedure's first entry is WM_INITDIALOG, which comes when both controls exist,
    // so a procedure may reach its controls there.
    std::vector<std::string> expected = {"601 WM_NCCREATE",      "601 WM_CREATE",
                                         "602 WM_NCCREATE",      "602 WM_CREATE",
                                         "dialog WM_INITDIALOG", "601 WM_SETFOCUS"};
    expected.insert(expected.end(), read.begin(), read.end());
    for (const char* m : {"dialog DM_GETDEFID", "601 WM_GETDLGCODE", "dialog WM_COMMAND 1/0"})
        expected.push_back(m);
    expected.insert(expected.end(), read.begin(), read.end());
    // WM_DESTROY reaches the dialog before its controls, but the dialog's WM_NCDESTROY comes last,
    // when both controls are gone.
    for (const char* m : {"dialog WM_DESTROY", "601 WM_DESTROY", "601 WM_NCDESTROY",
                          "602 WM_DESTROY", "602 WM_NCDESTROY", "dialog WM_NCDESTROY"})
        expected.push_back(m);
    EXPECT_EQ(MessageLog(), expected);
}
