// window_test.cpp: the window table on its own: what DestroyWindow takes with a window (its
// children, depth first, and the top-level windows it owns) and in which order their messages
// come, that a destroyed window's handle stays invalid when its slot is used again, the class
// name as registered, the order of children after one goes, and the focus and active window of
// a window that goes.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// LoggedProc is a plain callback with no access to the fixture, so the log is shared by all tests.
// SetUp empties it, and tests that compare it empty it again once their windows are built.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Text past 63 characters is cut. The buffer starts empty, so a call that writes nothing gives an
// empty string.
std::string TextOf(HWND hwnd) {
    char text[64] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Logs its windows' destruction as "destroy NAME" and "ncdestroy NAME", the name being the
// window's text.
LRESULT CALLBACK LoggedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged on entry, before DefWindowProcA. Whatever is destroyed between a window's two
    // messages therefore appears between its two entries, which makes the log show the nesting.
    if (msg == WM_DESTROY) Log().push_back("destroy " + TextOf(hwnd));
    if (msg == WM_NCDESTROY) Log().push_back("ncdestroy " + TextOf(hwnd));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

constexpr const char* kLogged = "WindowTestLogged";

// Creates windows of the logging class and remembers each handle, so that a test may destroy any
// of them, or stop early at a failed assertion, without leaving windows to the next test.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The static initializer registers the class once per process. Registering it again for
        // the next test would fail, as the name is already taken.
        static const ATOM registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = LoggedProc;
            wc.lpszClassName = kLogged;
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(registered, 0);
        Log().clear();
    }
    void TearDown() override {
        // Goes in creation order, so a parent comes before its children. IsWindow skips those that
        // went with it, those the test destroyed itself, and null handles from a failed creation.
        for (HWND hwnd : made_)
            if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }

    // A top-level window (owned by `owner` when given), or a child of `parent`.
    HWND TopLevel(const std::string& name, HWND owner = nullptr) {
        // Without WS_CHILD the parent argument names the owner: the window stays top-level and is
        // not among the owner's children.
        return Keep(CreateWindowExA(0, kLogged, name.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                    owner, nullptr, nullptr, nullptr));
    }
    HWND Child(const std::string& name, HWND parent) {
        return Keep(CreateWindowExA(0, kLogged, name.c_str(), WS_CHILD, 0, 0, 10, 10, parent,
                                    nullptr, nullptr, nullptr));
    }
    HWND Keep(HWND hwnd) {
        made_.push_back(hwnd);
        return hwnd;
    }

    // The descendants of `parent` as EnumChildWindows visits them, by name.
    static std::vector<std::string> Descendants(HWND parent) {
        std::vector<std::string> names;
        // The lambda must capture nothing to convert to the callback type, so the vector travels
        // through lParam. Returning TRUE keeps the enumeration going.
        EnumChildWindows(
            parent,
            [](HWND child, LPARAM lParam) -> BOOL {
                reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(TextOf(child));
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&names));
        return names;
    }

  private:
    std::vector<HWND> made_;
};

using Names = std::vector<std::string>;

// Each window's entries must enclose those of its descendants, and one child must be finished
// before the next begins. The 40 children, 2 grandchildren and the parent give 86 entries.
TEST_F(WindowTest, DestroyingAParentTakesEveryDescendantInOrder) {
    HWND parent = TopLevel("P");
    HWND other = TopLevel("Q");
    HWND sibling = Child("S", other);
    std::vector<HWND> children;
    constexpr int kChildren = 40;  // more than a dialog has
    for (int i = 0; i < kChildren; ++i) children.push_back(Child("c" + std::to_string(i), parent));
    HWND grandchild0 = Child("g0", children[3]);
    HWND grandchild1 = Child("g1", children[3]);
    Log().clear();

    ASSERT_TRUE(DestroyWindow(parent));

    Names expected{"destroy P"};
    for (int i = 0; i < kChildren; ++i) {
        const std::string name = "c" + std::to_string(i);
        expected.push_back("destroy " + name);
        // Matches children[3], the parent of g0 and g1. The expected run is "destroy c3", both
        // entries of g0, both of g1, then "ncdestroy c3".
        if (i == 3)
            for (const char* g : {"g0", "g1"}) {
                expected.push_back(std::string("destroy ") + g);
                expected.push_back(std::string("ncdestroy ") + g);
            }
        expected.push_back("ncdestroy " + name);
    }
    expected.push_back("ncdestroy P");
    EXPECT_EQ(Log(), expected);
    EXPECT_FALSE(IsWindow(parent));
    for (HWND child : children) {
        EXPECT_FALSE(IsWindow(child));
        EXPECT_EQ(GetParent(child), nullptr);
    }
    EXPECT_FALSE(IsWindow(grandchild0));
    EXPECT_FALSE(IsWindow(grandchild1));
    EXPECT_TRUE(IsWindow(other));
    EXPECT_EQ(GetParent(sibling), other);
    EXPECT_EQ(Descendants(other), Names{"S"});
    // The handle is stale by now, so a second destruction must fail and say why.
    EXPECT_FALSE(DestroyWindow(parent));
    EXPECT_EQ(GetLastError(), 1400u);  // ERROR_INVALID_WINDOW_HANDLE
}

