// controls_test.cpp: the dialog controls on their own, under a parent window that logs every
// notification: the edit's selection, replacement, limit and undo; buttons and check boxes;
// the list box's strings, selection and searches; and the user actions' notifications.
#include <windows.h>
#include <gtest/gtest.h>
#include <ui/presenter.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace {

// The window procedure is a plain function with no link to the fixture, so the log is a static
// that both can reach. It outlives a test, which is why SetUp empties it.
std::vector<std::string>& Notifications() {
    static std::vector<std::string> log;
    return log;
}

// WM_COMMAND carries the control's id in the low word of wParam and the notification code in the
// high word, so a change in edit 10 is logged as "10/768". The message still goes on to
// DefWindowProcA.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
        Notifications().push_back(std::to_string(LOWORD(wParam)) + "/" +
                                  std::to_string(HIWORD(wParam)));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The class is registered once for the process, while the parent window is made afresh for
        // each test.
        static const ATOM cls = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = "ControlTestParent";
            return RegisterClassA(&wc);
        }();
        (void)cls;
        parent = CreateWindowExA(0, "ControlTestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
        Notifications().clear();
    }
    // The controls are children of the parent, so they are destroyed with it.
    void TearDown() override { DestroyWindow(parent); }

    // Makes a visible child whose id travels in the menu argument, as it does for child windows.
    // It empties the log afterwards, which hides what creation may notify but also drops earlier
    // entries, so a test must make its controls before the actions it checks, or check the log
    // first.
    HWND Make(const char* cls, DWORD style, int id, const char* text = "") {
        HWND hwnd =
            CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 12, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        Notifications().clear();
        return hwnd;
    }
    static std::string Text(HWND hwnd) {
        // The buffer takes 255 characters and the terminator; longer text would be cut.
        char buf[256] = "";
        GetWindowTextA(hwnd, buf, sizeof buf);
        return buf;
    }
    static std::pair<DWORD, DWORD> Sel(HWND edit) {
        // Starting from 99 makes an unanswered message visible: leaving both values alone would
        // give 99, not a believable 0.
        DWORD start = 99, end = 99;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    HWND parent = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(ControlTest, EditSetTextNotifiesASingleLineFieldOnly) {
    HWND single = Make("Edit", 0, 10, "start");
    // Both edits are made before either text is set, because Make empties the log. The multiline
    // edit, 11, must add nothing to it.
    HWND multi = Make("Edit", ES_MULTILINE, 11);
    EXPECT_EQ(Text(single), "start");
    SetWindowTextA(single, "abc");
    SetWindowTextA(multi, "abc");
    EXPECT_EQ(Notifications(), (Log{"10/1024", "10/768"}));  // EN_UPDATE, EN_CHANGE
}

TEST_F(ControlTest, EditSelectionAndReplacement) {
    HWND edit = Make("Edit", 0, 10, "hello world");
    struct Case {
        LONG_PTR start, end;
        std::pair<DWORD, DWORD> selection;
    };
    // The text is 11 characters long. An end of -1 means the end of the text, ends given backwards
    // are put in order (8 and 2 give 2 to 8), and 100 is cut to 11. A start of -1 drops the
    // selection and leaves the caret at 11, where the row before it ended, so the order of the
    // rows matters.
    const Case cases[] = {
        {0, 5, {0, 5}}, {6, -1, {6, 11}}, {8, 2, {2, 8}}, {3, 100, {3, 11}}, {-1, 0, {11, 11}}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(cases[i].start), cases[i].end);
        EXPECT_EQ(Sel(edit), cases[i].selection);
    }
    SendMessageA(edit, EM_SETSEL, 0, 5);
    // TRUE makes the replacement undoable. "goodbye" has 7 letters, so the caret ends at 7 with
    // nothing selected.
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("goodbye"));
    EXPECT_EQ(Text(edit), "goodbye world");
    EXPECT_EQ(Sel(edit), std::make_pair(DWORD{7}, DWORD{7}));
    // Only the replacement is in the log; the selection changes before it notified nothing. It is
    // checked before the undo calls so that they cannot affect it.
    EXPECT_EQ(Notifications(), (Log{"10/1024", "10/768"}));
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(edit), "hello world");
    EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));  // a second undo takes the change back
    EXPECT_EQ(Text(edit), "goodbye world");
}

