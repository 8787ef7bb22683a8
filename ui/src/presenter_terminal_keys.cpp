// presenter_terminal_keys.cpp: the terminal presenter's key mode: the keys of a dialog (the
// speller's Aspell-like letters, then the dialog's own accelerators), the compact screen of a
// dialog with a list, the row screen of the others, one action per key, and the line editor
// for fields.
#include <ui/terminal_presenter.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "terminal_dialog.h"
#include "terminal_input.h"
#include "terminal_layout.h"
#include "terminal_text.h"

namespace ui {
namespace {

using namespace terminal;

// The speller's buttons by their shown text, and the keys they have.
constexpr std::pair<const char*, const char*> kSpellerKeys[] = {
    {"ignore", "i"}, {"ignore all", "I"}, {"change", "r"},  {"change all", "R"},
    {"add", "a"},    {"suggest", "s"},    {"options", "o"},
};
constexpr const char* kChangeToLabel = "change to";
constexpr size_t kDigitItems = 10;  // 1-9 and 0

struct KeyMap {
    std::vector<std::pair<std::string, size_t>> bindings;  // key -> control index
    std::map<size_t, std::string> shown;                   // the key shown for a control

    const size_t* Find(const std::string& key) const {
        for (const auto& [k, index] : bindings)
            if (k == key) return &index;
        return nullptr;
    }
    bool Bind(const std::string& key, size_t index, bool show) {
        if (Find(key)) return false;
        bindings.emplace_back(key, index);
        if (show && !shown.count(index)) shown[index] = key;
        return true;
    }
};

// The keys of a dialog: the speller's letters, then each control's own accelerator where its
// letter is free (shown when the control has no key yet), then a free letter for the rest.
KeyMap KeysOf(const DialogState& d) {
    KeyMap map;
    // In the misspelled-word dialog (the one with a list) Cancel ends the whole check: Esc
    // alone does that, so that no letter typed for something else ends it.
    const bool listed = !ListBoxes(d).empty();
    auto takesKey = [&](size_t i) {
        return TakesKey(d.controls[i]) && !(listed && d.controls[i].id == IDCANCEL);
    };
    for (size_t i = 0; i < d.controls.size(); ++i) {
        const ControlState& c = d.controls[i];
        if (!takesKey(i)) continue;
        if (IsField(c)) {
            const ControlState* label = LabelOf(d, i);
            if (label && Plain(label->text) == kChangeToLabel) map.Bind("t", i, true);
            continue;
        }
        if (IsCheckBox(c)) continue;
        for (const auto& [text, key] : kSpellerKeys)
            if (Plain(c.text) == text) map.Bind(key, i, true);
    }
    for (size_t i = 0; i < d.controls.size(); ++i)
        if (takesKey(i))
            if (char m = Mnemonic(KeySource(d, i))) map.Bind(std::string(1, m), i, true);
    // The rest, buttons before fields: a letter of their text, else any free letter.
    for (bool fields : {false, true})
        for (size_t i = 0; i < d.controls.size(); ++i) {
            if (!takesKey(i) || map.shown.count(i) || IsField(d.controls[i]) != fields) continue;
            std::string letters = Shown(KeySource(d, i)) + "abcdefghijklmnopqrstuvwxyz";
            for (char ch : letters) {
                if (!std::isalpha(static_cast<unsigned char>(ch))) continue;
                char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (map.Bind(std::string(1, lower), i, true)) break;
            }
        }
    return map;
}

// The control a typed key names: the key itself, else an upper-case letter as its lower case.
const size_t* Lookup(const KeyMap& map, const std::string& key) {
    if (const size_t* found = map.Find(key)) return found;
    if (key.size() == 1 && std::isupper(static_cast<unsigned char>(key[0])))
        return map.Find(std::string(1, static_cast<char>(std::tolower(key[0]))));
    return nullptr;
}

// The speller's Change button, when the dialog has one.
const ControlState* ChangeButton(const DialogState& d) {
    for (const ControlState& c : d.controls)
        if (Is(c, "Button") && !IsCheckBox(c) && Plain(c.text) == "change") return &c;
    return nullptr;
}

// Text as one line: tabs and other control characters as spaces.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return text;
}

// The dialog's texts and fields: each label with what follows it, in template order; a label
// of a list box (nothing after it) is left out.
std::vector<std::string> InfoGroups(const DialogState& d) {
    std::vector<std::string> groups;
    std::string group;
    bool hasValue = false;
    auto flush = [&] {
        if (hasValue) groups.push_back(group);
        group.clear();
        hasValue = false;
    };
    for (const ControlState& c : d.controls) {
        if (!c.visible) continue;
        std::string text;
        if (Is(c, "Static")) {
            text = (c.style & SS_NOPREFIX) ? c.text : Shown(c.text);
            if (text.empty()) continue;
            if (text.back() == ':') {
                flush();
                group = text;
                continue;
            }
        } else if (IsField(c)) {
            text = "[" + c.text + "]";
        } else {
            continue;
        }
        group += (group.empty() ? "" : " ") + OneLine(text);
        hasValue = true;
    }
    flush();
    return groups;
}

// The first items of a list, one line each: as many as the digit keys pick.
std::vector<std::string> PickableItems(const ControlState& list) {
    std::vector<std::string> items(
        list.items.begin(),
        list.items.begin() + static_cast<std::ptrdiff_t>(std::min(kDigitItems, list.items.size())));
    for (std::string& item : items) item = OneLine(item);
    return items;
}

// The legend of the compact screen: the buttons' keys, then the fields', the check boxes', the
// digits that pick one of `items` suggestions, and Esc.
std::vector<std::string> Legend(const DialogState& d, const KeyMap& map, int defaultId,
                                size_t items) {
    std::vector<std::string> legend, later;
    std::string cancel;
    for (size_t i = 0; i < d.controls.size(); ++i) {
        const ControlState& c = d.controls[i];
        if (TakesKey(c) && c.id == IDCANCEL) {
            cancel = "Esc " + Shown(c.text);
            continue;
        }
        auto key = map.shown.find(i);
        if (!TakesKey(c) || key == map.shown.end()) continue;
        std::string k = key->second + (c.id == defaultId && !IsField(c) ? "/Enter" : "");
        std::string label = Shown(c.text);
        while (!label.empty() && label.back() == '.') label.pop_back();
        if (IsField(c)) {
            const ControlState* l = LabelOf(d, i);
            label = l ? Shown(l->text) : "edit";
            while (!label.empty() && label.back() == ':') label.pop_back();
            later.push_back(k + " " + label);
        } else if (IsCheckBox(c)) {
            later.push_back(k + (c.check == BST_CHECKED ? " [x] " : " [ ] ") + label);
        } else {
            legend.push_back(k + " " + label);
        }
    }
    if (items > 0)
        later.push_back(items == 1             ? "1 pick"
                        : items == kDigitItems ? "1-9,0 pick"
                                               : "1-" + std::to_string(items) + " pick");
    if (!cancel.empty()) later.push_back(cancel);
    legend.insert(legend.end(), later.begin(), later.end());
    return legend;
}

// The row screen of a dialog without a list: its caption, then its rows as line mode draws
// them, each fitted to `width`.
std::vector<std::string> RowScreen(const DialogState& d, const KeyMap& map, int defaultId,
                                   size_t width,
                                   const std::function<std::string(const std::string&)>& note) {
    std::vector<std::string> lines{layout::Fit("== " + d.caption + " ==", width)};
    for (const std::string& line : RowLines(d, map.shown, defaultId, note))
        // A field's note (indented by four) is a path: kept whole, the terminal wraps it.
        lines.push_back(line.rfind("    ", 0) == 0 ? line : layout::Fit(line, width));
    return lines;
}

// The compact screen of the misspelled-word dialog: the word in its line of the editor `e`
// (marked in reverse video with `color`, else in brackets), the dialog's texts and fields, the
// numbered suggestions and the legend of the keys.
std::vector<std::string> CompactScreen(const DialogState& d, const KeyMap& map, int defaultId,
                                       size_t width, const EditorContext& e, bool color) {
    std::vector<std::string> lines;
    if (e.found) {
        // Read wider than the line holds, so that a line the reading cut is cut again here,
        // with its ellipsis.
        lines.push_back(layout::CutContext(OneLine(e.before), OneLine(e.selected), OneLine(e.after),
                                           width, color ? "\x1b[7m" : "[",
                                           color ? "\x1b[27m" : "]"));
    }
    // Each group whole, Change To's text above all: it is what Enter writes.
    for (const std::string& line : layout::WrapWhole(InfoGroups(d), width, 3))
        lines.push_back(line);
    std::vector<std::string> items = PickableItems(*ListBoxes(d).front());
    if (items.empty()) lines.push_back("(no suggestions)");
    for (const std::string& line : layout::NumberedColumns(items, width)) lines.push_back(line);
    for (const std::string& line : layout::Wrap(Legend(d, map, defaultId, items.size()), width))
        lines.push_back(line);
    return lines;
}

}  // namespace

