// check_summary.cpp: the editor's counting window procedure (in front of the RICHEDIT one) and
// the summary line.
#include "check_summary.h"

#include <richedit.h>

#include <codepage_letters.h>
#include <vspell_dialog.h>

namespace tolven {
namespace {

EditorCounter* gCounter = nullptr;

// Whether the plug-in has the text checked: it hands the engine the spans that begin with a
// letter of the editor's code page, Windows-1252.
bool IsWord(const char* text) {
    return IsWindows1252Letter(static_cast<unsigned char>(text[0]));
}

}  // namespace

EditorCounter::EditorCounter(HWND editor) : editor_(editor) {
    gCounter = this;
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

EditorCounter::~EditorCounter() {
    if (IsWindow(editor_))
        SetWindowLongPtrA(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    gCounter = nullptr;
}

LRESULT CALLBACK EditorCounter::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditorCounter* self = gCounter;
    LRESULT result = CallWindowProcA(self->original_, hwnd, message, wParam, lParam);
    if (message == EM_GETSELTEXT && lParam && result > 0 &&
        IsWord(reinterpret_cast<const char*>(lParam)))
        ++self->checked_;
    else if (message == EM_REPLACESEL)
        ++self->changed_;
    return result;
}

std::string CheckSummary(const EditorCounter& counter,
                         const std::vector<ui::TerminalPresenter::Answer>& answers) {
    int ignored = 0, added = 0;
    for (const ui::TerminalPresenter::Answer& a : answers) {
        if (a.templateId != kMisspelledDialogID) continue;
        if (a.control == kIgnoreButtonID || a.control == kIgnoreAllButtonID) ++ignored;
        if (a.control == kAddButtonID) ++added;
    }
    int checked = counter.checked();
    return std::to_string(checked) + (checked == 1 ? " word" : " words") + " checked, " +
           std::to_string(counter.changed()) + " changed, " + std::to_string(ignored) +
           " ignored, " + std::to_string(added) + " added";
}

}  // namespace tolven
