/* scan.cpp: the word-by-word scan of the message editor: where each word begins and ends,
 * its selection and check, the engine's replacement put in its place, and on Win32 the quiet
 * scan that keeps the editor from drawing every selection. */
#include <windows.h>
#include <richedit.h>

#include <string.h>

#include "tolven.h"
#include "wordbreak.h"

/* ------------------------------------------------------------------------------------------ */
/* The text read in blocks, and the quiet scan: the editor drawn and the word selected only    */
/* for the words put to the user                                                               */

/* Every request costs more than the look at the character it reads: a real rich-edit control takes
 * tens of microseconds for one, and the native editor model, which answers at once, as long for a
 * few as the engine's check of a word it has seen. On both targets the scan reads the text in
 * blocks of kScanReadSize bytes, and each character it looks at comes from the block. A real
 * control's selection on a new line also makes it scroll and paint itself. While the scan runs on
 * Win32 the editor's drawing is held back, each span's text comes from the block too, and a span is
 * made the editor's selection only when it has to be: when the engine makes a dialog (a CBT hook
 * sees it being made, selects the word, scrolls it into view and paints the editor before the
 * dialog places itself beside the word), before a replacement, and when the scan ends. Once the
 * dialog is gone the drawing is held back again; when the scan ends the editor is drawn whole, with
 * the selection where the scan left it in view. The words handed to the engine, the replacements
 * and the undo steps are those of a scan that selects every span. The native editor model draws
 * nothing: there every span is selected as it is examined, and its text read as the selection. */
#define kScanReadSize 4096

/* What the scan keeps between the editor's requests; BeginQuietScan empties it. */
typedef struct QuietScanStruct {
    HWND hReadWnd;    /* the editor whose text is read in blocks; 0 when no scan runs */
    HWND hEditWnd;    /* the editor of the running quiet scan (Win32); 0 when none runs */
    HWND hWordDialog; /* the dialog for which the editor is drawn; 0 while held back */
    DWORD nPendingStart, nPendingEnd; /* the span to select when it has to be */
    int bSelectionPending;            /* 1 while that span is not yet the selection */
    /* The text from nBlockStart on; twice the block and a terminator, so that a control that
     * gives each position as two bytes (a line end as CR LF, say) still writes inside it. */
    char szBlock[2 * kScanReadSize + 4];
    DWORD nBlockStart, nBlockLength; /* where the block lies; 0 bytes: none read */
    int bBlocksRefused; /* the control's range read gave another count than was asked */
#if defined(_WIN32)
    HHOOK hDialogHook; /* the CBT hook that sees the engine's dialogs being made */
#endif
} QuietScanStruct;

static QuietScanStruct gQuietScan;

/* Makes the pending span the editor's selection. */
static void TakePendingSelection(HWND hWnd) {
    if (!gQuietScan.bSelectionPending) return;
    gQuietScan.bSelectionPending = 0;
    SendMessageA(hWnd, EM_SETSEL, (WPARAM)gQuietScan.nPendingStart, (LPARAM)gQuietScan.nPendingEnd);
}

/* 1 when nPos lies in the block read. */
static inline int IsInBlock(DWORD nPos) {
    return nPos >= gQuietScan.nBlockStart &&
           nPos - gQuietScan.nBlockStart < gQuietScan.nBlockLength;
}

/* Reads the block that begins at nPos and gives its first byte; -2 at or past the end of the
 * text, -1 when the control's range read cannot serve (the caller then asks for the one
 * character). */
