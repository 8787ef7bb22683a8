// terminal_dialog.cpp: reading a dialog for the terminal presenter: control kinds, labels,
// accelerator keys, the editor's context and the row layout.
#include "terminal_dialog.h"

#include "terminal_text.h"

#include <richedit.h>
#include <strings.h>

#include <algorithm>
#include <cctype>

namespace ui::terminal {
namespace {

// Button kinds are numbers in the low style bits, not separate flags, so callers mask them out and
// compare for equality. The result means something only for class Button.
DWORD ButtonType(const ControlState& c) {
    return c.style & BS_TYPEMASK;
}

// Both spans are half-open: 0 to 10 and 10 to 20 only touch and do not overlap.
bool Overlap(LONG a0, LONG a1, LONG b0, LONG b1) {
    return a0 < b1 && b0 < a1;
}

// The first RICHEDIT under the top-level window that owns `owner`.
HWND FindEditor(HWND owner) {
    if (!owner) return nullptr;
    // For an owned popup GetParent gives the owner, so the climb goes from a dialog through to the
    // main window, whose descendants are then searched.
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
            // FALSE ends the enumeration, which keeps the first match; with no match `found` stays
            // null.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string TextRange(HWND editor, LONG first, LONG last) {
    if (last <= first) return {};
    // One extra byte holds the terminating null that EM_GETTEXTRANGE writes; the resize below cuts
    // the string to the count it returned.
    std::string buf(static_cast<size_t>(last - first) + 1, '\0');
    TEXTRANGEA range{{first, last}, buf.data()};
    LRESULT n = SendMessageA(editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    buf.resize(static_cast<size_t>(std::max<LRESULT>(0, n)));
    return buf;
}

}  // namespace

// The first single '&' decides, even when no letter follows: "Save && &Quit" gives 'q', but "&1
// &Quit" gives 0. The loop stops before the last character, so a trailing '&' marks nothing.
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

// A field's own text is what the user typed, so it cannot supply a key. An unlabelled field yields
// an empty string and gets its key in the last pass of AssignKeys.
std::string KeySource(const DialogState& d, size_t i) {
    if (!IsField(d.controls[i])) return d.controls[i].text;
    const ControlState* label = LabelOf(d, i);
    return label ? label->text : std::string();
}

std::string Shown(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping one '&' and copying whatever follows handles both cases: "A && &B" becomes "A &
        // B". A lone '&' at the end is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    return out;
}

std::string Plain(const std::string& text) {
    std::string s = Shown(text);
    while (!s.empty() && (s.back() == '.' || s.back() == ':' || s.back() == ' ')) s.pop_back();
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 0x7f can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Is(const ControlState& c, const char* className) {
    return strcasecmp(c.className.c_str(), className) == 0;
}

bool IsCheckBox(const ControlState& c) {
    DWORD t = ButtonType(c);
    return Is(c, "Button") && (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX);
}

bool IsField(const ControlState& c) {
    return Is(c, "Edit");
}

bool TakesKey(const ControlState& c) {
    if (!c.visible || !c.enabled) return false;
    if (IsField(c)) return !(c.style & ES_READONLY);
    return Is(c, "Button");
}

// The nearest static to the field's left on the same row, else the nearest one above it, else
// the static just before it in the template.
const ControlState* LabelOf(const DialogState& d, size_t field) {
    const ControlState& f = d.controls[field];
    const ControlState* best = nullptr;
    LONG bestDistance = 0;
    for (const ControlState& c : d.controls) {
        if (!Is(c, "Static") || !c.visible || c.text.empty()) continue;
        // Stays negative for a static that is neither to the left nor above, which rules it out
        // below.
        LONG distance = -1;
        if (Overlap(c.rect.top, c.rect.bottom, f.rect.top, f.rect.bottom) &&
            c.rect.right <= f.rect.left)
            distance = f.rect.left - c.rect.right;
        else if (Overlap(c.rect.left, c.rect.right, f.rect.left, f.rect.right) &&
                 c.rect.bottom <= f.rect.top)
            distance = 1000 + f.rect.top - c.rect.bottom;
        // The 1000 added for statics above makes one on the left win at ordinary dialog distances:
        // 30 to the left scores 30, 5 above scores 1005. On a tie the earlier control stays.
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = &c;
            bestDistance = distance;
        }
    }
    // Position, visibility and text are not checked here, so the label returned may be hidden or
    // empty. The pointer refers into `d.controls` and lives only as long as that does.
    if (!best && field > 0 && Is(d.controls[field - 1], "Static")) best = &d.controls[field - 1];
    return best;
}

std::map<size_t, char> AssignKeys(const DialogState& d) {
    std::map<size_t, char> keys;
    bool used[26] = {};
    // Claims a letter for a control, or returns false when it is not a letter, is already used, or
    // the control has a key. This keeps the letters unique.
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
    // On a clash the earlier control wins: with "&Find" before "&Format", the first gets 'f' and
    // the second waits for the next pass, where 'f' is refused and it gets 'o'.
    each([&](size_t i) { take(i, Mnemonic(KeySource(d, i))); });
    for (bool fields : {false, true})
        each([&](size_t i) {
            if (IsField(d.controls[i]) != fields) return;
            for (char c : Shown(KeySource(d, i)))
                if (take(i, c)) return;
        });
    // Once all 26 letters are used, the remaining controls are absent from the map, so callers
    // must handle a missing key.
    each([&](size_t i) {
        for (char c = 'a'; c <= 'z'; ++c)
            if (take(i, c)) return;
    });
    return keys;
}

std::vector<const ControlState*> ListBoxes(const DialogState& d) {
    std::vector<const ControlState*> boxes;
    for (const ControlState& c : d.controls)
        if (Is(c, "ListBox") && c.visible) boxes.push_back(&c);
    // A stable sort keeps template order for equal tops. RowLines orders its lists the same way,
    // so its "List 2:" is the second entry here.
    std::stable_sort(boxes.begin(), boxes.end(), [](const ControlState* a, const ControlState* b) {
        return a->rect.top < b->rect.top;
    });
    return boxes;
}

EditorContext ReadEditor(HWND owner, size_t chars, const StandInShown* standIns) {
    EditorContext context;
    HWND editor = FindEditor(owner);
    if (!editor) return context;
    context.found = true;
    const LONG span = static_cast<LONG>(chars);
    CHARRANGE sel{0, 0};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    LONG length = static_cast<LONG>(SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0));
    sel.cpMin = std::clamp<LONG>(sel.cpMin, 0, length);
    sel.cpMax = std::clamp<LONG>(sel.cpMax, sel.cpMin, length);
    LONG from = std::max<LONG>(0, sel.cpMin - span);
    context.before = TextRange(editor, from, sel.cpMin);
    context.selected = TextRange(editor, sel.cpMin, sel.cpMax);
    context.after = TextRange(editor, sel.cpMax, std::min<LONG>(length, sel.cpMax + span));
    context.cutBefore = from > 0;
    context.cutAfter = sel.cpMax + span < length;
    if (size_t nl = context.before.find_last_of("\r\n"); nl != std::string::npos) {
        context.before.erase(0, nl + 1);
        context.cutBefore = false;
    }
    if (size_t nl = context.after.find_first_of("\r\n"); nl != std::string::npos) {
        context.after.erase(nl);
        context.cutAfter = false;
    }
    std::replace_if(
        context.selected.begin(), context.selected.end(),
        [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // The stand-ins before the shown text are counted, so that each shows as the one it is.
    size_t next = 0;
    if (standIns && *standIns) {
        LONG start = sel.cpMin - static_cast<LONG>(context.before.size());
        std::string earlier = TextRange(editor, 0, start);
        next = static_cast<size_t>(std::count_if(earlier.begin(), earlier.end(), IsStandIn));
    }
    context.before = ToTerminal(context.before, standIns, &next);
    context.selected = ToTerminal(context.selected, standIns, &next);
    context.after = ToTerminal(context.after, standIns, &next);
    return context;
}

namespace {

// The visible controls in rows, the top row first and each row left first: a row holds the
// controls that begin above the bottom of every control already in it.
std::vector<std::vector<size_t>> Rows(const DialogState& d) {
    std::vector<size_t> order;
    for (size_t i = 0; i < d.controls.size(); ++i)
        if (d.controls[i].visible) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return d.controls[a].rect.top < d.controls[b].rect.top;
    });
    std::vector<std::vector<size_t>> rows;
    for (size_t start = 0; start < order.size();) {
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
        rows.push_back(std::move(row));
        start = end;
    }
    return rows;
}

// How line mode marks the controls: each one's key, the default button, the note under a
// field, and the number of each list box where there are several.
struct RowMarks {
    const std::map<size_t, std::string>& keys;
    int defaultId;
    const std::function<std::string(const std::string&)>& note;
    std::vector<const ControlState*> lists;  // the visible list boxes, top first
};

// Control `i`'s cell in its row; empty for one that shows nothing there (a static without
// text, the dialog's only list box).
std::string Cell(const DialogState& d, size_t i, const RowMarks& marks) {
    const ControlState& c = d.controls[i];
    auto k = marks.keys.find(i);
    std::string key = k != marks.keys.end() ? "<" + k->second + "> " : "";
    std::string text = (c.style & SS_NOPREFIX) && Is(c, "Static") ? c.text : Shown(c.text);
    if (Is(c, "ListBox")) {
        if (marks.lists.size() <= 1) return {};
        size_t n = std::find(marks.lists.begin(), marks.lists.end(), &c) - marks.lists.begin() + 1;
        return "List " + std::to_string(n) + ":";
    }
    if (Is(c, "Static")) return text;
    if (IsField(c)) return key + "[" + c.text + "]";
    if (IsCheckBox(c))
        return (key.empty() ? "<-> " : key) + (c.check == BST_CHECKED ? "[x] " : "[ ] ") + text;
    if (Is(c, "Button")) {
        std::string cell = (key.empty() ? "<-> " : key) + text;
        if (c.id == marks.defaultId) cell += " (Enter)";
        if (c.id == IDCANCEL) cell += " (Esc)";
        return cell;
    }
    return c.text.empty() ? std::string() : "[" + c.text + "]";
}

// A row's lines: its cells on one line, the notes of its fields under it, then the items of its
// list boxes, the selected one marked.
void AddRowLines(const DialogState& d, const std::vector<size_t>& row, const RowMarks& marks,
                 std::vector<std::string>& lines) {
    std::string line;
    std::vector<std::string> notes;
    for (size_t i : row) {
        if (std::string cell = Cell(d, i, marks); !cell.empty())
            line += (line.empty() ? "" : "   ") + cell;
        if (IsField(d.controls[i]) && marks.note)
            if (std::string n = marks.note(d.controls[i].text); !n.empty())
                notes.push_back("    " + n);
    }
    if (!line.empty()) lines.push_back(line);
    lines.insert(lines.end(), notes.begin(), notes.end());
    for (size_t i : row) {
        const ControlState& c = d.controls[i];
        if (!Is(c, "ListBox")) continue;
        for (size_t k = 0; k < c.items.size(); ++k)
            lines.push_back((static_cast<int>(k) == c.selection ? " > " : "   ") +
                            std::to_string(k + 1) + ". " + c.items[k]);
    }
}

}  // namespace

std::vector<std::string> RowLines(const DialogState& d, const std::map<size_t, std::string>& keys,
                                  int defaultId,
                                  const std::function<std::string(const std::string&)>& note) {
    const RowMarks marks{keys, defaultId, note, ListBoxes(d)};
    std::vector<std::string> lines;
    for (const std::vector<size_t>& row : Rows(d)) AddRowLines(d, row, marks, lines);
    return lines;
}

}  // namespace ui::terminal
