// winuser.h: windows, messages, controls, dialogs, message boxes and icons of the native subset.
// Numbers are Windows' own; behaviour follows Microsoft's documentation of each function.
#ifndef TOLVEN_WINAPI_WINUSER_H
#define TOLVEN_WINAPI_WINUSER_H

#include <windef.h>

// Gives programs and the built-in controls one vocabulary of message numbers, style bits,
// structures and C entry points. A window is created by class name and its messages go to that
// class's WNDPROC. The button, edit and list box answer BM_, EM_ and LB_ messages, and buttons and
// edits report back with WM_COMMAND, the notification code in the high word of wParam. A dialog
// offers each message to its DLGPROC first. DialogBoxParamA returns once EndDialog has recorded a
// result or the window is gone.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Nonzero means handled: the sender then gets DWLP_MSGRESULT, except for WM_INITDIALOG, whose own
// return value goes back. Zero lets the dialog class act itself, for example turning WM_CLOSE into
// IDCANCEL.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_HELP 0x0053
#define WM_GETDLGCODE 0x0087
// The button, edit and list box make their per-window state on this message; until then their
// procedures pass everything to DefWindowProcA.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_CHAR 0x0102
// A nonzero result makes DialogBoxParamA focus the first visible, enabled tab stop, so a procedure
// that sets the focus itself must return zero.
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_USER 0x0400
#define WM_APP 0x8000
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Marks a real answer to DM_GETDEFID: id 1 comes back as 0x534B0001, while 0 means that there is
// no default button.
#define DC_HASDEFID 0x534B
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_BUTTON 0x2000

#define SC_CLOSE 0xF060

// Edit control messages, notifications and styles.
#define EM_GETSEL 0x00B0
// Reversed ends are swapped and both are cut to the text length. A negative end means the end of
// the text, so 0 and -1 select everything; a negative start collapses the selection to its end.
#define EM_SETSEL 0x00B1
#define EM_REPLACESEL 0x00C2
// Only insertions are cut to the limit; WM_SETTEXT ignores it. With a limit of 10 and 8 characters
// kept, inserting 5 adds 2. A wParam of 0 sets 0x7FFFFFFE.
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETLIMITTEXT 0x00D5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define ES_LEFT 0x0000
#define ES_CENTER 0x0001
#define ES_RIGHT 0x0002
#define ES_MULTILINE 0x0004
#define ES_UPPERCASE 0x0008
#define ES_LOWERCASE 0x0010
#define ES_AUTOVSCROLL 0x0040
#define ES_AUTOHSCROLL 0x0080
#define ES_NOHIDESEL 0x0100
// Stops typed characters only; EM_REPLACESEL and WM_SETTEXT still change the text.
#define ES_READONLY 0x0800
#define ES_WANTRETURN 0x1000
#define ES_NUMBER 0x2000

// Buttons.
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
// A disabled button ignores it. An automatic check box flips before BN_CLICKED is sent, so the
// parent reads the new state; a BS_CHECKBOX is left for the parent to set.
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BS_PUSHBUTTON 0x00000000
#define BS_DEFPUSHBUTTON 0x00000001
#define BS_CHECKBOX 0x00000002
#define BS_AUTOCHECKBOX 0x00000003
// The type is a number, not a set of flags: BS_AUTOCHECKBOX (3) contains the bits of types 1 and
// 2, so mask first and compare for equality.
#define BS_TYPEMASK 0x0000000F
#define BS_LEFT 0x00000100
#define BS_RIGHT 0x00000200
#define BS_CENTER 0x00000300
#define BS_TOP 0x00000400
#define BS_BOTTOM 0x00000800
#define BS_VCENTER 0x00000C00
#define BS_MULTILINE 0x00002000

// List boxes.
#define LB_ADDSTRING 0x0180
#define LB_RESETCONTENT 0x0184
// An index of -1 clears the selection and still returns LB_ERR; an index out of range returns
// LB_ERR and leaves the selection alone.
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
// Copies the whole string and its terminator with no size argument, so the buffer needs
// LB_GETTEXTLEN plus one bytes.
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBS_NOTIFY 0x0001
#define LBS_NOINTEGRALHEIGHT 0x0100
#define LBS_HASSTRINGS 0x0040
#define LBS_STANDARD 0x00A00003