static int ReadBlockAt(HWND hWnd, DWORD nPos) {
    TEXTRANGE tr;
    LRESULT nGot;
    DWORD nChars, nWanted;

    if (gQuietScan.bBlocksRefused) return -1;
    gQuietScan.nBlockLength = 0;
    nChars = (DWORD)SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
    if (nPos >= nChars) return -2;
    nWanted = nChars - nPos < kScanReadSize ? nChars - nPos : kScanReadSize;
    memset(gQuietScan.szBlock, 0, sizeof(gQuietScan.szBlock));
    tr.chrg.cpMin = (LONG)nPos;
    tr.chrg.cpMax = (LONG)(nPos + nWanted);
    tr.lpstrText = gQuietScan.szBlock;
    nGot = SendMessageA(hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&tr);
    /* One byte a position or nothing: a control that gives a line end as two bytes, say, leaves
     * the character queries to ask one at a time. */
    if (nGot != (LRESULT)nWanted || strlen(gQuietScan.szBlock) != nWanted) {
        gQuietScan.bBlocksRefused = 1;
        return -1;
    }
    gQuietScan.nBlockStart = nPos;
    gQuietScan.nBlockLength = nWanted;
    return (unsigned char)gQuietScan.szBlock[0];
}

/* The byte at nPos from the block, reading the block that begins at nPos when it lies outside;
 * -2 and -1 as ReadBlockAt. */
static inline int GetBlockChar(HWND hWnd, DWORD nPos) {
    if (IsInBlock(nPos)) return (unsigned char)gQuietScan.szBlock[nPos - gQuietScan.nBlockStart];
    return ReadBlockAt(hWnd, nPos);
}

#if defined(_WIN32)
static void ShowEditorSelection(HWND hWnd) {
    TakePendingSelection(hWnd);
    SendMessageA(hWnd, WM_SETREDRAW, TRUE, 0);
    SendMessageA(hWnd, EM_SCROLLCARET, 0, 0);
    RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

static int IsDialogWindow(HWND hWnd) {
    char szClass[kClassNameBufferSize];
    memset(szClass, 0, sizeof(szClass));
    GetClassNameA(hWnd, szClass, kClassNameBufferSize - 1);
    return strcmp(szClass, "#32770") == 0;
}

static LRESULT CALLBACK DialogHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    HWND hWnd = (HWND)wParam;
    if (nCode == HCBT_CREATEWND && gQuietScan.hWordDialog == 0 && gQuietScan.hEditWnd != 0 &&
        IsDialogWindow(hWnd)) {
        gQuietScan.hWordDialog = hWnd;
        ShowEditorSelection(gQuietScan.hEditWnd);
    } else if (nCode == HCBT_DESTROYWND && hWnd == gQuietScan.hWordDialog) {
        gQuietScan.hWordDialog = 0;
        SendMessageA(gQuietScan.hEditWnd, WM_SETREDRAW, FALSE, 0);
    }
    return CallNextHookEx(gQuietScan.hDialogHook, nCode, wParam, lParam);
}
#endif

/* Starts the scan of hWnd: its text read in blocks, and on Win32 the quiet scan. */
static void BeginQuietScan(HWND hWnd) {
    memset(&gQuietScan, 0, sizeof(gQuietScan));
    gQuietScan.hReadWnd = hWnd;
#if defined(_WIN32)
    gQuietScan.hDialogHook = SetWindowsHookExA(WH_CBT, DialogHookProc, NULL, GetCurrentThreadId());
    if (!gQuietScan.hDialogHook)
        return; /* without it no word could be shown: every span is selected */
    gQuietScan.hEditWnd = hWnd;
    SendMessageA(hWnd, WM_SETREDRAW, FALSE, 0);
#else
    (void)hWnd;
#endif
}

/* Ends the scan: the span left pending becomes the selection, and the editor is drawn. */
static void EndQuietScan(HWND hWnd) {
    gQuietScan.hReadWnd = 0;
    if (!gQuietScan.hEditWnd) return;
    TakePendingSelection(hWnd);
    gQuietScan.hEditWnd = 0;
    gQuietScan.hWordDialog = 0;
#if defined(_WIN32)
    UnhookWindowsHookEx(gQuietScan.hDialogHook);
    gQuietScan.hDialogHook = 0;
    SendMessageA(hWnd, WM_SETREDRAW, TRUE, 0);
    SendMessageA(hWnd, EM_SCROLLCARET, 0, 0);
    RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
#endif
}