TEST_F(ControlTest, EditLimitAndCase) {
    // The style applies to the text given at creation as well as to text put in later.
    HWND edit = Make("Edit", ES_UPPERCASE, 10, "ab");
    EXPECT_EQ(Text(edit), "AB");
    // Two characters are already there, so only "cd" of "cdef" fits within the limit of 4, and it
    // arrives in capitals as "ABCD". The replacement is sent with FALSE, so there is nothing to
    // undo.
    SendMessageA(edit, EM_LIMITTEXT, 4, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 4);
    SendMessageA(edit, EM_SETSEL, 2, 2);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("cdef"));
    EXPECT_EQ(Text(edit), "ABCD");
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
}

// Typed characters (WM_CHAR) replace the selection; Backspace removes it or the character
// before the caret; other control characters are not text. ES_NUMBER takes digits only, and a
// read-only field takes nothing.
TEST_F(ControlTest, EditTypedCharacters) {
    // `typed` is sent one character at a time and `text` is what must remain. For "abc", two
    // backspaces and "d", the text goes from "abc" to "a" to "ad".
    struct Case {
        DWORD style;
        const char* typed;
        const char* text;
    } const cases[] = {
        {0, "ab1\t\r2", "ab12"},    {0, "abc\b\bd", "ad"},   {ES_NUMBER, "1a2-3 .4", "1234"},
        {ES_NUMBER, "12\b5", "15"}, {ES_READONLY, "ab", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HWND edit = Make("Edit", c.style, 10);
        // The cast to unsigned char keeps a character above 127 from turning into a negative value
        // in the message.
        for (const char* p = c.typed; *p; ++p)
            SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
        EXPECT_EQ(Text(edit), c.text);
        auto end = static_cast<DWORD>(std::strlen(c.text));
        EXPECT_EQ(Sel(edit), std::make_pair(end, end));
        // The next row makes another edit with id 10, so this one must go first.
        DestroyWindow(edit);
    }
    // Positions 1 to 3 of "1234" hold "23", so typing 9 leaves "194". Making this edit emptied the
    // log of the loop's typing, and one typed character gives one pair of notifications.
    HWND edit = Make("Edit", ES_NUMBER, 10, "1234");
    SendMessageA(edit, EM_SETSEL, 1, 3);
    SendMessageA(edit, WM_CHAR, '9', 1);
    EXPECT_EQ(Text(edit), "194");
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    EXPECT_EQ(Notifications(), (Log{"10/1024", "10/768"}));  // EN_UPDATE, EN_CHANGE
}

TEST_F(ControlTest, ButtonsClickAndCheck) {
    struct Case {
        DWORD style;
        // Only the automatic check box changes by itself: three clicks give 1, 0 and 1.
        std::vector<UINT> checksAfterClicks;  // BM_GETCHECK after each of three clicks
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, {0, 0, 0}},
        {BS_DEFPUSHBUTTON, {0, 0, 0}},
        {BS_CHECKBOX, {0, 0, 0}},  // the program checks a plain check box itself
        {BS_AUTOCHECKBOX, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND button = Make("Button", c.style, 20);
        for (UINT expected : c.checksAfterClicks) {
            SendMessageA(button, BM_CLICK, 0, 0);
            EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), static_cast<LRESULT>(expected));
        }
        // A click is notified whether or not it changed a check state, so all four styles log
        // three.
        EXPECT_EQ(Notifications(), (Log{"20/0", "20/0", "20/0"}));
        DestroyWindow(button);
    }
}

