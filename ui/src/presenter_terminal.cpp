// presenter_terminal.cpp: the terminal presenter: lays a dialog out as text rows (by the
// controls' positions), gives each usable control a key, shows the active editor's line around
// its selection, and turns each line the user types into one user-level action.
#include <richedit.h>
#include <strings.h>
#include <unistd.h>
#include <ui/terminal_presenter.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <map>
#include <sstream>

namespace ui {
namespace {

constexpr size_t kContextChars = 60;  // editor text shown on each side of the selection

// A control's text as shown: '&' marks the next letter as its key and "&&" is a plain '&'.
std::string Shown(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out;
}

// The letter after a single '&', lowercased, or 0.
char Mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(text[i + 1]);
        return std::isalpha(c) ? static_cast<char>(std::tolower(c)) : 0;
    }
    return 0;
}

bool Is(const ControlState& c, const char* className) {
    return strcasecmp(c.className.c_str(), className) == 0;
}

DWORD ButtonType(const ControlState& c) {
    return c.style & BS_TYPEMASK;
}

bool IsCheckBox(const ControlState& c) {
    DWORD t = ButtonType(c);
    return Is(c, "Button") && (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX);
}

bool IsField(const ControlState& c) {
    return Is(c, "Edit");
}

// Whether the user can act on the control with a key.
bool TakesKey(const ControlState& c) {
    if (!c.visible || !c.enabled) return false;
    if (IsField(c)) return !(c.style & ES_READONLY);
    return Is(c, "Button");
}

bool Overlap(LONG a0, LONG a1, LONG b0, LONG b1) {
    return a0 < b1 && b0 < a1;
}

// The static text that labels a field: the nearest one to its left on the same row, else the
// nearest one above it, else the static just before it in the template.
const ControlState* LabelOf(const DialogState& d, size_t field) {
    const ControlState& f = d.controls[field];
    const ControlState* best = nullptr;
    LONG bestDistance = 0;
    for (const ControlState& c : d.controls) {
        if (!Is(c, "Static") || !c.visible || c.text.empty()) continue;
        LONG distance = -1;
        if (Overlap(c.rect.top, c.rect.bottom, f.rect.top, f.rect.bottom) &&
            c.rect.right <= f.rect.left)
            distance = f.rect.left - c.rect.right;
        else if (Overlap(c.rect.left, c.rect.right, f.rect.left, f.rect.right) &&
                 c.rect.bottom <= f.rect.top)
            distance = 1000 + f.rect.top - c.rect.bottom;
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = &c;
            bestDistance = distance;
        }
    }
    if (!best && field > 0 && Is(d.controls[field - 1], "Static")) best = &d.controls[field - 1];
    return best;
}

// The text a control's key comes from: its own, or a field's label.
std::string KeySource(const DialogState& d, size_t i) {
    if (!IsField(d.controls[i])) return d.controls[i].text;
    const ControlState* label = LabelOf(d, i);
    return label ? label->text : std::string();
}

// One key per usable control, by index: '&' mnemonics first, then a button's letters, then a
// field's label letters, then any free letter.
std::map<size_t, char> AssignKeys(const DialogState& d) {
    std::map<size_t, char> keys;
    bool used[26] = {};
    auto take = [&](size_t i, char c) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c < 'a' || c > 'z' || used[c - 'a'] || keys.count(i)) return false;
        used[c - 'a'] = true;
        keys[i] = c;
        return true;
    };
    auto each = [&](auto&& fn) {
        for (size_t i = 0; i < d.controls.size(); ++i)
            if (TakesKey(d.controls[i]) && !keys.count(i)) fn(i);
    };
    each([&](size_t i) { take(i, Mnemonic(KeySource(d, i))); });
    for (bool fields : {false, true})
        each([&](size_t i) {
            if (IsField(d.controls[i]) != fields) return;
            for (char c : Shown(KeySource(d, i)))
                if (take(i, c)) return;
        });
    each([&](size_t i) {
        for (char c = 'a'; c <= 'z'; ++c)
            if (take(i, c)) return;
    });
    return keys;
}

