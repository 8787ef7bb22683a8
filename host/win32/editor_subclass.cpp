// editor_subclass.cpp: the rich-edit subclass that answers EM_FINDWORDBREAK/WB_MOVEWORDRIGHT
// with the shared word-break rule. The control's own procedure is kept in a window property,
// so that any number of editors can be subclassed at once.
#include "editor_subclass.h"

#include <richedit.h>
#include <wordbreak.h>

namespace tolvhost {
namespace {

constexpr char kOriginalProcProp[] = "TolvenEditorProc";

WNDPROC OriginalProc(HWND editor) {
    return reinterpret_cast<WNDPROC>(GetPropA(editor, kOriginalProcProp));
}

struct CharSource {
    HWND editor;
    WNDPROC proc;
};

// One byte of the editor's text, 0-255; the caller keeps pos below the text length.
int CharAt(void* context, unsigned long pos) {
    auto* source = static_cast<CharSource*>(context);
    char buf[4] = {};
    TEXTRANGEA range{};
    range.chrg.cpMin = static_cast<LONG>(pos);
    range.chrg.cpMax = static_cast<LONG>(pos + 1);
    range.lpstrText = buf;
    if (CallWindowProcA(source->proc, source->editor, EM_GETTEXTRANGE, 0,
                        reinterpret_cast<LPARAM>(&range)) != 1)
        return 0;  // no character: no word byte, so the search moves on
    return static_cast<unsigned char>(buf[0]);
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
    CharSource source{editor, proc};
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
