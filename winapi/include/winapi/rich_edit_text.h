// winapi/rich_edit_text.h: native-only. Hands a whole text to a RICHEDIT window without a copy,
// with the effect of WM_SETTEXT (the caret at the start, no undo history): a host that has just
// read a long message holds it once, not twice.
#pragma once

#include <windows.h>

#include <string>

namespace winapi {

// False, changing nothing, when `editor` is not a RICHEDIT window.
WINAPI_VISIBLE bool SetRichEditText(HWND editor, std::string&& text);

}  // namespace winapi
