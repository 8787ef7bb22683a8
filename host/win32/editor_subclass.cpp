// editor_subclass.cpp: the rich-edit subclass that answers EM_FINDWORDBREAK/WB_MOVEWORDRIGHT
// with the shared word-break rule, read from one range of the text a query. The control's own
// procedure is kept in a window property, so that any number of editors can be subclassed at
// once.
#include "editor_subclass.h"

#include <richedit.h>
#include <wordbreak.h>

#include <algorithm>
#include <string>

namespace tolvhost {
namespace {

constexpr char kOriginalProcProp[] = "TolvenEditorProc";

WNDPROC OriginalProc(HWND editor) {
    return reinterpret_cast<WNDPROC>(GetPropA(editor, kOriginalProcProp));
}

// The editor's text around a word-break query, read through one EM_GETTEXTRANGE: from
// kWordBreakLookBack positions before the query to kReadAhead after it, and again further on
// when the rule reads past that. A control whose range read does not give one byte per position
// (it would not say where a position's byte is) is read one character at a time instead.
struct CharSource {
    static constexpr unsigned long kReadAhead = 1024;

    CharSource(HWND editor, WNDPROC proc, unsigned long count)
        : editor(editor), proc(proc), count(count) {}

    HWND editor;
    WNDPROC proc;
    unsigned long count;      // the character positions of the text
    unsigned long from = 0;   // the first position that `text` holds
    std::string text;         // the bytes from `from` on, one per position
    bool byPosition = false;  // the range read failed: one query per character

    // Reads [first, last) into `text`; false when the control copies another number of bytes.
    bool Read(unsigned long first, unsigned long last) {
        text.assign(last - first + 1, '\0');
        TEXTRANGEA range{};
        range.chrg.cpMin = static_cast<LONG>(first);
        range.chrg.cpMax = static_cast<LONG>(last);
        range.lpstrText = text.data();
        LRESULT got =
            CallWindowProcA(proc, editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
        if (got != static_cast<LRESULT>(last - first)) return false;
        text.resize(last - first);
        from = first;
        return true;
    }

    int OneChar(unsigned long pos) {
        char buf[4] = {};
        TEXTRANGEA range{};
        range.chrg.cpMin = static_cast<LONG>(pos);
        range.chrg.cpMax = static_cast<LONG>(pos + 1);
        range.lpstrText = buf;
        if (CallWindowProcA(proc, editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)) !=
            1)
            return 0;  // no character: no word byte, so the search moves on
        return static_cast<unsigned char>(buf[0]);
    }

    int At(unsigned long pos) {
        if (!byPosition && (pos < from || pos - from >= text.size())) {
            unsigned long first = pos > kWordBreakLookBack ? pos - kWordBreakLookBack : 0;
            if (!text.empty() && pos >= from + text.size()) first = pos;  // reading on
            unsigned long last = std::min(count, pos + kReadAhead);
            byPosition = !Read(first, last);
        }
        if (byPosition) return OneChar(pos);
        return static_cast<unsigned char>(text[pos - from]);
    }
};

// One byte of the editor's text, 0-255; the caller keeps pos below the text length.
int CharAt(void* context, unsigned long pos) {
    return static_cast<CharSource*>(context)->At(pos);
}

// The number of character positions: the unit of EM_FINDWORDBREAK and EM_GETTEXTRANGE, which
// for a control that keeps a line end as one "\r" is not WM_GETTEXTLENGTH's count.
unsigned long PositionCount(HWND editor, WNDPROC proc) {
    GETTEXTLENGTHEX query{};
    query.flags = GTL_NUMCHARS | GTL_PRECISE;
    query.codepage = CP_ACP;
    LRESULT n =
        CallWindowProcA(proc, editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0);
    if (n < 0) n = CallWindowProcA(proc, editor, WM_GETTEXTLENGTH, 0, 0);
    return n < 0 ? 0 : static_cast<unsigned long>(n);
}

LRESULT CALLBACK EditorProc(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = OriginalProc(editor);
    if (proc == nullptr) return DefWindowProcA(editor, msg, wParam, lParam);
    if (msg == EM_FINDWORDBREAK && wParam == WB_MOVEWORDRIGHT)
        return NextWordStart(editor, proc, lParam);
    if (msg == WM_NCDESTROY) UnsubclassEditor(editor);
    return CallWindowProcA(proc, editor, msg, wParam, lParam);
}

}  // namespace

LRESULT NextWordStart(HWND editor, WNDPROC proc, LPARAM pos) {
    unsigned long count = PositionCount(editor, proc);
    if (pos < 0) pos = 0;
    CharSource source{editor, proc, count};
    const WordBreakText text{CharAt, &source, count, kEditorCodePage};
    return static_cast<LRESULT>(FindNextWordStartInText(&text, static_cast<unsigned long>(pos)));
}

bool SubclassEditor(HWND editor) {
    if (!IsWindow(editor) || OriginalProc(editor) != nullptr) return false;
    auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(editor, GWLP_WNDPROC));
    if (proc == nullptr || !SetPropA(editor, kOriginalProcProp, reinterpret_cast<HANDLE>(proc)))
        return false;
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditorProc));
    return true;
}

bool UnsubclassEditor(HWND editor) {
    WNDPROC proc = OriginalProc(editor);
    if (proc == nullptr) return false;
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    RemovePropA(editor, kOriginalProcProp);
    return true;
}

}  // namespace tolvhost