// Statics.
#define SS_LEFT 0x00000000
#define SS_CENTER 0x00000001
#define SS_RIGHT 0x00000002
#define SS_ICON 0x00000003
#define SS_NOPREFIX 0x00000080

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// This is WS_BORDER and WS_DLGFRAME together, so a test for a caption must compare both bits.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP; the kind of window decides
// the meaning.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
// Without it, one control that cannot be created makes the whole dialog fail and be destroyed.
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x400L
#define DS_CENTER 0x800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L

// Dialog box command ids.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Message boxes.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
// Buttons, icon and default button are separate numeric fields: MB_YESNO, MB_ICONQUESTION and
// MB_DEFBUTTON2 combine to 0x124, and the masks give back 0x4, 0x20 and 0x100.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONMASK 0x000000F0L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L

// Window data offsets.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
// Reset to 0 before each call of the dialog procedure, so a result must be stored during the same
// message.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC ((LONG_PTR)sizeof(LRESULT))
// With 8-byte pointers the three slots lie at 0, 8 and 16, filling the 24 extra bytes that the
// dialog class reserves.
#define DWLP_USER ((LONG_PTR)(DWLP_DLGPROC + sizeof(DLGPROC)))

// Virtual keys.
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B

#define CW_USEDEFAULT ((int)0x80000000)

#define IDI_APPLICATION MAKEINTRESOURCEA(32512)

typedef struct tagWNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, *LPWNDCLASSA;

// Height precedes width and y precedes x, the reverse of CreateWindowExA's arguments, so a
// positional initialiser is easily swapped.
typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

// Windows and messages.
WINAPI_EXPORT ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
// For a dialog's control, hMenu carries the control id cast to a handle, and lpParam the template
// item's creation data.
WINAPI_EXPORT HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                                   DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                   HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                   LPVOID lpParam);
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, l) \
    CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, l)
WINAPI_EXPORT BOOL DestroyWindow(HWND hWnd);
WINAPI_EXPORT BOOL IsWindow(HWND hWnd);
WINAPI_EXPORT HWND GetParent(HWND hWnd);
WINAPI_EXPORT LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINAPI_EXPORT BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINAPI_EXPORT LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINAPI_EXPORT LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                                      LPARAM lParam);
WINAPI_EXPORT LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
WINAPI_EXPORT LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WINAPI_EXPORT int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
WINAPI_EXPORT int GetWindowTextLengthA(HWND hWnd);
WINAPI_EXPORT BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
WINAPI_EXPORT int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
// Natively there is no screen: the rectangle is the one the window was created with, in its
// parent's coordinates (for a dialog's control, dialog units as in the template).
WINAPI_EXPORT BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
WINAPI_EXPORT HWND GetActiveWindow(void);
WINAPI_EXPORT HWND SetActiveWindow(HWND hWnd);
WINAPI_EXPORT HWND SetFocus(HWND hWnd);
WINAPI_EXPORT BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
WINAPI_EXPORT BOOL IsWindowEnabled(HWND hWnd);
WINAPI_EXPORT int GetDlgCtrlID(HWND hWnd);
WINAPI_EXPORT HWND GetDlgItem(HWND hDlg, int nIDDlgItem);

// Dialogs.
WINAPI_EXPORT INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                      DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBoxA(i, t, p, f) DialogBoxParamA(i, t, p, f, 0)
// Only records the result; the window still exists on return, and DialogBoxParamA destroys it
// after its loop. A later call before that replaces the result.
WINAPI_EXPORT BOOL EndDialog(HWND hDlg, INT_PTR nResult);
WINAPI_EXPORT UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
WINAPI_EXPORT BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
WINAPI_EXPORT LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                          LPARAM lParam);
WINAPI_EXPORT BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
WINAPI_EXPORT UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
WINAPI_EXPORT UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
WINAPI_EXPORT BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
WINAPI_EXPORT int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// Icons.
WINAPI_EXPORT HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);

#endif
