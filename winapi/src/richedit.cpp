// richedit.cpp: the "RICHEDIT" window class of the native subset, a model of the rich-edit
// control: plain 8-bit text, a selection, the text and selection requests, the word-break rule
// of wordbreak.h for EM_FINDWORDBREAK in the window's code page, and a multi-level undo history
// of replacements.
#include <richedit.h>
#include <winapi/rich_edit_quoted_lines.h>
#include <winapi/rich_edit_text.h>
#include <wordbreak.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "gap_buffer.h"
#include "quoted_lines.h"
#include "window.h"

namespace {

struct UndoStep {
    size_t pos;             // where the replacement began
    std::string removed;    // the text that it replaced
    size_t insertedLength;  // how long the text put in its place is
    CHARRANGE selection;    // the selection before the replacement
};

const char kEditorKind = 0;

struct Editor;

// The editor that the last message reached, found again without the window table: a scan sends
// all its requests to one window. An editor takes itself out of it when it goes.
struct LastEditor {
    HWND hwnd = nullptr;
    Editor* editor = nullptr;
} gLastEditor;

// The model of one control, kept on its window from WM_NCCREATE to WM_NCDESTROY.
struct Editor : winapi::detail::ClassState {
    Editor() : ClassState(&kEditorKind) {}
    ~Editor() override {
        if (gLastEditor.editor == this) gLastEditor = {};
    }
    winapi::detail::GapBuffer text;
    CHARRANGE selection{0, 0};
    std::vector<UndoStep> undo;
    bool passOverQuotedLines = false;  // EM_FINDWORDBREAK's mode for replies
    winapi::detail::QuotedLines quotedLines;
};

int CharAt(void* context, unsigned long pos) {
    return static_cast<unsigned char>(static_cast<Editor*>(context)->text.at(pos));
}

LONG Length(const Editor& e) {
    return static_cast<LONG>(e.text.size());
}

// Sets the selection as EM_SETSEL and EM_EXSETSEL do: a negative start removes the selection
// (the caret stays at its end), a negative or too large end means the end of the text.
void Select(Editor& e, LONG start, LONG end) {
    LONG len = Length(e);
    if (start < 0) {
        e.selection.cpMin = e.selection.cpMax;
        return;
    }
    if (end < 0 || end > len) end = len;
    start = std::min(start, len);
    if (start > end) std::swap(start, end);
    e.selection = {start, end};
}

void ReplaceSelection(Editor& e, const char* replacement, bool undoable) {
    std::string_view text = replacement ? replacement : "";
    size_t first = static_cast<size_t>(e.selection.cpMin);
    size_t count = static_cast<size_t>(e.selection.cpMax - e.selection.cpMin);
    if (undoable)
        e.undo.push_back({first, e.text.substr(first, count), text.size(), e.selection});
    else
        e.undo.clear();
    e.text.replace(first, count, text);
    e.quotedLines.TextChanged(static_cast<unsigned long>(first));
    LONG caret = static_cast<LONG>(first + text.size());
    e.selection = {caret, caret};
}

bool Undo(Editor& e) {
    if (e.undo.empty()) return false;
    UndoStep step = std::move(e.undo.back());
    e.undo.pop_back();
    e.text.replace(step.pos, step.insertedLength, step.removed);
    e.quotedLines.TextChanged(static_cast<unsigned long>(step.pos));
    e.selection = step.selection;
    return true;
}

// Copies [first, last) of the text, limited to the text, with a terminating zero; returns the
// count copied.
LRESULT CopyRange(const Editor& e, LONG first, LONG last, char* out) {
    LONG len = Length(e);
    if (!out) return 0;
    if (last < 0 || last > len) last = len;
    if (first < 0 || first >= last) {
        out[0] = '\0';
        return 0;
    }
    e.text.copy(static_cast<size_t>(first), static_cast<size_t>(last - first), out);
    out[last - first] = '\0';
    return last - first;
}

unsigned long PreviousWordStart(Editor& e, unsigned long pos) {
    while (pos > 0 && !IsWordBreakWordByte(CharAt(&e, pos - 1))) --pos;
    while (pos > 0 && IsWordBreakWordByte(CharAt(&e, pos - 1))) --pos;
    return pos;
}

// The first word start at or after `start` in no quoted line. Not inlined, and with a text of
// its own, so that the rule's text in NextWordStart never leaves it.
[[gnu::noinline]] unsigned long NextUnquotedWordStart(Editor& e, unsigned long start) {
    const WordBreakText text{CharAt, &e, e.text.size(), kEditorCodePage};
    return e.quotedLines.NextUnquotedWordStart(text, start);
}

// The word-break rule over the model's own text. Flattened, so that the rule's reads of the
// text, a call through a function pointer in the rule's own terms, are each an inline read of
// the gap buffer: the scan asks for a word break once a word.
[[gnu::flatten]] unsigned long NextWordStart(Editor& e, unsigned long pos) {
    const WordBreakText text{CharAt, &e, e.text.size(), kEditorCodePage};
    unsigned long start = FindNextWordStartInText(&text, pos);
    if (e.passOverQuotedLines) [[unlikely]]
        return NextUnquotedWordStart(e, start);
    return start;
}

LRESULT FindWordBreak(Editor& e, WPARAM code, LPARAM lParam) {
    unsigned long len = e.text.size();
    unsigned long pos = lParam < 0 ? 0 : std::min<unsigned long>(lParam, len);
    switch (code) {
        case WB_MOVEWORDRIGHT:
        case WB_RIGHT:
        case WB_RIGHTBREAK:
            return NextWordStart(e, pos);
        case WB_MOVEWORDLEFT:
        case WB_LEFT:
        case WB_LEFTBREAK:
            return PreviousWordStart(e, pos);
        case WB_ISDELIMITER:
            return pos < len && !IsWordBreakWordByte(CharAt(&e, pos));
        case WB_CLASSIFY:
            return pos < len && IsWordBreakWordByte(CharAt(&e, pos)) ? 0 : 1;
        default:
            return 0;
    }
}

LRESULT HandleMessage(HWND hwnd, Editor& e, UINT msg, WPARAM wParam, LPARAM lParam);

// A message to a window without a model: WM_NCCREATE makes one, with the window's text.
[[gnu::noinline]] LRESULT HandleWithoutModel(winapi::detail::Window& window, UINT msg,
                                             WPARAM wParam, LPARAM lParam) {
    if (msg != WM_NCCREATE) return DefWindowProcA(window.handle, msg, wParam, lParam);
    auto editor = std::make_unique<Editor>();
    const char* name = reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpszName;
    editor->text.assign(name && !IS_INTRESOURCE(name) ? name : "");
    window.classState = std::move(editor);
    return TRUE;
}

// The window procedure. The scan's one-character EM_GETTEXTRANGE, the most frequent request by
// far, is answered here; everything else goes to HandleMessage.
// The model of the window, or null for a window being created (or one of another class whose
// procedure passes messages here).
Editor* EditorOf(HWND hwnd) {
    winapi::detail::Window* window = winapi::detail::Find(hwnd);
    if (!window) return nullptr;
    winapi::detail::ClassState* state = window->classState.get();
    if (!state || state->kind != &kEditorKind) return nullptr;
    gLastEditor = {hwnd, static_cast<Editor*>(state)};
    return gLastEditor.editor;
}

LRESULT CALLBACK RichEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Editor* editor = hwnd && hwnd == gLastEditor.hwnd ? gLastEditor.editor : EditorOf(hwnd);
    if (!editor) {
        winapi::detail::Window* window = winapi::detail::Find(hwnd);
        return window ? HandleWithoutModel(*window, msg, wParam, lParam) : 0;
    }
    Editor& e = *editor;
    if (msg == EM_GETTEXTRANGE && lParam) {
        const auto* range = reinterpret_cast<const TEXTRANGEA*>(lParam);
        const LONG first = range->chrg.cpMin;
        if (range->chrg.cpMax == first + 1 && first >= 0 && first < Length(e) && range->lpstrText) {
            range->lpstrText[0] = e.text.at(static_cast<size_t>(first));
            range->lpstrText[1] = '\0';
            return 1;
        }
    }
    return HandleMessage(hwnd, e, msg, wParam, lParam);
}