/* Makes the span from nStart to nEnd the selection (in a quiet scan: when it has to be) and
 * copies its text into buf, a word buffer of kWordBufferSize bytes; the span is shorter. Outside
 * a quiet scan the text is the selection's (EM_GETSELTEXT), as the editor gives it: a host may
 * count the words checked by what the scan reads there. */
static void SelectSpan(HWND hWnd, DWORD nStart, DWORD nEnd, char* buf) {
    DWORD nPos;
    int c;

    gQuietScan.nPendingStart = nStart;
    gQuietScan.nPendingEnd = nEnd;
    gQuietScan.bSelectionPending = 1;
    if (gQuietScan.hEditWnd == hWnd) {
        if (IsInBlock(nStart) && IsInBlock(nEnd - 1)) {
            memcpy(buf, gQuietScan.szBlock + (nStart - gQuietScan.nBlockStart), nEnd - nStart);
            return;
        }
        for (nPos = nStart; nPos < nEnd; nPos++) {
            c = GetBlockChar(hWnd, nPos);
            if (c < 0) break;
            buf[nPos - nStart] = (char)c;
        }
        if (nPos == nEnd) return;
        memset(buf, 0, kWordBufferSize);
    }
    TakePendingSelection(hWnd);
    SendMessageA(hWnd, EM_GETSELTEXT, 0, (LPARAM)buf);
}

/* Replaces the selected span with newText as one undoable change; the text read ahead is read
 * again from then on. */
static void ReplaceSpan(HWND hWnd, const char* newText) {
    TakePendingSelection(hWnd);
    SendMessageA(hWnd, EM_REPLACESEL, 1, (LPARAM)newText);
    gQuietScan.nBlockLength = 0;
}

/* ------------------------------------------------------------------------------------------ */
/* The word scan                                                                               */

/* The byte at nPos of the editor through a one-character query; -1 when the query copies no
 * character (a position at or past the end of the text) or more than one. */
static inline int GetEditControlChar(HWND hWnd, DWORD nPos) {
    TEXTRANGE tr;
    char buf[kCharBufferSize];
    int c;

    if (gQuietScan.hReadWnd == hWnd) {
        c = GetBlockChar(hWnd, nPos);
        if (c != -1) return c >= 0 ? c : -1;
    }
    memset(buf, 0, sizeof(buf));
    tr.chrg.cpMin = (LONG)nPos;
    tr.chrg.cpMax = (LONG)(nPos + 1);
    tr.lpstrText = buf;
    if (SendMessageA(hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&tr) != 1) return -1;
    return (unsigned char)buf[0];
}

/* 1 when the character at nPos of the editor is a letter of Windows-1252, the mail client's
 * code page (A-Z, a-z and the accented letters: codepage_letters.h), whatever the locale, so
 * that the engine judges "Bj\xF6rn" whole, never "Bj"; 0 for anything else, also when the query
 * copies no character or more than one. */
static inline int IsEditControlLetterAt(HWND hWnd, DWORD nPos) {
    int c = GetEditControlChar(hWnd, nPos);
    return c >= 0 && IsWindows1252Letter(c) ? 1 : 0;
}

/* The same, for the callers outside this file; the scan's own calls are inline. */
int IsNextCharInEditControlAlpha(HWND hWnd, DWORD nPos) {
    return IsEditControlLetterAt(hWnd, nPos);
}

/* The word-break rule reads the editor through the same character query. */
static int GetWordBreakChar(void* pContext, unsigned long nPos) {
    return GetEditControlChar((HWND)pContext, (DWORD)nPos);
}

/* The start of the next word right of nPos. The editor's own answer is taken unless it lies
 * before nLeast, where no word can begin (some rich-edit controls answer 0 for every query,
 * which would make the scan examine the same text for ever); then the next word start is found
 * with the same rule as the editor model's, through character queries. An answer past the end of
 * the text (-1, say, which would wrap the span's end to 0) means that no word follows: the end of
 * the text. */
