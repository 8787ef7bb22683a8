// winapi/rich_edit_code_page.h: native-only. The code page by which a RICHEDIT window reads
// its text for the word-break rule (EM_FINDWORDBREAK): each window has its own, so that a host
// can give each message the rule of its encoding while the text stays byte for byte as it is.
#pragma once

#include <windows.h>

namespace winapi {

// Sets the code page of `editor`'s word-break rule: kCodePageUtf8 or kCodePageWindows1252
// (codepage_letters.h; any other value reads as Windows-1252). A new window starts with the
// editor model's own code page (kEditorCodePage); WM_SETTEXT keeps the window's. False,
// changing nothing, when `editor` is not a RICHEDIT window.
WINAPI_VISIBLE bool SetRichEditCodePage(HWND editor, int codePage);

}  // namespace winapi
