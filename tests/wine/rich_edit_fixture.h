// rich_edit_fixture.h: a compose window holding a real rich-edit control (riched32.dll, class
// "RICHEDIT"), as the mail client has one, and helpers that read the control back.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <string>

namespace wine_test {

// The text as WM_GETTEXT gives it.
std::string EditorText(HWND editor);
// The selection as EM_EXGETSEL gives it.
CHARRANGE Selection(HWND editor);
// Undoes every recorded change; returns how many EM_UNDO steps there were.
int UndoAll(HWND editor);

// A top-level compose window, active, with a RICHEDIT child filling it that scrolls to keep its
// selection in view, as a mail client's editor does.
class ComposeWindow {
  public:
    ComposeWindow() = default;
    ComposeWindow(const ComposeWindow&) = delete;
    ComposeWindow& operator=(const ComposeWindow&) = delete;
    ~ComposeWindow() { Close(); }

    // Makes the windows; false when riched32.dll or a window cannot be had.
    bool Open();
    void Close();
    // Puts text in the editor as the user's starting text: nothing to undo.
    void SetText(const std::string& text);

    HWND compose = nullptr;
    HWND editor = nullptr;
};

class RichEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(window.Open()) << "riched32.dll or a window";
        editor = window.editor;
    }
    void TearDown() override { window.Close(); }
    void SetText(const std::string& text) { window.SetText(text); }

    ComposeWindow window;
    HWND editor = nullptr;
};

}  // namespace wine_test