// A class that was never registered: no window, and the last error Wine gives (1411,
// ERROR_CLASS_DOES_NOT_EXIST), for a name and for an atom alike.
TEST_F(WindowTest, AnUnregisteredClassMakesNoWindow) {
    const LPCSTR names[] = {"NoSuchClass", MAKEINTRESOURCEA(0xC0FE)};
    for (LPCSTR name : names) {
        SetLastError(0);
        EXPECT_EQ(CreateWindowExA(0, name, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
                  nullptr);
        EXPECT_EQ(GetLastError(), 1411u);
    }
}

TEST_F(WindowTest, OwnedTopLevelWindowsGoWithTheirOwnerAfterItsChildren) {
    HWND owner = TopLevel("O");
    HWND early = TopLevel("early", owner);  // destroyed on its own before the owner
    HWND child = Child("K", owner);
    HWND owned = TopLevel("A", owner);
    HWND ownedByOwned = TopLevel("B", owned);
    // Created between A and Z, so that the walk over the owned windows has to pass one that O does
    // not own.
    HWND unowned = TopLevel("U");
    HWND late = TopLevel("Z", owner);
    ASSERT_TRUE(DestroyWindow(early));
    // Drops the two entries that destroying `early` has just logged. They must not come again when
    // the owner goes.
    Log().clear();

    ASSERT_TRUE(DestroyWindow(owner));

    EXPECT_EQ(Log(),
              (Names{"destroy O", "destroy K", "ncdestroy K", "destroy A", "destroy B",
                     "ncdestroy B", "ncdestroy A", "destroy Z", "ncdestroy Z", "ncdestroy O"}));
    for (HWND gone : {owner, early, child, owned, ownedByOwned, late}) EXPECT_FALSE(IsWindow(gone));
    EXPECT_TRUE(IsWindow(unowned));
    EXPECT_EQ(TextOf(unowned), "U");
}

// A child that destroys its next sibling while it goes: the sibling goes once, the others as
// always.
TEST_F(WindowTest, AWindowDestroyedWhileItsParentGoesIsSkipped) {
    HWND parent = TopLevel("P");
    HWND first = Child("a", parent);
    HWND second = Child("b", parent);
    Child("c", parent);
    // The replacement procedure can capture nothing, so it finds the sibling's handle in the
    // window's user data.
    SetWindowLongPtrA(first, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(second));
    SetWindowLongPtrA(
        first, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
            // Runs before LoggedProc, so both entries of b come ahead of "destroy a". The parent's
            // walk then has to go on to c although the window next to a is gone.
            if (msg == WM_DESTROY)
                DestroyWindow(reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
            return LoggedProc(hwnd, msg, w, l);
        }));
    Log().clear();

    ASSERT_TRUE(DestroyWindow(parent));

    EXPECT_EQ(Log(), (Names{"destroy P", "destroy b", "ncdestroy b", "destroy a", "ncdestroy a",
                            "destroy c", "ncdestroy c", "ncdestroy P"}));
}

TEST_F(WindowTest, AHandleStaysInvalidWhenItsSlotGetsANewWindow) {
    std::vector<HWND> gone;
    // Each window is gone before the next is made, which lets one slot serve them all. Every old
    // handle must still differ from the fresh one and be refused by the calls below.
    for (int i = 0; i < 4; ++i) {
        HWND hwnd = TopLevel("w" + std::to_string(i));
        ASSERT_TRUE(DestroyWindow(hwnd));
        gone.push_back(hwnd);
    }
    HWND fresh = TopLevel("fresh");
    for (HWND old : gone) {
        EXPECT_NE(old, fresh);
        EXPECT_FALSE(IsWindow(old));
        EXPECT_FALSE(SetWindowTextA(old, "x"));
        char name[32] = "unchanged";
        EXPECT_EQ(GetClassNameA(old, name, sizeof name), 0);
    }
    EXPECT_EQ(TextOf(fresh), "fresh");
}

