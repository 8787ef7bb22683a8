// ui/terminal_presenter.h: native-only. The presenter for people: draws each dialog and
// message box as text and reads the user's choices a line at a time.
//
// What it draws: the line of the active editor around its selection (the first RICHEDIT under
// the dialog owner's top-level window), the selection in reverse video or, without colour,
// between [ and ]; then the dialog's caption and its controls row by row as the template places
// them: static texts as they are, fields as <k> [text], check boxes as <k> [x] text, list box
// items numbered from 1 (> marks the selected one), buttons as <k> text. The key k of a button
// or check box is the letter after '&' in its text, else its first free letter; a field's comes
// from its label. Enter is the default button, Esc the Cancel.
//
// What it reads, one line per action: a key (the button pressed, the box clicked, or the field
// edited on the next line: Enter alone keeps its text, a lone space empties it); a number (the
// list item picked; "3!" double-clicks it, "2.3" picks item 3 of the second list box); an empty
// line (Enter); "esc" or the Escape character (Escape). The end of input cancels the dialog.
//
//     ui::TerminalPresenter terminal(std::cin, std::cout);   // or (0, 1) for file descriptors
//     ui::ScopedPresenter installed(terminal);
#pragma once

#include <ui/presenter.h>

#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace ui {

// Whether the terminal presenter highlights in colour by default: not when NO_COLOR is set to a
// non-empty value, nor when TERM is "dumb".
bool TerminalUsesColor();

class TerminalPresenter : public Presenter {
  public:
    TerminalPresenter(std::istream& in, std::ostream& out, bool color = TerminalUsesColor());
    // Reads from and writes to file descriptors (a terminal, a pipe); they stay open.
    TerminalPresenter(int inFd, int outFd, bool color = TerminalUsesColor());
    ~TerminalPresenter() override;

    void DialogOpened(const DialogRequest& request) override;
    bool NextAction(HWND dialog) override;
    void DialogClosed(HWND dialog, INT_PTR result) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override;

    // The screen for a dialog as it is drawn before each action (for tests and for people).
    std::string Render(HWND dialog, HWND owner) const;

  private:
    bool ReadLine(std::string& line);

    std::unique_ptr<std::streambuf> inBuf_, outBuf_;  // with file descriptors
    std::unique_ptr<std::istream> ownIn_;
    std::unique_ptr<std::ostream> ownOut_;
    std::istream& in_;
    std::ostream& out_;
    bool color_;
    std::vector<DialogRequest> open_;  // the open dialogs, innermost last
};

}  // namespace ui
