// dialog_items_test.cpp: the services that address a dialog's controls by id, in a running
// dialog: text cut to the buffer (the terminator counted), numbers in text form, check states,
// messages to a control, and missing ids.
#include <cstring>

#include "dialog_fixture.h"

namespace {

using namespace winapi_test;

// Runs the test dialog and calls `body` with it open.
void WithTestDialog(DialogTest& test, ui::ScriptedPresenter& presenter,
                    const std::function<void(HWND)>& body) {
    (void)test;
    // The behaviour can live on this stack frame because RunDialog is modal: it returns after the
    // dialog has ended, so neither the procedure nor `body` outlives what it refers to.
    DialogBehaviour behaviour;
    // The script has to be queued before RunDialog, which blocks. Escape comes after `body` and
    // sends IDCANCEL, on which the default command ends the dialog.
    presenter.OnDialog(kTestDialog).Do(body).Escape();
    RunDialog(kTestDialog, behaviour);
}

TEST_F(DialogTest, GetDlgItemTextCutsToTheBufferWithItsTerminator) {
    struct Case {
        int cchMax;
        UINT result;
        const char* text;
    };
    // The result leaves the terminator out: a count of 11 holds all ten digits and gives 10, a
    // count of 10 has room for nine, and a count of 1 holds just the terminator and gives 0.
    const Case cases[] = {{11, 10, "0123456789"},
                          {10, 9, "012345678"},
                          {2, 1, "0"},
                          {1, 0, ""},
                          {100, 10, "0123456789"}};
    WithTestDialog(*this, presenter, [&](HWND dialog) {
        // A failed ASSERT here leaves the lambda, not the test, so the script still goes on to
        // Escape and the dialog ends.
        ASSERT_TRUE(SetDlgItemTextA(dialog, kField, "0123456789"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.cchMax);
            char buf[128];
            // The fill makes an unwritten byte recognisable. The buffer is larger than the largest
            // count, 100, so reading buf[c.cchMax] below stays inside it.
            std::memset(buf, 'x', sizeof buf);
            EXPECT_EQ(GetDlgItemTextA(dialog, kField, buf, c.cchMax), c.result);
            EXPECT_STREQ(buf, c.text);
            EXPECT_EQ(buf[c.cchMax], 'x');  // nothing written past cchMax
        }
        // With a count of 0 there is no room even for a terminator, so one char is enough to show
        // a stray write.
        char untouched = 'x';
        EXPECT_EQ(GetDlgItemTextA(dialog, kField, &untouched, 0), 0u);
        EXPECT_EQ(untouched, 'x');
    });
}

TEST_F(DialogTest, MissingIdsFailWithoutTouchingMoreThanTheTerminator) {
    WithTestDialog(*this, presenter, [&](HWND dialog) {
        // The buffer starts with text, so an empty string afterwards proves that the failed call
        // wrote a terminator.
        char buf[8] = "abc";
        EXPECT_EQ(GetDlgItemTextA(dialog, 999, buf, sizeof buf), 0u);
        EXPECT_STREQ(buf, "");
        EXPECT_FALSE(SetDlgItemTextA(dialog, 999, "x"));
        EXPECT_EQ(SendDlgItemMessageA(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_FALSE(CheckDlgButton(dialog, 999, BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
    });
}

TEST_F(DialogTest, GetDlgItemIntReadsOnlyANumber) {
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // A signed -42 comes back as the UINT 4294967254, while the same text read as unsigned is
    // refused. The limits are tried on both sides: 4294967295 passes and one more fails, as do
    // 2147483647 and 2147483648 when signed. Spaces around the number are accepted, a space after
    // the sign is not.
    const Case cases[] = {
        {"42", FALSE, 42, TRUE},
        {"  42  ", FALSE, 42, TRUE},
        {"-42", TRUE, static_cast<UINT>(-42), TRUE},
        {"+7", TRUE, 7, TRUE},
        {"-42", FALSE, 0, FALSE},
        {"12abc", FALSE, 0, FALSE},
        {"", FALSE, 0, FALSE},
        {"abc", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483647", TRUE, 2147483647u, TRUE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, 0x80000000u, TRUE},
        {"- 1", TRUE, 0, FALSE},
    };
    WithTestDialog(*this, presenter, [&](HWND dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            SetDlgItemTextA(dialog, kField, c.text);
            // 2 is neither TRUE nor FALSE, so the comparison also fails if the call leaves the
            // flag unwritten.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(dialog, kField, &translated, c.isSigned), c.value);
            EXPECT_EQ(translated, c.translated);
        }
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, FALSE), 0u);
        EXPECT_FALSE(translated);
        EXPECT_EQ(GetDlgItemInt(dialog, kField, nullptr, FALSE), 0u);  // "- 1" still there
    });
}

TEST_F(DialogTest, SetDlgItemIntWritesSignedAndUnsigned) {
    WithTestDialog(*this, presenter, [&](HWND dialog) {
        char buf[32];
        // Both writes pass the same 32 bits, 0xFFFFFFFB. Read as signed they are -5; read as
        // unsigned they are 4294967296 - 5 = 4294967291.
        SetDlgItemInt(dialog, kField, static_cast<UINT>(-5), TRUE);
        GetDlgItemTextA(dialog, kField, buf, sizeof buf);
        EXPECT_STREQ(buf, "-5");
        SetDlgItemInt(dialog, kField, static_cast<UINT>(-5), FALSE);
        GetDlgItemTextA(dialog, kField, buf, sizeof buf);
        EXPECT_STREQ(buf, "4294967291");
    });
}

TEST_F(DialogTest, CheckDlgButtonAndSendDlgItemMessage) {
    WithTestDialog(*this, presenter, [&](HWND dialog) {
        EXPECT_TRUE(CheckDlgButton(dialog, kPlainCheck, BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, kPlainCheck), static_cast<UINT>(BST_CHECKED));
        // A push button has no check mark and reads as BST_UNCHECKED, which is 0, the same answer
        // as for a missing id.
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDOK), static_cast<UINT>(BST_UNCHECKED));
        // The list belongs to a dialog made for this test, so the count of 1 below comes from this
        // one string.
        SendDlgItemMessageA(dialog, kNotifyList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
        EXPECT_EQ(SendDlgItemMessageA(dialog, kNotifyList, LB_GETCOUNT, 0, 0), 1);
    });
}

}  // namespace
