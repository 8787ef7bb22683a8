// winapi/rich_edit_quoted_lines.h: native-only. A mode of a RICHEDIT window's word-break rule
// for replies: EM_FINDWORDBREAK with WB_MOVEWORDRIGHT passes over the quoted lines (those that
// begin with '>' after optional spaces or tabs), so that a scan that walks the text from word
// start to word start never reaches a quoted word, while the text stays as it is.
#pragma once

#include <windows.h>

namespace winapi {

// Sets whether `editor`'s word-break rule passes over quoted lines; a new window checks every
// line, and WM_SETTEXT keeps the window's mode. False, changing nothing, when `editor` is not a
// RICHEDIT window.
WINAPI_VISIBLE bool SetRichEditPassOverQuotedLines(HWND editor, bool passOver);

}  // namespace winapi