size_t TerminalPresenter::Width() const {
    return static_cast<size_t>(std::max(input::Width(keyFd_), 20));
}

std::string TerminalPresenter::RenderKeys(HWND dialog, HWND owner, size_t width) const {
    DialogState d = DescribeForTerminal(dialog);
    KeyMap map = KeysOf(d);
    int defaultId = user::DefaultButtonId(dialog);
    std::vector<std::string> lines;
    if (ListBoxes(d).empty())
        lines = RowScreen(d, map, defaultId, width, fieldNote_);
    else
        lines = CompactScreen(d, map, defaultId, width,
                              ReadEditor(owner, 4 * width, &standInShown_), color_);
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

bool TerminalPresenter::KeyAction(HWND dialog) {
    auto draw = [&] { out_ << "\n" << RenderKeys(dialog, OwnerOf(dialog), Width()) << std::flush; };
    draw();
    for (;;) {
        input::Key k = input::ReadKey(keyFd_);
        switch (k.type) {
            case input::KeyType::kEnd:
                inputEnded_ = true;
                return false;
            case input::KeyType::kResize:
                draw();
                continue;
            case input::KeyType::kEnter:
                // The default button as the dialog has it now: it may move with each change.
                Remember(dialog, user::DefaultButtonId(dialog));
                user::PressEnter(dialog);
                return true;
            case input::KeyType::kEscape:
                Remember(dialog, IDCANCEL);
                user::PressEscape(dialog);
                return true;
            case input::KeyType::kText:
                break;
            default:
                continue;
        }
        DialogState d = DescribeForTerminal(dialog);
        std::vector<const ControlState*> lists = ListBoxes(d);
        if (k.text.size() == 1 && std::isdigit(static_cast<unsigned char>(k.text[0])) &&
            !lists.empty()) {
            int item = k.text[0] == '0' ? 9 : k.text[0] - '1';
            int id = lists.front()->id;
            if (item < static_cast<int>(lists.front()->items.size())) {
                Remember(dialog, id, true);
                user::DoubleClickListItem(dialog, id, item);
                return true;
            }
            out_ << "No item " << k.text << "\n" << std::flush;
            continue;
        }
        KeyMap map = KeysOf(d);
        const size_t* index = Lookup(map, k.text);
        if (!index) {
            out_ << "No such key: " << k.text << "\n" << std::flush;
            continue;
        }
        const ControlState& c = d.controls[*index];
        if (!IsField(c)) {
            Remember(dialog, c.id);
            user::PressButton(dialog, c.id);
            return true;
        }
        const ControlState* label = LabelOf(d, *index);
        std::string prompt = (label ? Shown(label->text) : std::string("Field")) + " ";
        std::optional<std::string> text = EditLine(prompt, c.text, (c.style & ES_NUMBER) != 0);
        if (!text) return !inputEnded_;
        user::TypeText(dialog, c.id, FromTerminal(*text));
        if (const ControlState* change = ChangeButton(d); change && change->enabled) {
            Remember(dialog, change->id);
            user::PressButton(dialog, change->id);
        }
        return true;
    }
}

std::optional<std::string> TerminalPresenter::EditLine(const std::string& prompt, std::string text,
                                                       bool digitsOnly) {
    const std::string digitsNote = "  (digits only)";
    auto draw = [&](const std::string& note) {
        size_t width = Width();
        std::string shown = prompt + text;
        size_t room = width - 1 - std::min(width - 1, layout::Columns(note));
        size_t columns = layout::Columns(shown);
        if (columns > room) {
            // The end, where the typing is, stays in view.
            size_t skip = columns - room + 1, i = 0;
            for (size_t n = 0; i < shown.size() && n < skip; ++n)
                for (++i;
                     i < shown.size() && (static_cast<unsigned char>(shown[i]) & 0xc0) == 0x80;)
                    ++i;
            shown = std::string(layout::kEllipsis) + shown.substr(i);
        }
        out_ << "\r\x1b[K" << shown << note << std::flush;
    };
    draw("");
    for (;;) {
        input::Key k = input::ReadKey(keyFd_);
        switch (k.type) {
            case input::KeyType::kEnd:
                inputEnded_ = true;
                out_ << "\n" << std::flush;
                return std::nullopt;
            case input::KeyType::kEscape:
                out_ << "\n" << std::flush;
                return std::nullopt;
            case input::KeyType::kEnter:
                out_ << "\n" << std::flush;
                return text;
            case input::KeyType::kBackspace:
                while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80)
                    text.pop_back();
                if (!text.empty()) text.pop_back();
                draw("");
                break;
            case input::KeyType::kKillLine:
                text.clear();
                draw("");
                break;
            case input::KeyType::kResize:
                draw("");
                break;
            case input::KeyType::kText:
                if (digitsOnly && !std::isdigit(static_cast<unsigned char>(k.text[0]))) {
                    draw(digitsNote);
                    break;
                }
                text += k.text;
                draw("");
                break;
            default:
                break;
        }
    }
}

}  // namespace ui