[[gnu::noinline]] LRESULT HandleMessage(HWND hwnd, Editor& e, UINT msg, WPARAM wParam,
                                        LPARAM lParam) {
    switch (msg) {
        case WM_NCDESTROY:
            winapi::detail::Find(hwnd)->classState.reset();
            return 0;
        case WM_SETTEXT:
            e.text.assign(lParam ? reinterpret_cast<const char*>(lParam) : "");
            e.quotedLines.TextChanged(0);
            e.selection = {0, 0};
            e.undo.clear();
            return TRUE;
        case WM_GETTEXTLENGTH:
            return Length(e);
        case WM_GETTEXT:
            if (wParam == 0) return 0;
            return CopyRange(e, 0, static_cast<LONG>(std::min<size_t>(e.text.size(), wParam - 1)),
                             reinterpret_cast<char*>(lParam));
        case EM_SETSEL:
            Select(e, static_cast<LONG>(wParam), static_cast<LONG>(lParam));
            return e.selection.cpMax;
        case EM_EXSETSEL: {
            auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
            if (range) Select(e, range->cpMin, range->cpMax);
            return e.selection.cpMax;
        }
        case EM_GETSEL:
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(e.selection.cpMin);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(e.selection.cpMax);
            return MAKELONG(std::min<LONG>(e.selection.cpMin, 0xFFFF),
                            std::min<LONG>(e.selection.cpMax, 0xFFFF));
        case EM_EXGETSEL:
            if (lParam) *reinterpret_cast<CHARRANGE*>(lParam) = e.selection;
            return 0;
        case EM_GETSELTEXT:
            return CopyRange(e, e.selection.cpMin, e.selection.cpMax,
                             reinterpret_cast<char*>(lParam));
        case EM_GETTEXTRANGE: {
            auto* range = reinterpret_cast<TEXTRANGEA*>(lParam);
            if (!range) return 0;
            return CopyRange(e, range->chrg.cpMin, range->chrg.cpMax, range->lpstrText);
        }
        case EM_REPLACESEL:
            ReplaceSelection(e, reinterpret_cast<const char*>(lParam), wParam != 0);
            return 0;
        case EM_FINDWORDBREAK:
            return FindWordBreak(e, wParam, lParam);
        case EM_CANUNDO:
            return !e.undo.empty();
        case EM_UNDO:
            return Undo(e);
        case EM_EMPTYUNDOBUFFER:
            e.undo.clear();
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

const winapi::detail::SystemClass richEditClass(RICHEDIT_CLASSA, RichEditProc);

}  // namespace

bool winapi::SetRichEditText(HWND editor, std::string&& text) {
    Editor* e = EditorOf(editor);
    if (!e) return false;
    e->text.take(std::move(text));
    e->quotedLines.TextChanged(0);
    e->selection = {0, 0};
    e->undo.clear();
    return true;
}

bool winapi::SetRichEditPassOverQuotedLines(HWND editor, bool passOver) {
    Editor* e = EditorOf(editor);
    if (!e) return false;
    e->passOverQuotedLines = passOver;
    return true;
}