// The push button ignores BM_SETCHECK. The box takes it without a notification, because the change
// came from the program and not from a click.
TEST_F(ControlTest, SetCheckOnlyForButtonsThatHaveOne) {
    HWND push = Make("Button", BS_PUSHBUTTON, 20);
    HWND box = Make("Button", BS_CHECKBOX, 21);
    for (HWND b : {push, box}) SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(ControlTest, ADisabledButtonIgnoresClicks) {
    HWND button = Make("Button", BS_AUTOCHECKBOX | WS_DISABLED, 20);
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(Notifications().empty());
    // The same click on an enabled box is logged, which shows that the silence above came from the
    // disabled style. The log is checked before this line because Make empties it.
    HWND enabled = Make("Button", BS_AUTOCHECKBOX, 21);
    SendMessageA(enabled, BM_CLICK, 0, 0);
    EXPECT_EQ(Notifications(), Log{"21/0"});
}

// Reads the list back through its own messages: the count, then each item's length, then its text.
// The text's return value must equal the length, which leaves out the terminator.
std::vector<std::string> Items(HWND box) {
    std::vector<std::string> items;
    LRESULT n = SendMessageA(box, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::string item(static_cast<size_t>(SendMessageA(box, LB_GETTEXTLEN, i, 0)), '\0');
        // One byte more than the reported length, for the terminator that LB_GETTEXT writes.
        std::vector<char> buf(item.size() + 1);
        EXPECT_EQ(SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data())),
                  static_cast<LRESULT>(item.size()));
        items.emplace_back(buf.data());
    }
    return items;
}

// Returns the new item's index, which tests compare with the order of adding.
LRESULT Add(HWND box, const char* text) {
    return SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

TEST_F(ControlTest, ListBoxStringsInTheOrderAdded) {
    HWND plain = Make("ListBox", 0, 40);
    LRESULT index = 0;
    // The style does not ask for sorting, so "pear" keeps index 0 although "Apple" would sort
    // before it.
    for (const char* s : {"pear", "Apple", "fig"}) EXPECT_EQ(Add(plain, s), index++);
    EXPECT_EQ(Items(plain), (std::vector<std::string>{"pear", "Apple", "fig"}));
    // The index is past the end, so the call must fail before it touches the null buffer.
    EXPECT_EQ(SendMessageA(plain, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(nullptr)), LB_ERR);
    EXPECT_EQ(SendMessageA(plain, LB_GETTEXTLEN, 7, 0), LB_ERR);
    SendMessageA(plain, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(Notifications().empty());  // the program's own changes notify nothing
}

TEST_F(ControlTest, AControlMadeAfterAnotherWentStartsAfresh) {
    // Each control is made where the one before it was destroyed, so nothing of the old one's
    // state may reach the new one, and the old handle answers nothing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        HWND box = Make("Button", BS_AUTOCHECKBOX, 20);
        HWND list = Make("ListBox", 0, 40);
        HWND edit = Make("Edit", 0, 30, "text");
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{0, 0}));
        EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
        // From here the round leaves something in each control that the next one could inherit: a
        // check, an item with a selection, a moved caret and an undo record. Replacing positions 1
        // to 3 of "text" turns it into "tXt".
        SendMessageA(box, BM_CLICK, 0, 0);
        Add(list, "a");
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        SendMessageA(edit, EM_SETSEL, 1, 3);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("X"));
        EXPECT_EQ(Text(edit), "tXt");
        for (HWND control : {edit, list, box}) DestroyWindow(control);
        // The box was checked and the list held one item, so 0 from the old handles means that
        // their state is no longer reachable.
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), 0);
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    }
}

