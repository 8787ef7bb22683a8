// terminal_dialog.h: what both modes of the terminal presenter read from a dialog: the kinds of
// controls, the labels of fields, the keys from '&' accelerators, the active editor's text
// around its selection, and the row-by-row layout of a dialog's controls.
#pragma once

#include <ui/presenter.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui::terminal {

// A control's text as shown: '&' marks the next letter as its key and "&&" is a plain '&'.
std::string Shown(const std::string& text);
// The shown text without a trailing "..." or ':', lowercased: how a control is recognised.
std::string Plain(const std::string& text);

// The letter after a single '&', lowercased, or 0.
char Mnemonic(const std::string& text);

bool Is(const ControlState& c, const char* className);
bool IsCheckBox(const ControlState& c);
bool IsField(const ControlState& c);
// Whether the user can act on the control with a key.
bool TakesKey(const ControlState& c);

// The static text that labels field `field`, or null.
const ControlState* LabelOf(const DialogState& d, size_t field);

// The text a control's key comes from: its own, or a field's label.
std::string KeySource(const DialogState& d, size_t i);

// One letter per usable control, by index: '&' accelerators first, then a button's letters,
// then a field's label letters, then any free letter.
std::map<size_t, char> AssignKeys(const DialogState& d);

// The visible list boxes, top first.
std::vector<const ControlState*> ListBoxes(const DialogState& d);

// The active editor's text around its selection (the first RICHEDIT under the top-level window
// that owns `owner`): the rest of the selection's line on each side, at most `chars` bytes.
struct EditorContext {
    bool found = false;
    std::string before, selected, after;
    bool cutBefore = false, cutAfter = false;
};
// Its text is in UTF-8, the stand-ins shown as `standIns` gives them (terminal_text.h).
EditorContext ReadEditor(HWND owner, size_t chars,
                         const std::function<std::string(size_t)>* standIns = nullptr);

// The rows of a dialog as line mode draws them, each control with its key from `keys`
// ("<k> " before it), the default button marked (Enter), Cancel (Esc), list items under their
// row; `note` gives a line under a field for its text.
std::vector<std::string> RowLines(const DialogState& d, const std::map<size_t, std::string>& keys,
                                  int defaultId,
                                  const std::function<std::string(const std::string&)>& note);

}  // namespace ui::terminal
