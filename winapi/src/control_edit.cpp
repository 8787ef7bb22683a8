// control_edit.cpp: the "Edit" class: a text with a selection, EM_GETSEL, EM_SETSEL,
// EM_REPLACESEL, typed characters (WM_CHAR: Backspace, digits only with ES_NUMBER, nothing in a
// read-only field), the text limit, a one-step undo, and EN_UPDATE/EN_CHANGE to the parent when
// the text changes (also through WM_SETTEXT in a single-line field, as on Windows).
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "controls.h"
#include "window.h"

namespace {

constexpr size_t kDefaultLimit = 32767;        // what a user may type before EM_LIMITTEXT
constexpr size_t kSingleLineMax = 0x7FFFFFFE;  // EM_LIMITTEXT 0 on a single-line field

struct Edit {
    DWORD selStart = 0;
    DWORD selEnd = 0;
    size_t limit = kDefaultLimit;
    bool canUndo = false;
    std::string undoText;  // the text before the last undoable change
};

// Constant-initialised, so that the many messages of a control's life pay no guard.
constinit winapi::detail::ControlStates<Edit> gEdits;

winapi::detail::ControlStates<Edit>& Edits() {
    return gEdits;
}

std::string& TextOf(HWND hwnd) {
    return winapi::detail::Find(hwnd)->text;
}
DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
}

// Puts `text` in the field's case (ES_UPPERCASE, ES_LOWERCASE), in place.
void ApplyCase(HWND hwnd, std::string& text) {
    DWORD style = StyleOf(hwnd);
    if (style & ES_UPPERCASE)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    else if (style & ES_LOWERCASE)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void Changed(HWND hwnd) {
    winapi::detail::NotifyParent(hwnd, EN_UPDATE);
    winapi::detail::NotifyParent(hwnd, EN_CHANGE);
}

void Select(Edit& e, HWND hwnd, LONG_PTR start, LONG_PTR end) {
    DWORD len = static_cast<DWORD>(TextOf(hwnd).size());
    if (start < 0) {  // removes the selection; the caret stays where the selection ended
        e.selStart = e.selEnd;
        return;
    }
    DWORD s = static_cast<DWORD>(std::min<LONG_PTR>(start, len));
    DWORD t = end < 0 ? len : static_cast<DWORD>(std::min<LONG_PTR>(end, len));
    e.selStart = std::min(s, t);
    e.selEnd = std::max(s, t);
}

void ReplaceSelection(Edit& e, HWND hwnd, const char* replacement, bool undoable) {
    std::string& text = TextOf(hwnd);
    std::string inserted = replacement ? replacement : "";
    ApplyCase(hwnd, inserted);
    size_t kept = text.size() - (e.selEnd - e.selStart);
    if (kept + inserted.size() > e.limit) inserted.resize(e.limit > kept ? e.limit - kept : 0);
    if (undoable) {
        e.undoText = text;
        e.canUndo = true;
    }
    text.replace(e.selStart, e.selEnd - e.selStart, inserted);
    e.selStart = e.selEnd = static_cast<DWORD>(e.selStart + inserted.size());
    Changed(hwnd);
}

constexpr unsigned char kBackspace = 0x08;

// A character typed into the field, as the keyboard gives it.
void Type(Edit& e, HWND hwnd, unsigned char c) {
    DWORD style = StyleOf(hwnd);
    if (style & ES_READONLY) return;
    if (c == kBackspace) {
        if (e.selStart == e.selEnd) {
            if (e.selStart == 0) return;
            --e.selStart;
        }
        ReplaceSelection(e, hwnd, "", true);
        return;
    }
    if (c < 0x20 || c == 0x7F) return;  // Tab, Enter, Ctrl+letter: not text in a one-line field
    if ((style & ES_NUMBER) && !std::isdigit(c)) return;  // Windows refuses it with a beep
    const char text[2] = {static_cast<char>(c), '\0'};
    ReplaceSelection(e, hwnd, text, true);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        Edits().Create(hwnd);
        ApplyCase(hwnd, TextOf(hwnd));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Edit* e = Edits().Find(hwnd);
    if (!e) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY:
            Edits().Erase(hwnd);
            return 0;
        case WM_SETTEXT: {
            std::string& text = TextOf(hwnd);
            text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            ApplyCase(hwnd, text);
            e->selStart = e->selEnd = 0;
            e->canUndo = false;
            if (!(StyleOf(hwnd) & ES_MULTILINE)) Changed(hwnd);
            return TRUE;
        }
        case WM_CHAR:
            Type(*e, hwnd, static_cast<unsigned char>(wParam));
            return 0;
        case EM_GETSEL:
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = e->selStart;
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = e->selEnd;
            return e->selEnd > 0xFFFF ? -1 : MAKELONG(e->selStart, e->selEnd);
        case EM_SETSEL:
            Select(*e, hwnd, static_cast<LONG_PTR>(static_cast<INT_PTR>(wParam)), lParam);
            return 0;
        case EM_REPLACESEL:
            ReplaceSelection(*e, hwnd, reinterpret_cast<const char*>(lParam), wParam != 0);
            return 0;
        case EM_LIMITTEXT:
            e->limit = wParam ? static_cast<size_t>(wParam) : kSingleLineMax;
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(e->limit);
        case EM_CANUNDO:
            return e->canUndo;
        case EM_UNDO: {
            if (!e->canUndo) return FALSE;
            std::swap(TextOf(hwnd), e->undoText);  // a second undo takes the change back again
            e->selStart = 0;
            e->selEnd = static_cast<DWORD>(TextOf(hwnd).size());
            Changed(hwnd);
            return TRUE;
        }
        case EM_EMPTYUNDOBUFFER:
            e->canUndo = false;
            e->undoText.clear();
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

const winapi::detail::SystemClass editClass("Edit", EditProc);

}  // namespace