TEST_F(ControlTest, ListBoxSelection) {
    HWND box = Make("ListBox", 0, 40);
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), LB_ERR);
    for (const char* s : {"a", "b", "c"}) Add(box, s);
    EXPECT_EQ(SendMessageA(box, LB_SETCURSEL, 1, 0), 1);
    // An index past the end is refused and the selection stays at 1. An index of -1 also returns
    // LB_ERR but does clear the selection, so the return value alone does not tell the two apart;
    // the LB_GETCURSEL calls do.
    EXPECT_EQ(SendMessageA(box, LB_SETCURSEL, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessageA(box, LB_SETCURSEL, 2, 0);
    // Emptying the list must also forget the selection, which would otherwise point at item 2 of
    // an empty list.
    SendMessageA(box, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(box, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ControlTest, UserActionsOnListBoxesNotifyOnlyWithLbsNotify) {
    HWND notify = Make("ListBox", LBS_NOTIFY, 40);
    HWND quiet = Make("ListBox", 0, 41);
    // Items are added to both lists first; the rows below only pick among them.
    for (HWND box : {notify, quiet})
        for (const char* s : {"a", "b"}) Add(box, s);
    struct Case {
        int id;
        bool twice;
        int index;
        bool done;
        Log log;
        LRESULT selection;
    };
    // The rows share the two lists, so a selection carries over. The last two fail and expect 0,
    // which the third row left in list 40. The quiet list's selection moves in the same way, but
    // nothing is logged.
    const Case cases[] = {
        {40, false, 1, true, {"40/1"}, 1},         // LBN_SELCHANGE
        {40, false, 1, true, {"40/1"}, 1},         // a click on the selected item again
        {40, true, 0, true, {"40/1", "40/2"}, 0},  // then LBN_DBLCLK
        {41, false, 1, true, {}, 1},
        {41, true, 0, true, {}, 0},
        {40, false, 2, false, {}, 0},  // no such item
        {40, false, -1, false, {}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Notifications().clear();
        const Case& c = cases[i];
        // A double click selects the item first, so its log starts with the single click's 40/1.
        bool done = c.twice ? ui::user::DoubleClickListItem(parent, c.id, c.index)
                            : ui::user::PickListItem(parent, c.id, c.index);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(Notifications(), c.log);
        EXPECT_EQ(SendMessageA(GetDlgItem(parent, c.id), LB_GETCURSEL, 0, 0), c.selection);
    }
}

TEST_F(ControlTest, UserActionsRefuseWhatAUserCannotDo) {
    Make("Edit", ES_READONLY, 50);
    Make("Edit", WS_DISABLED, 51);
    // Created directly because Make adds WS_VISIBLE, and this box has to be hidden.
    CreateWindowExA(0, "Button", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 50, 12, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(52)), nullptr, nullptr);  // hidden
    Make("Button", BS_PUSHBUTTON, 53);
    Make("Static", 0, 54, "label");
    EXPECT_FALSE(ui::user::TypeText(parent, 50, "x"));
    EXPECT_FALSE(ui::user::TypeText(parent, 51, "x"));
    // No control has the id 99, so an unknown id is refused like an unsuitable control.
    EXPECT_FALSE(ui::user::TypeText(parent, 99, "x"));
    EXPECT_FALSE(ui::user::TypeText(parent, 53, "x"));  // a button is no field
    EXPECT_FALSE(ui::user::SetCheck(parent, 52, true));
    EXPECT_FALSE(ui::user::SetCheck(parent, 53, true));  // a push button has no check
    EXPECT_FALSE(ui::user::PressButton(parent, 54));
    // A refused action must leave no trace, so neither a click nor a text change may have been
    // notified.
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(ControlTest, SetCheckClicksOnlyWhenTheStateDiffers) {
    HWND box = Make("Button", BS_AUTOCHECKBOX, 60);
    // Of three calls, the second finds the box already checked and reports success without a
    // click, so two clicks are logged. A click made regardless would have unchecked the box.
    EXPECT_TRUE(ui::user::SetCheck(parent, 60, true));
    EXPECT_TRUE(ui::user::SetCheck(parent, 60, true));
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(ui::user::SetCheck(parent, 60, false));
    EXPECT_EQ(Notifications(), (Log{"60/0", "60/0"}));
}

TEST_F(ControlTest, TypeTextReplacesTheWholeText) {
    HWND edit = Make("Edit", 0, 70, "old text");
    // The old text is replaced as a whole and not added to. The log has one pair of notifications
    // for the three letters, not one pair per letter, and the focus moves to the field as it would
    // for a user.
    EXPECT_TRUE(ui::user::TypeText(parent, 70, "new"));
    EXPECT_EQ(Text(edit), "new");
    EXPECT_EQ(winapi_test::FocusedWindow(), edit);
    EXPECT_EQ(Notifications(), (Log{"70/1024", "70/768"}));
}

}  // namespace
