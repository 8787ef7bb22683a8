// scripted_presenter_test.cpp: the scripted presenter: which script a dialog gets (by caption
// or template id, one per opening, in order), what it records of dialogs and message boxes,
// the queued answers, steps that fail, and its installation.
#include <commdlg.h>

#include "winapi/dialog_fixture.h"

namespace {

using namespace winapi_test;

// These tests run small dialogs and message boxes against the scripted presenter and check both
// what the program gets back and what the presenter recorded. Scripts and answers are queued
// first, then the dialog runs to its end, and its record is read afterwards. A DialogBehaviour
// supplies the program's side: what it sets up at the start, how it handles commands, and a log of
// the commands it received. The last test covers how presenters are installed in nested scopes and
// taken out again.
TEST_F(DialogTest, EachOpeningTakesTheNextScriptThatMatches) {
    presenter.OnDialog("Nested").Press(IDOK);
    presenter.OnDialog(kNestedDialog).Press(IDCANCEL);
    presenter.OnDialog("Nested").Enter();
    DialogBehaviour behaviour;
    EXPECT_EQ(RunDialog(kNestedDialog, behaviour), IDOK);
    EXPECT_EQ(RunDialog(kNestedDialog, behaviour), IDCANCEL);
    EXPECT_EQ(RunDialog(kNestedDialog, behaviour), IDOK);
    // The three scripts are used up, so the dialog is cancelled instead of waiting for input, and
    // its record is marked as having run out.
    EXPECT_EQ(RunDialog(kNestedDialog, behaviour), IDCANCEL);  // none left: cancelled
    ASSERT_EQ(presenter.Dialogs().size(), 4u);
    EXPECT_FALSE(presenter.Dialogs()[2].ranOutOfInput);
    EXPECT_TRUE(presenter.Dialogs()[3].ranOutOfInput);
}

TEST_F(DialogTest, ATemplateNameFindsAScriptLikeACaption) {
    // The template is opened as "NAMED", so the match ignores case.
    presenter.OnDialog("named").Enter();
    DialogBehaviour behaviour;
    EXPECT_EQ(DialogBoxParamA(TestModule(), "NAMED", nullptr, BehaviourProc,
                              reinterpret_cast<LPARAM>(&behaviour)),
              IDOK);
}

TEST_F(DialogTest, AScriptForAnotherDialogIsLeftForIt) {
    // This script is first in the queue but does not match the dialog opened first. It must be
    // passed over, not used up or left blocking the one behind it.
    presenter.OnDialog("Named Dialog").Enter();
    presenter.OnDialog(kNestedDialog).Enter();
    DialogBehaviour behaviour;
    EXPECT_EQ(RunDialog(kNestedDialog, behaviour), IDOK);
    EXPECT_EQ(DialogBoxParamA(TestModule(), "NAMED", nullptr, BehaviourProc,
                              reinterpret_cast<LPARAM>(&behaviour)),
              IDOK);
}

TEST_F(DialogTest, RecordsWhatTheDialogShowedWhenItOpenedAndWhenItEnded) {
    DialogBehaviour behaviour;
    // Runs before the presenter takes its picture of the opened dialog, so the text, check and
    // list items set here appear in record.shown.
    behaviour.init = [](HWND dialog) {
        SetDlgItemTextA(dialog, kField, "initial");
        CheckDlgButton(dialog, kPlainCheck, BST_CHECKED);
        for (const char* s : {"alpha", "beta", "gamma"})
            SendDlgItemMessageA(dialog, kNotifyList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendDlgItemMessageA(dialog, kNotifyList, LB_SETCURSEL, 1, 0);
        return TRUE;
    };
    presenter.OnDialog(kTestDialog)
        .Type(kField, "typed")
        .Check(kAutoCheck)
        .Check(kPlainCheck, false)  // a plain box is left to the program, which does nothing
        .Pick(kNotifyList, 2)
        .Enter();
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), IDOK);
    const ui::DialogRecord& record = presenter.Dialogs()[0];
    EXPECT_EQ(record.shown.Control(kField)->text, "initial");
    EXPECT_EQ(record.shown.Control(kPlainCheck)->check, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(record.shown.Control(kAutoCheck)->check, static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(record.shown.Control(kNotifyList)->items,
              (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(record.shown.Control(kNotifyList)->selection, 1);
    EXPECT_EQ(record.last.Control(kField)->text, "typed");
    EXPECT_EQ(record.last.Control(kAutoCheck)->check, static_cast<UINT>(BST_CHECKED));
    // Still checked from the start: the click arrived, but a plain check box changes only when the
    // program changes it.
    EXPECT_EQ(record.last.Control(kPlainCheck)->check, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(record.last.Control(kNotifyList)->selection, 2);
    EXPECT_EQ(record.result, IDOK);
    EXPECT_EQ(record.failedSteps, 0);
    // Entries are control id / notification code. The first 1024 and 768 (EN_UPDATE, EN_CHANGE)
    // come from the text set at the start, the second pair from the typing. Then follow the two
    // box clicks, the list selection and IDOK. CheckDlgButton and LB_SETCURSEL at the start send
    // no notification, so they leave no entry.
    EXPECT_EQ(behaviour.log, (std::vector<std::string>{"201/1024", "201/768", "201/1024", "201/768",
                                                       "202/0", "203/0", "204/1", "1/0"}));
}

TEST_F(DialogTest, ListNotificationsReachTheProcedureOnlyFromANotifyingList) {
    DialogBehaviour behaviour;
    behaviour.init = [](HWND dialog) {
        for (int id : {kNotifyList, kQuietList})
            for (const char* s : {"one", "two"})
                SendDlgItemMessageA(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        return TRUE;
    };
    presenter.OnDialog(kTestDialog)
        .Pick(kNotifyList, 1)
        .DoubleClick(kNotifyList, 0)
        .Pick(kQuietList, 1)
        .DoubleClick(kQuietList, 0)
        .Pick(kNotifyList, 5)
        .Escape();
    RunDialog(kTestDialog, behaviour);
    // The pick gives one selection change (1); the double click gives a selection change and then
    // a double click (2). The quiet list adds nothing, and neither does the pick of item 5.
    EXPECT_EQ(behaviour.log, (std::vector<std::string>{"204/1", "204/1", "204/2", "2/0"}));
    // The list has two items, so picking item 5 is the one failed step.
    EXPECT_EQ(presenter.Dialogs()[0].failedSteps, 1);
    // The quiet list's selection still moves, to 1 and then to 0; only the notifications are
    // missing.
    EXPECT_EQ(presenter.Dialogs()[0].last.Control(kQuietList)->selection, 0);
}

TEST_F(DialogTest, StepsThatCannotBeDoneAreCountedAndSkipped) {
    DialogBehaviour behaviour;
    // The first four steps fail: a read-only field, an id with no control, a disabled button, and
    // a check on a push button. The typing after them must still take effect.
    presenter.OnDialog(kTestDialog)
        .Type(kReadOnly, "x")
        .Type(999, "x")
        .Press(kDisabled)
        .Check(IDOK)
        .Type(kField, "ok")
        .Enter();
    EXPECT_EQ(RunDialog(kTestDialog, behaviour), IDOK);
    EXPECT_EQ(presenter.Dialogs()[0].failedSteps, 4);
    EXPECT_EQ(presenter.Dialogs()[0].last.Control(kField)->text, "ok");
}

TEST_F(DialogTest, MessageBoxesAreRecordedAndAnsweredFromTheQueue) {
    // Only one answer is queued, so the second box falls back to IDOK.
    presenter.AnswerMessageBox(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Done", nullptr, MB_OK), IDOK);
    ASSERT_EQ(presenter.MessageBoxes().size(), 2u);
    const auto& first = presenter.MessageBoxes()[0];
    EXPECT_EQ(first.text, "Save?");
    EXPECT_EQ(first.caption, "Question");
    EXPECT_EQ(first.style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(first.answer, IDNO);
    EXPECT_EQ(presenter.MessageBoxes()[1].caption, "Error");  // Windows' caption for none
}

TEST_F(DialogTest, AMessageBoxFromADialogIsOwnedByIt) {
    DialogBehaviour behaviour;
    // The message box opens while the command is being handled, so the dialog is still open and
    // can own it. Enter then arrives as IDOK and ends the dialog.
    behaviour.command = [](HWND dialog, WORD id, WORD) {
        if (id == kNested)
            MessageBoxA(dialog, "inside", "Box", MB_OKCANCEL);
        else if (id == IDOK || id == IDCANCEL)
            EndDialog(dialog, id);
        return true;
    };
    presenter.OnDialog(kTestDialog).Press(kNested).Enter();
    RunDialog(kTestDialog, behaviour);
    ASSERT_EQ(presenter.MessageBoxes().size(), 1u);
    EXPECT_EQ(presenter.MessageBoxes()[0].owner, presenter.Dialogs()[0].request.dialog);
    EXPECT_EQ(presenter.MessageBoxes()[0].text, "inside");
}

TEST(ScopedPresenter, InstallsAndRestores) {
    // Both presenters are declared outside the scopes, so their records can still be read after
    // they are no longer installed.
    ui::ScriptedPresenter outer, inner;
    EXPECT_EQ(ui::CurrentPresenter(), nullptr);
    {
        ui::ScopedPresenter a(outer);
        EXPECT_EQ(ui::CurrentPresenter(), &outer);
        {
            ui::ScopedPresenter b(inner);
            EXPECT_EQ(ui::CurrentPresenter(), &inner);
            MessageBoxA(nullptr, "x", "y", MB_OK);
        }
        // Leaving the inner scope must bring back the presenter that was current before it, not
        // clear it.
        EXPECT_EQ(ui::CurrentPresenter(), &outer);
    }
    EXPECT_EQ(ui::CurrentPresenter(), nullptr);
    EXPECT_EQ(inner.MessageBoxes().size(), 1u);
    EXPECT_TRUE(outer.MessageBoxes().empty());
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OK), 0);  // no presenter: no box
}

}  // namespace
