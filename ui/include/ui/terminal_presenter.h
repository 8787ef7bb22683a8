// ui/terminal_presenter.h: native-only. The presenter for people: draws each dialog and
// message box as text and reads the user's choices, one key at a time on a terminal, a line at
// a time from anything else (a script, a pipe).
//
// Key mode (the input is a terminal): the terminal is put in non-canonical mode while a dialog
// waits and put back when the last one closes (RestoreTerminalModes puts it back from a signal
// handler). A dialog with a list box (the misspelled-word dialog) is drawn compactly for the
// terminal's width, redrawn when the width changes: the editor's line cut around the selection
// (reverse video, or [ and ] without colour), the dialog's texts and fields on one line, the
// list's first ten items numbered in columns, and a legend of keys. Other dialogs are drawn row
// by row as in line mode. Keys act at once: a button's key presses it (the speller's buttons
// have the keys i Ignore, I Ignore All, r Change, R Change All, a Add, s Suggest, o Options;
// every control keeps its '&' accelerator where that letter is free), Enter presses the
// default button, Esc cancels, 1-9 and 0 double-click that item of the list, a field's key
// (t for Change To) edits the field on a line of its own: Backspace, Ctrl-U, Enter keeps the
// text (and presses Change where there is one), Esc leaves the field as it was. An ES_NUMBER
// field takes digits only. Ctrl-D or the end of input cancels the dialog.
//
// Line mode: the dialog's caption and its controls row by row as the template places them:
// static texts as they are, fields as <k> [text], check boxes as <k> [x] text, list box items
// numbered from 1 (> marks the selected one), buttons as <k> text. The key k of a button or
// check box is the letter after '&' in its text, else its first free letter; a field's comes
// from its label. One line per action: a key (the button pressed, the box clicked, or the
// field edited on the next line: Enter alone keeps its text, a lone space empties it); a
// number (the list item picked; "3!" double-clicks it, "2.3" picks item 3 of the second list
// box); an empty line (Enter); "esc" or the Escape character (Escape). The end of input
// cancels the dialog.
//
//     ui::TerminalPresenter terminal(std::cin, std::cout);   // line mode
//     ui::TerminalPresenter terminal(fd, fd);                // key mode when fd is a terminal
//     ui::ScopedPresenter installed(terminal);
#pragma once

#include <ui/presenter.h>

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace ui {

namespace input {
class RawMode;
class ResizeWatch;
}  // namespace input

// Whether the terminal presenter highlights in colour by default: not when NO_COLOR is set to a
// non-empty value, nor when TERM is "dumb".
bool TerminalUsesColor();

// Puts a terminal that a presenter holds in key mode back in the mode it had. Safe in a signal
// handler; does nothing when no terminal is in key mode.
void RestoreTerminalModes();

class TerminalPresenter : public Presenter {
  public:
    TerminalPresenter(std::istream& in, std::ostream& out, bool color = TerminalUsesColor());
    // Reads from and writes to file descriptors (a terminal, a pipe); they stay open and must
    // outlive the presenter. Key mode when `inFd` is a terminal.
    TerminalPresenter(int inFd, int outFd, bool color = TerminalUsesColor());
    ~TerminalPresenter() override;

    // How a dialog was answered: the last control the user acted on before it closed.
    struct Answer {
        int templateId = -1;
        INT_PTR result = 0;
        int control = 0;           // the button pressed (Enter: the default; Esc: IDCANCEL)
        bool doubleClick = false;  // `control` is a list box whose item was double-clicked
    };
    const std::vector<Answer>& answers() const { return answers_; }

    // A note shown under a field for its text (for instance where a path is on this machine);
    // an empty note shows nothing.
    void SetFieldNote(std::function<std::string(const std::string& text)> note) {
        fieldNote_ = std::move(note);
    }

    // How the editor's stand-ins are shown (the bytes Windows-1252 leaves unassigned, which a
    // host puts in the editor for characters the code page lacks): `shown(n)` gives the n-th of
    // the editor's text, counted from 0, in UTF-8. Without it they show as U+FFFD.
    void SetStandInShown(std::function<std::string(std::size_t n)> shown) {
        standInShown_ = std::move(shown);
    }

    bool keyMode() const { return keyFd_ >= 0; }

    void DialogOpened(const DialogRequest& request) override;
    bool NextAction(HWND dialog) override;
    void DialogClosed(HWND dialog, INT_PTR result) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override;

    // The screen for a dialog as line mode draws it before each action.
    std::string Render(HWND dialog, HWND owner) const;
    // The screen for a dialog as key mode draws it for a terminal `width` columns wide.
    std::string RenderKeys(HWND dialog, HWND owner, size_t width) const;

  private:
    bool ReadLine(std::string& line);
    bool LineAction(HWND dialog);
    bool KeyAction(HWND dialog);
    // Edits `text` on a line of its own in key mode; nullopt for Esc (or the end of input,
    // which sets inputEnded_).
    std::optional<std::string> EditLine(const std::string& prompt, std::string text,
                                        bool digitsOnly);
    void Remember(HWND dialog, int control, bool doubleClick = false);
    HWND OwnerOf(HWND dialog) const;
    size_t Width() const;

    std::unique_ptr<std::streambuf> inBuf_, outBuf_;  // with file descriptors
    std::unique_ptr<std::istream> ownIn_;
    std::unique_ptr<std::ostream> ownOut_;
    std::istream& in_;
    std::ostream& out_;
    bool color_;
    int keyFd_ = -1;  // the terminal in key mode, -1 in line mode
    bool inputEnded_ = false;
    std::unique_ptr<input::RawMode> raw_;
    std::unique_ptr<input::ResizeWatch> resize_;
    std::vector<DialogRequest> open_;  // the open dialogs, innermost last
    std::map<HWND, Answer> pending_;   // the last action on each open dialog
    std::vector<Answer> answers_;
    std::function<std::string(const std::string&)> fieldNote_;
    std::function<std::string(std::size_t)> standInShown_;
};

}  // namespace ui
