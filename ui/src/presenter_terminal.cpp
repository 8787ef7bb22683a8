// presenter_terminal.cpp: the terminal presenter's frame and its line mode: the two
// constructions (line mode over streams, key mode over a terminal), the record of how each
// dialog was answered, line mode's screen and its one action per typed line, message boxes
// and the file prompt in both modes.
#include <termios.h>
#include <ui/terminal_presenter.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "terminal_dialog.h"
#include "terminal_input.h"
#include "terminal_text.h"

namespace ui {
namespace {

using namespace terminal;

constexpr size_t kContextChars = 60;  // editor text shown on each side of the selection

// The editor's line around its selection, the selection highlighted; empty without an editor.
std::string EditorLine(HWND owner, bool color, const StandInShown& standIns) {
    EditorContext e = ReadEditor(owner, kContextChars, &standIns);
    if (!e.found) return {};
    std::string line = e.cutBefore ? "..." : "";
    line += e.before;
    line += color ? "\x1b[7m" + e.selected + "\x1b[27m" : "[" + e.selected + "]";
    line += e.after;
    if (e.cutAfter) line += "...";
    return line;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// True for an empty string too, which lets LineAction empty a digits-only field.
bool AllDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

struct MessageBoxButton {
    int id;
    char key;
    const char* text;
};

// The buttons of the two boxes the plug-in and the engine show: OK, and Yes/No.
std::vector<MessageBoxButton> ButtonsOf(UINT style) {
    // Any style other than MB_YESNO gets OK alone, so the list is never empty; ShowMessageBox
    // relies on that when it computes size() - 1.
    if ((style & MB_TYPEMASK) == MB_YESNO) return {{IDYES, 'y', "Yes"}, {IDNO, 'n', "No"}};
    return {{IDOK, 'o', "OK"}};
}

}  // namespace

bool TerminalUsesColor() {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    // A NO_COLOR that is set but empty counts as not set, and a missing TERM leaves colour on.
    return !(noColor && *noColor) && !(term && std::string(term) == "dumb");
}

// keyFd_ stays -1 here, so streams get line mode even when they are connected to a terminal.
TerminalPresenter::TerminalPresenter(std::istream& in, std::ostream& out, bool color)
    : in_(in), out_(out), color_(color) {}

// The file buffers close their descriptor when destroyed, so they get duplicates and the caller's
// stay open. Members are initialised in the order of their declaration: the buffers must come
// before the streams, and the streams before the references in_ and out_. Key mode reads the
// original descriptor, not in_.
TerminalPresenter::TerminalPresenter(int inFd, int outFd, bool color)
    : inBuf_(std::make_unique<__gnu_cxx::stdio_filebuf<char>>(dup(inFd), std::ios::in)),
      outBuf_(std::make_unique<__gnu_cxx::stdio_filebuf<char>>(dup(outFd), std::ios::out)),
      ownIn_(std::make_unique<std::istream>(inBuf_.get())),
      ownOut_(std::make_unique<std::ostream>(outBuf_.get())),
      in_(*ownIn_),
      out_(*ownOut_),
      color_(color),
      keyFd_(isatty(inFd) ? inFd : -1) {}

TerminalPresenter::~TerminalPresenter() {
    out_.flush();
}

// Flushes first, so that the prompt is visible while the read waits. A last line without a newline
// still counts as a line; false means that nothing was left to read. A trailing carriage return is
// dropped, so lines ending in CR LF work.
bool TerminalPresenter::ReadLine(std::string& line) {
    out_.flush();
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

HWND TerminalPresenter::OwnerOf(HWND dialog) const {
    for (const DialogRequest& r : open_)
        if (r.dialog == dialog) return r.owner;
    return nullptr;
}

// Overwrites the previous action but keeps the templateId that DialogOpened stored. Callers record
// before they act, because the action may lead to DialogClosed, which moves the entry to answers_.
void TerminalPresenter::Remember(HWND dialog, int control, bool doubleClick) {
    Answer& a = pending_[dialog];
    a.control = control;
    a.doubleClick = doubleClick;
}

std::string TerminalPresenter::Render(HWND dialog, HWND owner) const {
    DialogState d = DescribeForTerminal(dialog);
    std::map<size_t, std::string> keys;
    for (const auto& [index, key] : AssignKeys(d)) keys[index] = std::string(1, key);
    std::ostringstream out;
    if (std::string line = EditorLine(owner, color_, standInShown_); !line.empty())
        out << "Text: " << line << "\n";
    out << "== " << d.caption << " ==\n";
    for (const std::string& line : RowLines(d, keys, user::DefaultButtonId(dialog), fieldNote_))
        out << line << "\n";
    return out.str();
}

void TerminalPresenter::DialogOpened(const DialogRequest& request) {
    open_.push_back(request);
    pending_[request.dialog].templateId = request.templateId;
    if (keyMode() && !raw_) {
        raw_ = std::make_unique<input::RawMode>(keyFd_);
        resize_ = std::make_unique<input::ResizeWatch>();
        // Keys typed before the dialog could be seen (during a long scan) answer nothing: they
        // are dropped, as the engine drops the window input that was waiting on Windows.
        tcflush(keyFd_, TCIFLUSH);
    }
}

void TerminalPresenter::DialogClosed(HWND dialog, INT_PTR result) {
    auto it = std::find_if(open_.begin(), open_.end(),
                           [dialog](const DialogRequest& r) { return r.dialog == dialog; });
    if (it != open_.end()) open_.erase(it);
    // Copied before the entry is erased. A dialog that closes without any remembered action is
    // recorded with control 0.
    Answer answer = pending_[dialog];
    answer.result = result;
    pending_.erase(dialog);
    answers_.push_back(answer);
    // The terminal's mode is put back only after the outermost dialog has closed, since the others
    // still read keys.
    if (open_.empty()) {
        resize_.reset();
        raw_.reset();
    }
}

bool TerminalPresenter::NextAction(HWND dialog) {
    // Once key mode has met the end of input, every later dialog is refused here without another
    // read.
    if (inputEnded_) return false;
    return keyMode() ? KeyAction(dialog) : LineAction(dialog);
}

bool TerminalPresenter::LineAction(HWND dialog) {
    out_ << "\n" << Render(dialog, OwnerOf(dialog)) << "> ";
    std::string line;
    if (!ReadLine(line)) return false;
    if (line.empty()) {
        Remember(dialog, user::DefaultButtonId(dialog));
        return user::PressEnter(dialog), true;
    }
    if (line[0] == '\x1b' || Lower(line) == "esc") {
        Remember(dialog, IDCANCEL);
        return user::PressEscape(dialog), true;
    }

    DialogState d = DescribeForTerminal(dialog);
    if (std::isdigit(static_cast<unsigned char>(line[0]))) {
        // "N", "N!" or "L.N": an item of the first (or L-th) list box, counted from 1.
        bool twice = line.back() == '!';
        std::string number = twice ? line.substr(0, line.size() - 1) : line;
        size_t list = 1, dot = number.find('.');
        if (dot != std::string::npos) {
            list = std::strtoul(number.substr(0, dot).c_str(), nullptr, 10);
            number.erase(0, dot + 1);
        }
        int item = std::atoi(number.c_str());
        std::vector<const ControlState*> boxes = ListBoxes(d);
        bool done = list >= 1 && list <= boxes.size();
        if (done) {
            int id = boxes[list - 1]->id;
            if (twice) Remember(dialog, id, true);
            done = twice ? user::DoubleClickListItem(dialog, id, item - 1)
                         : user::PickListItem(dialog, id, item - 1);
        }
        if (!done) out_ << "No such item: " << line << "\n";
        return true;
    }
    std::map<size_t, char> keys = AssignKeys(d);
    char key =
        line.size() == 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(line[0]))) : 0;
    auto found =
        std::find_if(keys.begin(), keys.end(), [key](const auto& k) { return k.second == key; });
    if (!key || found == keys.end()) {
        out_ << "No such key: " << line << "\n";
        return true;
    }
    const ControlState& c = d.controls[found->first];
    if (!IsField(c)) {
        Remember(dialog, c.id);
        user::PressButton(dialog, c.id);
        return true;
    }
    const ControlState* label = LabelOf(d, found->first);
    out_ << (label ? Shown(label->text) : std::string("Field")) << " [" << c.text
         << "] (Enter keeps it, a space empties it): ";
    std::string text;
    if (!ReadLine(text)) return false;
    if (text.empty()) return true;
    if (text.find_first_not_of(' ') == std::string::npos) text.clear();
    if ((c.style & ES_NUMBER) && !AllDigits(text)) {
        out_ << "Digits only: " << text << "\n";
        return true;
    }
    user::TypeText(dialog, c.id, FromTerminal(text));
    return true;
}

int TerminalPresenter::ShowMessageBox(const MessageBoxRequest& request) {
    std::vector<MessageBoxButton> buttons = ButtonsOf(request.style);
    size_t defaultIndex = std::min<size_t>((request.style & MB_DEFMASK) >> 8, buttons.size() - 1);
    // Escape answers OK in a box with OK alone; a Yes/No box has no Cancel, so only the end of
    // input answers it without a key, with No.
    bool escapeWorks = buttons.size() == 1;
    int escape = buttons.size() == 1 ? IDOK : IDNO;
    out_ << "\n== " << ToTerminal(request.caption) << " ==\n" << ToTerminal(request.text) << "\n";
    for (size_t i = 0; i < buttons.size(); ++i) {
        out_ << (i ? "   " : "") << "<" << buttons[i].key << "> " << buttons[i].text;
        if (i == defaultIndex) out_ << " (Enter)";
        if (escapeWorks && buttons[i].id == escape) out_ << " (Esc)";
    }
    out_ << "\n";
    if (keyMode()) {
        input::RawMode raw(keyFd_);
        out_.flush();
        for (;;) {
            input::Key k = input::ReadKey(keyFd_);
            if (k.type == input::KeyType::kEnd) {
                inputEnded_ = true;
                return escape;
            }
            if (k.type == input::KeyType::kEnter) return buttons[defaultIndex].id;
            if (k.type == input::KeyType::kEscape && escapeWorks) return escape;
            if (k.type != input::KeyType::kText) continue;
            for (const MessageBoxButton& b : buttons)
                if (Lower(k.text) == std::string(1, b.key)) return b.id;
            out_ << "No such key: " << k.text << "\n" << std::flush;
        }
    }
    for (;;) {
        out_ << "> ";
        std::string line;
        if (!ReadLine(line)) return escape;
        if (line.empty()) return buttons[defaultIndex].id;
        if ((line[0] == '\x1b' || Lower(line) == "esc") && escapeWorks) return escape;
        for (const MessageBoxButton& b : buttons)
            if (Lower(line) == std::string(1, b.key)) return b.id;
        out_ << "No such key: " << line << "\n";
    }
}

std::optional<std::string> TerminalPresenter::ChooseOpenFile(const OpenFileRequest& request) {
    out_ << "\n== " << (request.title.empty() ? "Open" : request.title) << " ==\n";
    std::string types;
    for (const auto& [description, pattern] : request.filters) {
        types += types.empty() ? "Files of type: " : ", ";
        types += description;
        if (description.find(pattern) == std::string::npos) types += " (" + pattern + ")";
    }
    if (!types.empty()) out_ << types << "\n";
    if (!request.initialFile.empty()) out_ << "Now: " << request.initialFile << "\n";
    const std::string prompt = "File name (Enter alone or Esc cancels): ";
    std::string line;
    if (keyMode()) {
        input::RawMode raw(keyFd_);
        std::optional<std::string> typed = EditLine(prompt, "", false);
        if (!typed || typed->empty()) return std::nullopt;
        return typed;
    }
    out_ << prompt;
    if (!ReadLine(line) || line.empty() || line[0] == '\x1b') return std::nullopt;
    return line;
}

}  // namespace ui