TEST_F(WindowTest, TheClassNameIsTheOneRegistered) {
    // Class names are found without regard to case, but GetClassNameA must report the registered
    // spelling, here 16 characters. Likewise "BUTTON" comes back as "Button".
    HWND own = Keep(CreateWindowExA(0, "windowtestLOGGED", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10,
                                    nullptr, nullptr, nullptr, nullptr));
    HWND button = Keep(
        CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, own, nullptr, nullptr, nullptr));
    char name[64] = "";
    EXPECT_EQ(GetClassNameA(own, name, sizeof name), 16);
    EXPECT_STREQ(name, kLogged);
    EXPECT_EQ(GetClassNameA(button, name, sizeof name), 6);
    EXPECT_STREQ(name, "Button");
    // Of the 7 bytes one goes to the terminator, leaving 6 characters: "WindowTestLogged" becomes
    // "Window".
    EXPECT_EQ(GetClassNameA(own, name, 7), 6);  // cut to the buffer, the terminator counted
    EXPECT_STREQ(name, "Window");
}

TEST_F(WindowTest, ChildrenKeepTheirOrderWhenOneGoes) {
    HWND parent = TopLevel("P");
    Child("a", parent);
    HWND middle = Child("b", parent);
    // A child of the window to be destroyed: it is listed right after b and must vanish with it.
    Child("b1", middle);
    Child("c", parent);
    EXPECT_EQ(Descendants(parent), (Names{"a", "b", "b1", "c"}));
    ASSERT_TRUE(DestroyWindow(middle));
    // Made after b has gone, yet it must come last and not take the place that b left.
    Child("d", parent);
    EXPECT_EQ(Descendants(parent), (Names{"a", "c", "d"}));
}

TEST_F(WindowTest, GetDlgItemFindsTheFirstChildWithTheIdItHasNow) {
    HWND parent = TopLevel("P");
    // For a WS_CHILD window the menu argument carries the control id. The cast through INT_PTR
    // widens the int to pointer size first.
    auto child = [&](const char* name, int id) {
        return Keep(CreateWindowExA(0, kLogged, name, WS_CHILD, 0, 0, 10, 10, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                    nullptr));
    };
    HWND first = child("a", 5);
    HWND second = child("b", 5);
    HWND third = child("c", 7);
    EXPECT_EQ(GetDlgItem(parent, 5), first);
    // A lookup must follow the present id, not the one given at creation: 5 now finds b, which a
    // had hidden, and 9 finds a.
    SetWindowLongPtrA(first, GWLP_ID, 9);
    EXPECT_EQ(GetDlgItem(parent, 5), second);
    EXPECT_EQ(GetDlgItem(parent, 9), first);
    EXPECT_EQ(GetDlgCtrlID(first), 9);
    ASSERT_TRUE(DestroyWindow(second));
    EXPECT_EQ(GetDlgItem(parent, 5), nullptr);
    EXPECT_EQ(GetLastError(), 1421u);  // ERROR_CONTROL_ID_NOT_FOUND
    EXPECT_EQ(GetDlgItem(parent, 7), third);
    HWND top = TopLevel("owned", parent);  // owned, no child: not one of its items
    SetWindowLongPtrA(top, GWLP_ID, 7);
    EXPECT_EQ(GetDlgItem(parent, 7), third);
    // An id of 0 can be looked up like any other. The other child left, a, has id 9, so c is the
    // only match.
    SetWindowLongPtrA(third, GWLP_ID, 0);
    EXPECT_EQ(GetDlgItem(parent, 7), nullptr);
    EXPECT_EQ(GetDlgItem(parent, 0), third);
}

TEST_F(WindowTest, TheFocusAndTheActiveWindowGoWithTheirWindow) {
    HWND parent = TopLevel("P");
    HWND child = Child("a", parent);
    HWND other = TopLevel("Q");
    SetActiveWindow(parent);
    // The focus is on the child while only the parent is destroyed below, so it must also be
    // cleared for a window that goes as a descendant.
    SetFocus(child);
    ASSERT_TRUE(DestroyWindow(parent));
    // SetFocus returns the window that had the focus before, so null shows that no stale handle
    // was kept.
    EXPECT_EQ(SetFocus(nullptr), nullptr);  // what had the focus
    EXPECT_EQ(GetActiveWindow(), nullptr);
    SetActiveWindow(other);
    // R is owned by the active window but is not active itself, so its end must leave Q active.
    ASSERT_TRUE(DestroyWindow(TopLevel("R", other)));
    EXPECT_EQ(GetActiveWindow(), other);
    SetActiveWindow(nullptr);
}

}  // namespace
