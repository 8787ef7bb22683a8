// rich_edit_text_test.cpp: a whole text handed to the rich-edit model without a copy
// (winapi::SetRichEditText) has the effect of WM_SETTEXT, and the model edits it as usual.
#include <gtest/gtest.h>
#include <richedit.h>
#include <winapi/rich_edit_text.h>

#include <string>

namespace {

// WM_GETTEXTLENGTH leaves out the terminator, while the size given to WM_GETTEXT includes it,
// hence the extra byte. WM_GETTEXT returns the count without the terminator, so the resize cuts
// that byte off again.
std::string TextOf(HWND editor) {
    std::string text(static_cast<size_t>(SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(editor, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

TEST(RichEditText, TakesTheWholeTextAsWmSetTextWould) {
    HWND editor = CreateWindowExA(0, RICHEDIT_CLASSA, "old text", 0, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(editor, nullptr);
    SendMessageA(editor, EM_SETSEL, 0, 3);
    // The 1 makes the replacement undoable. This gives the control an undo history, without which
    // the later check that it is gone would prove nothing.
    SendMessageA(editor, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("new"));
    ASSERT_TRUE(SendMessageA(editor, EM_CANUNDO, 0, 0));

    std::string message = "Dear Sir,\r\nthanks for teh letter.";
    EXPECT_TRUE(winapi::SetRichEditText(editor, std::move(message)));
    EXPECT_EQ(TextOf(editor), "Dear Sir,\r\nthanks for teh letter.");
    // Starts at -1 so that an unanswered message cannot pass for a caret at 0.
    CHARRANGE selection{-1, -1};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    EXPECT_EQ(selection.cpMin, 0);
    EXPECT_EQ(selection.cpMax, 0);
    EXPECT_FALSE(SendMessageA(editor, EM_CANUNDO, 0, 0)) << "no undo history, as WM_SETTEXT";

    // "Dear Sir," is 9 characters, the line break 2 and "thanks for " 11, so "teh" covers 22 up to
    // 25.
    SendMessageA(editor, EM_SETSEL, 22, 25);
    SendMessageA(editor, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("the"));
    EXPECT_EQ(TextOf(editor), "Dear Sir,\r\nthanks for the letter.");
    EXPECT_TRUE(SendMessageA(editor, EM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(editor), "Dear Sir,\r\nthanks for teh letter.");
    DestroyWindow(editor);
}

TEST(RichEditText, RefusesAWindowOfAnotherClass) {
    HWND button =
        CreateWindowExA(0, "Button", "OK", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    std::string text = "kept";
    // std::move is only a cast, so a refusal can leave the caller's string whole, and the next
    // line checks that it does.
    EXPECT_FALSE(winapi::SetRichEditText(button, std::move(text)));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(winapi::SetRichEditText(nullptr, std::string("x")));
    DestroyWindow(button);
}

}  // namespace
