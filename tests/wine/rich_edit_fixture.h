// rich_edit_fixture.h: a compose window holding a real rich-edit control (riched32.dll, class
// "RICHEDIT"), as the mail client has one, and helpers that read the control back.
#pragma once

#include <gtest/gtest.h>
#include <richedit.h>
#include <windows.h>

#include <string>

namespace wine_test {

// The text as WM_GETTEXT gives it.
std::string EditorText(HWND editor);
// The selection as EM_EXGETSEL gives it.
CHARRANGE Selection(HWND editor);
// Undoes every recorded change; returns how many EM_UNDO steps there were.
int UndoAll(HWND editor);

class RichEditTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void SetText(const std::string& text);

    HWND compose = nullptr;
    HWND editor = nullptr;
};

}  // namespace wine_test
