// richedit.h: the rich-edit messages, word-break codes and text-range records of the native
// subset, as Windows numbers them.
#ifndef TOLVEN_WINAPI_RICHEDIT_H
#define TOLVEN_WINAPI_RICHEDIT_H

#include <windef.h>
#include <winuser.h>

#define RICHEDIT_CLASSA "RICHEDIT"

#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETSELTEXT (WM_USER + 62)
#define EM_GETTEXTRANGE (WM_USER + 75)
#define EM_FINDWORDBREAK (WM_USER + 76)

#define WB_LEFT 0
#define WB_RIGHT 1
#define WB_ISDELIMITER 2
#define WB_CLASSIFY 3
#define WB_MOVEWORDLEFT 4
#define WB_MOVEWORDRIGHT 5
#define WB_LEFTBREAK 6
#define WB_RIGHTBREAK 7

typedef struct _charrange {
    LONG cpMin;
    LONG cpMax;
} CHARRANGE;

typedef struct _textrange {
    CHARRANGE chrg;
    LPSTR lpstrText;
} TEXTRANGEA;
typedef TEXTRANGEA TEXTRANGE;

#endif