// The first RICHEDIT under the top-level window that owns `owner`.
HWND FindEditor(HWND owner) {
    if (!owner) return nullptr;
    HWND root = owner;
    while (HWND up = GetParent(root)) root = up;
    HWND found = nullptr;
    EnumChildWindows(
        root,
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            char name[64] = "";
            GetClassNameA(hwnd, name, sizeof name);
            if (strcasecmp(name, "RICHEDIT") != 0) return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string TextRange(HWND editor, LONG first, LONG last) {
    if (last <= first) return {};
    std::string buf(static_cast<size_t>(last - first) + 1, '\0');
    TEXTRANGEA range{{first, last}, buf.data()};
    LRESULT n = SendMessageA(editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    buf.resize(static_cast<size_t>(std::max<LRESULT>(0, n)));
    return buf;
}

// The editor's line around its selection, the selection highlighted; empty without an editor.
std::string EditorLine(HWND owner, bool color) {
    HWND editor = FindEditor(owner);
    if (!editor) return {};
    CHARRANGE sel{0, 0};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    LONG length = static_cast<LONG>(SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0));
    sel.cpMin = std::clamp<LONG>(sel.cpMin, 0, length);
    sel.cpMax = std::clamp<LONG>(sel.cpMax, sel.cpMin, length);
    LONG from = std::max<LONG>(0, sel.cpMin - static_cast<LONG>(kContextChars));
    std::string before = TextRange(editor, from, sel.cpMin);
    std::string selected = TextRange(editor, sel.cpMin, sel.cpMax);
    std::string after = TextRange(
        editor, sel.cpMax, std::min<LONG>(length, sel.cpMax + static_cast<LONG>(kContextChars)));
    bool cutBefore = from > 0, cutAfter = sel.cpMax + static_cast<LONG>(kContextChars) < length;
    if (size_t nl = before.find_last_of("\r\n"); nl != std::string::npos) {
        before.erase(0, nl + 1);
        cutBefore = false;
    }
    if (size_t nl = after.find_first_of("\r\n"); nl != std::string::npos) {
        after.erase(nl);
        cutAfter = false;
    }
    std::replace_if(
        selected.begin(), selected.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::string line = cutBefore ? "..." : "";
    line += before;
    line += color ? "\x1b[7m" + selected + "\x1b[27m" : "[" + selected + "]";
    line += after;
    if (cutAfter) line += "...";
    return line;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct MessageBoxButton {
    int id;
    char key;
    const char* text;
};

std::vector<MessageBoxButton> ButtonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, 'o', "OK"}, {IDCANCEL, 'c', "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, 'a', "Abort"}, {IDRETRY, 'r', "Retry"}, {IDIGNORE, 'i', "Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, 'y', "Yes"}, {IDNO, 'n', "No"}, {IDCANCEL, 'c', "Cancel"}};
        case MB_YESNO:
            return {{IDYES, 'y', "Yes"}, {IDNO, 'n', "No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, 'r', "Retry"}, {IDCANCEL, 'c', "Cancel"}};
        default:
            return {{IDOK, 'o', "OK"}};
    }
}

}  // namespace

bool TerminalUsesColor() {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return !(noColor && *noColor) && !(term && std::string(term) == "dumb");
}

TerminalPresenter::TerminalPresenter(std::istream& in, std::ostream& out, bool color)
    : in_(in), out_(out), color_(color) {}

TerminalPresenter::TerminalPresenter(int inFd, int outFd, bool color)
    : inBuf_(std::make_unique<__gnu_cxx::stdio_filebuf<char>>(dup(inFd), std::ios::in)),
      outBuf_(std::make_unique<__gnu_cxx::stdio_filebuf<char>>(dup(outFd), std::ios::out)),
      ownIn_(std::make_unique<std::istream>(inBuf_.get())),
      ownOut_(std::make_unique<std::ostream>(outBuf_.get())),
      in_(*ownIn_),
      out_(*ownOut_),
      color_(color) {}

TerminalPresenter::~TerminalPresenter() {
    out_.flush();
}

bool TerminalPresenter::ReadLine(std::string& line) {
    out_.flush();
    if (!std::getline(in_, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::string TerminalPresenter::Render(HWND dialog, HWND owner) const {
    DialogState d = DescribeDialog(dialog);
    std::map<size_t, char> keys = AssignKeys(d);
    int defaultId = user::DefaultButtonId(dialog);
    std::ostringstream out;
    if (std::string line = EditorLine(owner, color_); !line.empty())
        out << "Text: " << line << "\n";
    out << "== " << d.caption << " ==\n";

    std::vector<size_t> order;
    for (size_t i = 0; i < d.controls.size(); ++i)
        if (d.controls[i].visible) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return d.controls[a].rect.top < d.controls[b].rect.top;
    });
    std::vector<size_t> lists;
    for (size_t i : order)
        if (Is(d.controls[i], "ListBox")) lists.push_back(i);

    for (size_t start = 0; start < order.size();) {
        // A row: the controls that begin above the bottom of every control already in it.
        LONG bottom = d.controls[order[start]].rect.bottom;
        size_t end = start + 1;
        while (end < order.size() && d.controls[order[end]].rect.top < bottom) {
            bottom = std::min(bottom, d.controls[order[end]].rect.bottom);
            ++end;
        }
        std::vector<size_t> row(order.begin() + static_cast<std::ptrdiff_t>(start),
                                order.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(row.begin(), row.end(), [&](size_t a, size_t b) {
            return d.controls[a].rect.left < d.controls[b].rect.left;
        });
        std::vector<std::string> cells;
        std::vector<size_t> rowLists;
        for (size_t i : row) {
            const ControlState& c = d.controls[i];
            std::string key = keys.count(i) ? std::string("<") + keys[i] + "> " : "";
            std::string text = (c.style & SS_NOPREFIX) && Is(c, "Static") ? c.text : Shown(c.text);
            if (Is(c, "ListBox")) {
                rowLists.push_back(i);
                if (lists.size() > 1) {
                    size_t n = std::find(lists.begin(), lists.end(), i) - lists.begin() + 1;
                    cells.push_back("List " + std::to_string(n) + ":");
                }
            } else if (Is(c, "Static")) {
                if (!text.empty()) cells.push_back(text);
            } else if (IsField(c)) {
                cells.push_back(key + "[" + c.text + "]");
            } else if (IsCheckBox(c)) {
                const char* mark = c.check == BST_CHECKED ? "[x] " : "[ ] ";
                cells.push_back((key.empty() ? "<-> " : key) + mark + text);
            } else if (Is(c, "Button")) {
                std::string cell = (key.empty() ? "<-> " : key) + text;
                if (c.id == defaultId) cell += " (Enter)";
                if (c.id == IDCANCEL) cell += " (Esc)";
                cells.push_back(cell);
            } else if (!c.text.empty()) {
                cells.push_back("[" + c.text + "]");
            }
        }
        std::string line;
        for (const std::string& cell : cells) line += (line.empty() ? "" : "   ") + cell;
        if (!line.empty()) out << line << "\n";
        for (size_t i : rowLists) {
            const ControlState& c = d.controls[i];
            for (size_t k = 0; k < c.items.size(); ++k)
                out << (static_cast<int>(k) == c.selection ? " > " : "   ") << k + 1 << ". "
                    << c.items[k] << "\n";
        }
        start = end;
    }
    return out.str();
}

void TerminalPresenter::DialogOpened(const DialogRequest& request) {
    open_.push_back(request);
}

void TerminalPresenter::DialogClosed(HWND dialog, INT_PTR) {
    auto it = std::find_if(open_.begin(), open_.end(),
                           [dialog](const DialogRequest& r) { return r.dialog == dialog; });
    if (it != open_.end()) open_.erase(it);
}

bool TerminalPresenter::NextAction(HWND dialog) {
    HWND owner = nullptr;
    for (const DialogRequest& r : open_)
        if (r.dialog == dialog) owner = r.owner;
    out_ << "\n" << Render(dialog, owner) << "> ";
    std::string line;
    if (!ReadLine(line)) return false;
    if (line.empty()) return user::PressEnter(dialog), true;
    if (line[0] == '\x1b' || Lower(line) == "esc") return user::PressEscape(dialog), true;

    DialogState d = DescribeDialog(dialog);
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
        std::vector<const ControlState*> boxes;
        for (const ControlState& c : d.controls)
            if (Is(c, "ListBox") && c.visible) boxes.push_back(&c);
        std::stable_sort(
            boxes.begin(), boxes.end(),
            [](const ControlState* a, const ControlState* b) { return a->rect.top < b->rect.top; });
        bool done = list >= 1 && list <= boxes.size() &&
                    (twice ? user::DoubleClickListItem(dialog, boxes[list - 1]->id, item - 1)
                           : user::PickListItem(dialog, boxes[list - 1]->id, item - 1));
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
    user::TypeText(dialog, c.id, text);
    return true;
}

int TerminalPresenter::ShowMessageBox(const MessageBoxRequest& request) {
    std::vector<MessageBoxButton> buttons = ButtonsOf(request.style);
    size_t defaultIndex = std::min<size_t>((request.style & MB_DEFMASK) >> 8, buttons.size() - 1);
    // Escape answers Cancel, or OK in a box with OK alone; in the other boxes only the end of
    // input answers without a key, with the choice that goes on least (No, Abort).
    bool hasCancel = std::any_of(buttons.begin(), buttons.end(),
                                 [](const MessageBoxButton& b) { return b.id == IDCANCEL; });
    bool escapeWorks = hasCancel || buttons.size() == 1;
    UINT type = request.style & MB_TYPEMASK;
    int escape = hasCancel                     ? IDCANCEL
                 : type == MB_YESNO            ? IDNO
                 : type == MB_ABORTRETRYIGNORE ? IDABORT
                                               : IDOK;
    out_ << "\n== " << request.caption << " ==\n" << request.text << "\n";
    for (size_t i = 0; i < buttons.size(); ++i) {
        out_ << (i ? "   " : "") << "<" << buttons[i].key << "> " << buttons[i].text;
        if (i == defaultIndex) out_ << " (Enter)";
        if (escapeWorks && buttons[i].id == escape) out_ << " (Esc)";
    }
    out_ << "\n";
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
    for (const auto& [description, pattern] : request.filters) {
        out_ << "Files of type: " << description;
        if (description.find(pattern) == std::string::npos) out_ << " (" << pattern << ")";
        out_ << "\n";
    }
    if (!request.initialFile.empty()) out_ << "Now: " << request.initialFile << "\n";
    out_ << "File name (Enter alone or Esc cancels): ";
    std::string line;
    if (!ReadLine(line) || line.empty() || line[0] == '\x1b') return std::nullopt;
    return line;
}

}  // namespace ui
