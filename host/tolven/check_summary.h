// check_summary.h: what `tolven check` says when the check ends: how many words were checked,
// changed, ignored and added. The editor tells the first two: the plug-in reads each word it
// hands to the engine from the editor's selection (EM_GETSELTEXT) and writes each change
// there (EM_REPLACESEL), Change All's later changes included. The dialogs' answers tell the
// other two: Ignore and Ignore All, and Add.
#pragma once

#include <windows.h>
#include <ui/terminal_presenter.h>

#include <string>

namespace tolven {

// Counts the words the plug-in reads from `editor` and the changes it writes there, while it
// lives (one at a time).
class EditorCounter {
  public:
    explicit EditorCounter(HWND editor);
    ~EditorCounter();
    EditorCounter(const EditorCounter&) = delete;
    EditorCounter& operator=(const EditorCounter&) = delete;

    int checked() const { return checked_; }
    int changed() const { return changed_; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND editor_;
    WNDPROC original_ = nullptr;
    int checked_ = 0;
    int changed_ = 0;
};

// "3 words checked, 1 changed, 1 ignored, 0 added" from the counter and the answers given in
// the engine's misspelled-word dialog.
std::string CheckSummary(const EditorCounter& counter,
                         const std::vector<ui::TerminalPresenter::Answer>& answers);

}  // namespace tolven