static DWORD FindNextWordStartInEditControl(HWND hWnd, DWORD nPos, DWORD nChars, DWORD nLeast) {
    DWORD nStart = (DWORD)SendMessageA(hWnd, EM_FINDWORDBREAK, WB_MOVEWORDRIGHT, (LPARAM)nPos);
    if (nStart > nChars) return nChars;
    if (nStart < nLeast) {
        WordBreakText text = {GetWordBreakChar, hWnd, nChars, kEditorCodePage};
        nStart = (DWORD)FindNextWordStartInText(&text, nPos);
    }
    return nStart;
}

/* The start of the span at position 0 of a text of nChars characters: 0 when a letter or a
 * digit stands there, so that a word there is examined and a run that begins with a digit
 * ("2nd") is passed over as anywhere else; else (a space, a line end, a quote mark, a bracket)
 * where the editor says the first word begins, so that the first word is checked too. */
static DWORD FindFirstSpanStart(HWND hWnd, DWORD nChars) {
    int c = GetEditControlChar(hWnd, 0);
    if (c >= 0 && Windows1252CharClass(c) != kCharBreak) return 0;
    return FindNextWordStartInEditControl(hWnd, 0, nChars, 1);
}

/* Selects the span from nStart to *pnEnd and, when it begins with a letter, has the word
 * checked and puts the engine's differing text in its place as an undoable change; a
 * replacement of another length moves *pnEnd and *pnChars with the text. A span too long for
 * the word buffer is passed over: no dictionary word is that long. 0 when the engine returns
 * VS_RESULT_STOP, else 1. */
static int CheckSpan(HWND hWnd, SpellerHandle hvs, DWORD nStart, DWORD* pnEnd, DWORD* pnChars) {
    char buf[kWordBufferSize];
    DWORD nEnd = *pnEnd;
    LONG result;
    const char* newText;
    size_t nOldLen, nNewLen;

    if (nEnd - nStart > sizeof(buf) - 1) return 1;
    /* Only the bytes this word can use are cleared: the span's text and its terminator. */
    memset(buf, 0, nEnd - nStart + 1);
    SelectSpan(hWnd, nStart, nEnd, buf);
    buf[sizeof(buf) - 1] = '\0';
    if (!IsWindows1252Letter((unsigned char)buf[0])) return 1;
    VSCheckText(hvs, buf);
    result = (LONG)VSGetResultCode(hvs);
    if (result == VS_RESULT_STOP) return 0;
    if (result != VS_RESULT_TEXT) return 1;
    newText = VSGetText(hvs);
    if (strcmp(buf, newText) == 0) return 1;
    ReplaceSpan(hWnd, newText);
    nOldLen = strlen(buf);
    nNewLen = strlen(newText);
    if (nOldLen != nNewLen) {
        *pnEnd = (DWORD)(nEnd - nOldLen + nNewLen);
        *pnChars = (DWORD)SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
    }
    return 1;
}

/* Walks the editor's text span by span and has each checked (CheckSpan), until the end of the
 * text or until the engine ends the check. */
static void ScanEditControl(HWND hWnd, SpellerHandle hvs) {
    DWORD nChars, nPos, nStart, nEnd;

    nChars = (DWORD)SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
    nPos = 0;
    nStart = 0;
    while (nChars != 0 && nPos < nChars - 1) {
        if (nStart != 0)
            nStart = FindNextWordStartInEditControl(hWnd, nPos, nChars, nPos);
        else
            nStart = FindFirstSpanStart(hWnd, nChars);
        nEnd = nStart + 1;
        while (nChars > nEnd && IsEditControlLetterAt(hWnd, nEnd)) nEnd++;
        if (!CheckSpan(hWnd, hvs, nStart, &nEnd, &nChars)) return;
        nPos = nEnd;
        nStart = nEnd;
    }
}

void SpellCheckEditControl(HWND hWnd, SpellerHandle hvs) {
    BeginQuietScan(hWnd);
    ScanEditControl(hWnd, hvs);
    EndQuietScan(hWnd);
}
