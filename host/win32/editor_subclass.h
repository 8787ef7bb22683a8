// editor_subclass.h: makes a real rich-edit control answer EM_FINDWORDBREAK with
// WB_MOVEWORDRIGHT by the word-break rule of wordbreak.h, the rule of the native editor model.
// Some controls (Wine's) answer 0 for every word-break query; the Win32 host and its tests
// subclass the compose window's editor with this so that both targets break words alike.
#pragma once

#include <windows.h>

namespace tolvhost {

// Subclasses `editor`; every other message goes to the control's own procedure. The subclass
// removes itself when the window is destroyed. Returns false when `editor` is no window or is
// already subclassed.
bool SubclassEditor(HWND editor);

// Puts the control's own procedure back; returns false when `editor` was not subclassed.
bool UnsubclassEditor(HWND editor);

// The position at which the next word right of `pos` begins in `editor`, by the rule of
// wordbreak.h, reading the text around `pos` through one EM_GETTEXTRANGE of `proc` (more only
// when the rule reads on past it).
LRESULT NextWordStart(HWND editor, WNDPROC proc, LPARAM pos);

}  // namespace tolvhost
