/* emsspell.cpp: all of the plug-in's logic: the entry points for the host, the directories
 * and the settings file, the preparing of a speller instance, the word-by-word scan of the
 * message editor, the spell-check command, and the Settings and About dialogs. */
#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "dictionary_failure.h"
#include "resource.h"
#include "tolven.h"
#include "wordbreak.h"

char gszPluginsDir[kPathBufferSize];
char gszConfigDir[kPathBufferSize];
char gszIniFilePath[kPathBufferSize];
HWND ghEditWnd;
const char* lpszIniFileName = "TOLVEN32.INI";
int gbWriteBackFailureShown;
const SpecialInfoStruct gSpecialInfo[kNumSpecial] = {{"Spell Check"}};

/* ------------------------------------------------------------------------------------------ */
/* Helpers                                                                                     */

/* A letter is a letter of Windows-1252, the mail client's code page: A-Z, a-z and the accented
 * letters above 0x80 (codepage_letters.h), whatever the locale; a word holds them all, so the
 * engine judges "Bj\xF6rn" whole, never its beginning "Bj". */
static int IsLetterByte(unsigned char c) {
    return IsWindows1252Letter(c);
}

/* Copies szSource into a buffer of nSize bytes, cutting it so that it fits with its
 * terminator. */
static void CopyBounded(char* szDest, size_t nSize, const char* szSource) {
    if (nSize == 0) return;
    size_t nLen = strlen(szSource);
    if (nLen > nSize - 1) nLen = nSize - 1;
    memmove(szDest, szSource, nLen);
    szDest[nLen] = '\0';
}

/* Appends a backslash to the text in szDir (a buffer of nSize bytes) unless it ends in one;
 * an empty text becomes a single backslash. */
static void EnsureTrailingBackslash(char* szDir, size_t nSize) {
    size_t nLen = strlen(szDir);
    if (nLen > 0 && szDir[nLen - 1] == '\\') return;
    if (nLen + 1 < nSize) {
        szDir[nLen] = '\\';
        szDir[nLen + 1] = '\0';
    }
}

/* A new heap copy of szText, of exactly its length and terminator; null when the heap cannot
 * supply it. */
static char* DuplicateText(const char* szText) {
    size_t nSize = strlen(szText) + 1;
    char* pCopy = (char*)malloc(nSize);
    if (pCopy) memcpy(pCopy, szText, nSize);
    return pCopy;
}

/* ------------------------------------------------------------------------------------------ */
/* Directories and the settings file                                                           */

/* Copies the first nLen characters of szSource (at most kMaxPluginsDirLength; one fewer when
 * the last one kept is no backslash, to leave room for the closing one) into szDir, a buffer
 * of kPathBufferSize bytes, and turns the letters a to z into capitals. */
static void CopyDirectoryCut(char* szDir, const char* szSource, size_t nLen) {
    if (nLen > kMaxPluginsDirLength) nLen = kMaxPluginsDirLength;
    if (nLen == kMaxPluginsDirLength && szSource[nLen - 1] != '\\') nLen--;
    memmove(szDir, szSource, nLen);
    szDir[nLen] = '\0';
    for (char* p = szDir; *p; p++)
        if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 'a' + 'A');
}

/* Where the first "PLUGINS" of szText begins, its letters compared without regard to case; the
 * length of szText when there is none. */
static size_t FindPluginsFolder(const char* szText) {
    static const char kPlugins[] = "PLUGINS";
    size_t nLen = strlen(szText);
    for (size_t i = 0; i + sizeof(kPlugins) - 1 <= nLen; i++) {
        size_t k = 0;
        while (k < sizeof(kPlugins) - 1) {
            char c = szText[i + k];
            if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
            if (c != kPlugins[k]) break;
            k++;
        }
        if (k == sizeof(kPlugins) - 1) return i;
    }
    return nLen;
}

/* Derives gszPluginsDir, gszConfigDir and gszIniFilePath from the host's directory text, and
 * starts a new session for the report of a failed write-back. A host directory too long for
 * every derived path to survive a profile read whole keeps its longest prefix that does:
 * gszPluginsDir and gszConfigDir get at most kMaxPluginsDirLength characters each, the closing
 * backslash included, so the default dictionary paths are at most 258 characters. The
 * configuration folder is the part before the first "PLUGINS" of the whole host text, found
 * before the cut, so that a long host directory still names the folder that holds PLUGINS. */
void SetPluginDirectories(const char* lpszConfigDir) {
    size_t nLen;

    if (!lpszConfigDir) lpszConfigDir = "";
    CopyDirectoryCut(gszPluginsDir, lpszConfigDir, strlen(lpszConfigDir));
    CopyDirectoryCut(gszConfigDir, lpszConfigDir, FindPluginsFolder(lpszConfigDir));
    EnsureTrailingBackslash(gszConfigDir, sizeof(gszConfigDir));
    EnsureTrailingBackslash(gszPluginsDir, sizeof(gszPluginsDir));

    CopyBounded(gszIniFilePath, sizeof(gszIniFilePath), gszConfigDir);
    nLen = strlen(gszIniFilePath);
    CopyBounded(gszIniFilePath + nLen, sizeof(gszIniFilePath) - nLen, lpszIniFileName);
    gbWriteBackFailureShown = 0;
}

/* Tells the user that the settings file could not be written, naming it and the system's
 * reason for the error dwError. */
static void ReportSettingsNotSaved(HWND hOwner, DWORD dwError) {
    char szReason[kMessageBufferSize];
    char szText[kPathBufferSize + kMessageBufferSize + 64]; /* the path, the reason, the words */
    size_t nLen;

    memset(szReason, 0, sizeof(szReason));
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, dwError, 0,
                       szReason, sizeof(szReason), NULL) == 0)
        snprintf(szReason, sizeof(szReason), "Error %lu.", (unsigned long)dwError);
    nLen = strlen(szReason);
    while (nLen > 0 && (szReason[nLen - 1] == '\r' || szReason[nLen - 1] == '\n'))
        szReason[--nLen] = '\0';
    snprintf(szText, sizeof(szText), "The settings could not be saved in\n%s\n\n%s", gszIniFilePath,
             szReason);
    MessageBoxA(hOwner, szText, kSettingsNotSavedTitle, MB_OK | MB_ICONSTOP);
}

/* Writes one engine setting as its decimal text. Returns ERROR_SUCCESS, or the error of the
 * failed write. */
static DWORD WriteSettingNumber(const char* lpszKey, unsigned short usValue) {
    char szValue[kNumberBufferSize];
    memset(szValue, 0, sizeof(szValue));
    snprintf(szValue, sizeof(szValue), "%d", (int)usValue);
    if (WritePrivateProfileStringA(kConfigSection, lpszKey, szValue, gszIniFilePath))
        return ERROR_SUCCESS;
    return GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_ACCESS_DENIED;
}

/* Writes the instance's option bits always, and its suggestions limit and cache size where
 * they are not 0, to the settings file. A write that fails is told to the user once per
 * session; the caller goes on either way. */
void WriteBackSpellCheckerSettings(SpellerHandle hvs) {
    unsigned short usValue;
    DWORD dwError, dwFirstError;

    usValue = VSGetSpellOptions(hvs);
    dwFirstError = WriteSettingNumber("Spell Options", usValue);
    usValue = VSGetSuggestionsLimit(hvs);
    if (usValue != 0) {
        dwError = WriteSettingNumber("Suggestions Limit", usValue);
        if (dwFirstError == ERROR_SUCCESS) dwFirstError = dwError;
    }
    usValue = VSGetCacheSize(hvs);
    if (usValue != 0) {
        dwError = WriteSettingNumber("Cache Size", usValue);
        if (dwFirstError == ERROR_SUCCESS) dwFirstError = dwError;
    }
    if (dwFirstError != ERROR_SUCCESS && !gbWriteBackFailureShown) {
        gbWriteBackFailureShown = 1;
        ReportSettingsNotSaved(GetActiveWindow(), dwFirstError);
    }
}

/* Reads one of the two dictionary paths: the stored value, or the composed default. */
static void ReadDictPath(const char* lpszKey, char* szPath) {
    GetPrivateProfileStringA(kConfigSection, lpszKey, szPath, szPath, kPathReadSize,
                             gszIniFilePath);
}

/* Formats a path from lpszFormat and a directory into a path buffer, cut to fit. The
 * directories are limited so that the default paths always fit whole. */
static void FormatPath(char* szPath, const char* lpszFormat, const char* lpszDir) {
    int nWritten = snprintf(szPath, kPathBufferSize, lpszFormat, lpszDir);
    if (nWritten < 0) szPath[0] = '\0';
}

static void ComposeStandardDictPath(char* szPath) {
    FormatPath(szPath, "%s" kStandardDictName, gszPluginsDir);
}

static void ComposeCustomDictPath(char* szPath) {
    FormatPath(szPath, kCustomDictFormat, gszConfigDir);
}

/* ------------------------------------------------------------------------------------------ */
/* Preparing a speller instance                                                                */

/* Opens the standard dictionary (stored or default path, then the bare name), creates and
 * opens the custom dictionary, and applies the stored option bits, suggestions limit and cache
 * size. Returns 0 only when no standard dictionary opened and failOnError is nonzero, after
 * telling the user; 1 otherwise. */
int ConfigSpellChecker(SpellerHandle hvs, int failOnError) {
    char szStandardDictPath[kPathBufferSize];
    char szCustomDictPath[kPathBufferSize];
    unsigned short usOptions, usSuggestLimit, usCacheSize;
    FILE* pFile;

    memset(szStandardDictPath, 0, sizeof(szStandardDictPath));
    memset(szCustomDictPath, 0, sizeof(szCustomDictPath));

    ComposeStandardDictPath(szStandardDictPath);
    ReadDictPath("StandardDictPath", szStandardDictPath);
    if (VSOpenStandard(hvs, szStandardDictPath, 1) == 0) {
        /* What the first attempt found, before the fallback's attempt sets its own error: a
         * file that is there but damaged, a pipe, no memory to read it is told as such. */
        DWORD dwFirstError = GetLastError();
        if (VSOpenStandard(hvs, kStandardDictName, 1) == 0 && failOnError) {
            MessageBoxA(GetActiveWindow(), szStandardDictPath,
                        DictionaryFailureCaption(dwFirstError), MB_OK | MB_ICONSTOP);
            return 0;
        }
    }

    ComposeCustomDictPath(szCustomDictPath);
    ReadDictPath("CustomDictPath", szCustomDictPath);
    pFile = fopen(szCustomDictPath, "a");
    if (pFile) fclose(pFile);
    VSOpenCustom(hvs, szCustomDictPath, 1);

    usOptions = (unsigned short)GetPrivateProfileIntA(kConfigSection, "Spell Options",
                                                      VSGetSpellOptions(hvs), gszIniFilePath);
    VSEnableSpellOptions(hvs, usOptions);

    usSuggestLimit = (unsigned short)GetPrivateProfileIntA(
        kConfigSection, "Suggestions Limit", VSGetSuggestionsLimit(hvs), gszIniFilePath);
    if (usSuggestLimit != 0) VSSetSuggestionsLimit(hvs, usSuggestLimit);

    usCacheSize = (unsigned short)GetPrivateProfileIntA(kConfigSection, "Cache Size",
                                                        VSGetCacheSize(hvs), gszIniFilePath);
    if (usCacheSize != 0) VSSetCacheSize(hvs, usCacheSize);

    VSClearCounts(hvs);
    return 1;
}

/* ------------------------------------------------------------------------------------------ */
/* The quiet scan: the editor drawn and the word selected only for the words put to the user   */

/* A real rich-edit control takes tens of microseconds for every request, and each selection
 * on a new line makes it scroll and paint itself. While the scan runs on Win32 the editor's
 * drawing is held back, the text is read in blocks of kScanReadSize bytes, and a span is read
 * from the block and made the editor's selection only when it has to be: when the engine makes
 * a dialog (a CBT hook sees it being made, selects the word, scrolls it into view and paints
 * the editor before the dialog places itself beside the word), before a replacement, and when
 * the scan ends. Once the dialog is gone the drawing is held back again; when the scan ends the
 * editor is drawn whole, with the selection where the scan left it in view. The words handed to
 * the engine, the replacements and the undo steps are those of a scan that selects every span.
 * The native editor model answers at once and draws nothing: there every span is selected as it
 * is examined, and every character read by a query of its own. */
#define kScanReadSize 4096

static HWND ghQuietEditWnd; /* the editor of the running quiet scan; 0 when none runs */
static HWND ghWordDialog;   /* the dialog for which the editor is drawn; 0 while held back */
static DWORD gnPendingStart, gnPendingEnd; /* the span to select when it has to be */
static int gbSelectionPending;             /* 1 while that span is not yet the selection */
/* The text from gnBlockStart on; twice the block and a terminator, so that a control that gives
 * each position as two bytes (a line end as CR LF, say) still writes inside it. */
static char gszScanBlock[2 * kScanReadSize + 4];
static DWORD gnBlockStart, gnBlockLength; /* where the block lies; 0 bytes: none read */
static int gbBlocksRefused; /* the control's range read gave another count than was asked */

/* Makes the pending span the editor's selection. */
static void TakePendingSelection(HWND hWnd) {
    if (!gbSelectionPending) return;
    gbSelectionPending = 0;
    SendMessageA(hWnd, EM_SETSEL, (WPARAM)gnPendingStart, (LPARAM)gnPendingEnd);
}

/* The byte at nPos from the block, reading the block that begins at nPos when it lies outside;
 * -2 at or past the end of the text, -1 when the control's range read cannot serve (the caller
 * then asks for the one character). */
static int GetBlockChar(HWND hWnd, DWORD nPos) {
    TEXTRANGE tr;
    LRESULT nGot;
    DWORD nChars, nWanted;

    if (gbBlocksRefused) return -1;
    if (nPos >= gnBlockStart && nPos - gnBlockStart < gnBlockLength)
        return (unsigned char)gszScanBlock[nPos - gnBlockStart];
    gnBlockLength = 0;
    nChars = (DWORD)SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
    if (nPos >= nChars) return -2;
    nWanted = nChars - nPos < kScanReadSize ? nChars - nPos : kScanReadSize;
    memset(gszScanBlock, 0, sizeof(gszScanBlock));
    tr.chrg.cpMin = (LONG)nPos;
    tr.chrg.cpMax = (LONG)(nPos + nWanted);
    tr.lpstrText = gszScanBlock;
    nGot = SendMessageA(hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&tr);
    /* One byte a position or nothing: a control that gives a line end as two bytes, say, leaves
     * the character queries to ask one at a time. */
    if (nGot != (LRESULT)nWanted || strlen(gszScanBlock) != nWanted) {
        gbBlocksRefused = 1;
        return -1;
    }
    gnBlockStart = nPos;
    gnBlockLength = nWanted;
    return (unsigned char)gszScanBlock[0];
}

#if defined(_WIN32)
static HHOOK ghDialogHook; /* the CBT hook that sees the engine's dialogs being made */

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
    if (nCode == HCBT_CREATEWND && ghWordDialog == 0 && ghQuietEditWnd != 0 &&
        IsDialogWindow(hWnd)) {
        ghWordDialog = hWnd;
        ShowEditorSelection(ghQuietEditWnd);
    } else if (nCode == HCBT_DESTROYWND && hWnd == ghWordDialog) {
        ghWordDialog = 0;
        SendMessageA(ghQuietEditWnd, WM_SETREDRAW, FALSE, 0);
    }
    return CallNextHookEx(ghDialogHook, nCode, wParam, lParam);
}
#endif

/* Starts the quiet scan of hWnd (Win32); natively nothing changes. */
static void BeginQuietScan(HWND hWnd) {
    gbSelectionPending = 0;
    gnBlockStart = 0;
    gnBlockLength = 0;
    gbBlocksRefused = 0;
    ghWordDialog = 0;
#if defined(_WIN32)
    ghDialogHook = SetWindowsHookExA(WH_CBT, DialogHookProc, NULL, GetCurrentThreadId());
    if (!ghDialogHook) return; /* without it no word could be shown: every span is selected */
    ghQuietEditWnd = hWnd;
    SendMessageA(hWnd, WM_SETREDRAW, FALSE, 0);
#else
    (void)hWnd;
#endif
}

/* Ends the quiet scan: the span left pending becomes the selection, and the editor is drawn. */
static void EndQuietScan(HWND hWnd) {
    if (!ghQuietEditWnd) return;
    TakePendingSelection(hWnd);
    ghQuietEditWnd = 0;
    ghWordDialog = 0;
#if defined(_WIN32)
    UnhookWindowsHookEx(ghDialogHook);
    ghDialogHook = 0;
    SendMessageA(hWnd, WM_SETREDRAW, TRUE, 0);
    SendMessageA(hWnd, EM_SCROLLCARET, 0, 0);
    RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
#endif
}

/* Makes the span from nStart to nEnd the selection (in a quiet scan: when it has to be) and
 * copies its text into buf, a word buffer of kWordBufferSize bytes; the span is shorter. */
static void SelectSpan(HWND hWnd, DWORD nStart, DWORD nEnd, char* buf) {
    DWORD nPos;
    int c;

    gnPendingStart = nStart;
    gnPendingEnd = nEnd;
    gbSelectionPending = 1;
    if (ghQuietEditWnd == hWnd) {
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
    gnBlockLength = 0;
}

/* ------------------------------------------------------------------------------------------ */
/* The word scan                                                                               */

/* The byte at nPos of the editor through a one-character query; -1 when the query copies no
 * character (a position at or past the end of the text) or more than one. */
static inline int GetEditControlChar(HWND hWnd, DWORD nPos) {
    TEXTRANGE tr;
    char buf[kCharBufferSize];
    int c;

    if (ghQuietEditWnd == hWnd) {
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

/* 1 when the character at nPos of the editor is a letter; 0 for anything else, also when the
 * query copies no character or more than one. */
int IsNextCharInEditControlAlpha(HWND hWnd, DWORD nPos) {
    int c = GetEditControlChar(hWnd, nPos);
    return c >= 0 && IsLetterByte((unsigned char)c) ? 1 : 0;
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

/* Walks the editor's text word by word: selects each span, has each word that begins with a
 * letter checked, puts the engine's differing text in the word's place as an undoable change,
 * and ends at the end of the text or when the engine returns VS_RESULT_STOP. A run of letters too
 * long for the word buffer is passed over: no dictionary word is that long. */
static void ScanEditControl(HWND hWnd, SpellerHandle hvs) {
    DWORD nChars, nPos, nStart, nEnd;
    char buf[kWordBufferSize];
    LONG result;
    const char* newText;
    size_t nOldLen, nNewLen;

    nChars = (DWORD)SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
    nPos = 0;
    nStart = 0;
    while (nChars != 0 && nPos < nChars - 1) {
        if (nStart != 0)
            nStart = FindNextWordStartInEditControl(hWnd, nPos, nChars, nPos);
        else
            nStart = FindFirstSpanStart(hWnd, nChars);
        nEnd = nStart + 1;
        memset(buf, 0, sizeof(buf));
        while (nChars > nEnd && IsNextCharInEditControlAlpha(hWnd, nEnd)) nEnd++;

        if (nEnd - nStart <= sizeof(buf) - 1) {
            SelectSpan(hWnd, nStart, nEnd, buf);
            buf[sizeof(buf) - 1] = '\0';
            if (IsLetterByte((unsigned char)buf[0])) {
                VSCheckText(hvs, buf);
                result = (LONG)VSGetResultCode(hvs);
                if (result == VS_RESULT_STOP) return;
                if (result == VS_RESULT_TEXT) {
                    newText = VSGetText(hvs);
                    if (strcmp(buf, newText) != 0) {
                        ReplaceSpan(hWnd, newText);
                        nOldLen = strlen(buf);
                        nNewLen = strlen(newText);
                        if (nOldLen != nNewLen) {
                            nEnd = (DWORD)(nEnd - nOldLen + nNewLen);
                            nChars = (DWORD)SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
                        }
                    }
                }
            }
        }
        nPos = nEnd;
        nStart = nEnd;
    }
}

void SpellCheckEditControl(HWND hWnd, SpellerHandle hvs) {
    BeginQuietScan(hWnd);
    ScanEditControl(hWnd, hvs);
    EndQuietScan(hWnd);
}

/* ------------------------------------------------------------------------------------------ */
/* The spell-check command                                                                     */

BOOL CALLBACK EnumChildProc(HWND hwnd, LPARAM lParam) {
    char name[kClassNameBufferSize];

    (void)lParam;
    memset(name, 0, sizeof(name));
    GetClassNameA(hwnd, name, kClassNameBufferSize - 1);
    if (strcmp(name, kEditClassName) == 0) {
        ghEditWnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

void FindEditWindow(void) {
    ghEditWnd = 0;
    EnumChildWindows(GetActiveWindow(), EnumChildProc, 0);
}

LONG WINAPI ems_special_hook(void* globals, emsMenuP specialMenu) {
    SpellerHandle hvs;

    (void)globals;
    if (!specialMenu) return EMSR_NOT_RUN;
    if (specialMenu->id != kSpecialSpeller) return EMSR_OK;
    FindEditWindow();
    if (!ghEditWnd) return EMSR_NOT_RUN;
    hvs = VSInit();
    if (!ConfigSpellChecker(hvs, 1)) {
        VSShutdown(hvs);
        return EMSR_NOT_RUN;
    }
    VSSetWordMisspelledTitle(hvs, kMisspelledTitle);
    SpellCheckEditControl(ghEditWnd, hvs);
    WriteBackSpellCheckerSettings(hvs);
    VSShutdown(hvs);
    return EMSR_OK;
}

/* ------------------------------------------------------------------------------------------ */
/* The entry points that introduce the plug-in to the host                                     */

LONG WINAPI ems_plugin_version(short* api_version) {
    *api_version = kInterfaceVersion;
    return EMSR_OK;
}

LONG WINAPI ems_plugin_init(void** globals, short eudAPIVersion, emsMailConfigP mailConfig,
                            emsPluginInfoP pluginInfo) {
    HICON* phIcon;

    (void)globals;
    (void)eudAPIVersion;
    pluginInfo->numTrans = 0;
    pluginInfo->numSpecials = kNumSpecial;
    pluginInfo->desc = DuplicateText(kPluginDescription);
    phIcon = (HICON*)malloc(sizeof(HICON));
    if (phIcon) *phIcon = LoadIconA(ghInstance, MAKEINTRESOURCEA(kPluginIconID));
    pluginInfo->icon = phIcon;
    pluginInfo->id = kPluginID;
    SetPluginDirectories(mailConfig->configDir);
    return EMSR_OK;
}

LONG WINAPI ems_special_info(void* globals, emsMenuP specialMenu) {
    (void)globals;
    if (specialMenu->id < 1 || specialMenu->id > kNumSpecial) return EMSR_UNKNOWN_ITEM;
    specialMenu->desc = DuplicateText(gSpecialInfo[specialMenu->id - 1].description);
    return EMSR_OK;
}

LONG WINAPI ems_plugin_finish(void* globals) {
    (void)globals;
    return EMSR_OK;
}

LONG WINAPI ems_free(void* mem) {
    if (mem) free(mem);
    return EMSR_OK;
}

/* ------------------------------------------------------------------------------------------ */
/* The Settings and About dialogs                                                              */

LONG WINAPI ems_plugin_config(void* globals, emsMailConfigP mailConfig) {
    (void)globals;
    (void)mailConfig;
    DialogBoxParamA(ghInstance, MAKEINTRESOURCEA(kSettingsDialogID), GetActiveWindow(),
                    SettingsDlgProc, 0);
    return EMSR_OK;
}

/* Shows the engine's options dialog on an instance of its own, prepared from the settings
 * file, and writes the engine's settings back however the dialog was closed. */
static void RunEngineOptions(void) {
    SpellerHandle hvs = VSInit();
    ConfigSpellChecker(hvs, 0);
    VSPopupOptions(hvs);
    WriteBackSpellCheckerSettings(hvs);
    VSShutdown(hvs);
}

/* Lets the user choose a dictionary file for the field nEditID with the file-open dialog; the
 * chosen path goes into the field, for OK to store like typed text. Cancel changes nothing. */
static void BrowseForDictionary(HWND hDlg, int nEditID, const char* lpszFilter) {
    char szPath[kPathBufferSize];
    OPENFILENAMEA ofn;

    memset(szPath, 0, sizeof(szPath));
    GetDlgItemTextA(hDlg, nEditID, szPath, kPathReadSize);
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hDlg;
    ofn.lpstrFilter = lpszFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szPath;
    ofn.nMaxFile = kPathReadSize;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (GetOpenFileNameA(&ofn)) SetDlgItemTextA(hDlg, nEditID, szPath);
}

/* Copies lpszPath into szOut, a buffer of nSize bytes, broken into lines of at most
 * kMessageLineLength characters, each ended after its last backslash where it has one: a message
 * box is as wide as its longest line, and a path without spaces is never wrapped for it. */
static void BreakPathIntoLines(char* szOut, size_t nSize, const char* lpszPath) {
    size_t nLen = strlen(lpszPath), nPos = 0, nOut = 0, nCut, i;

    if (nSize == 0) return;
    while (nPos < nLen) {
        nCut = nLen;
        if (nLen - nPos > kMessageLineLength) {
            nCut = nPos + kMessageLineLength;
            for (i = nCut; i > nPos + 1; i--)
                if (lpszPath[i - 1] == '\\') {
                    nCut = i;
                    break;
                }
        }
        while (nPos < nCut && nOut + 1 < nSize) szOut[nOut++] = lpszPath[nPos++];
        if (nPos < nLen && nOut + 1 < nSize) szOut[nOut++] = '\n';
        if (nOut + 1 >= nSize) break;
    }
    szOut[nOut] = '\0';
}

/* Asks before a main dictionary path that names no existing file is stored. FALSE when the user
 * answers No: the field is then selected for the user to put right. TRUE otherwise (the path is
 * empty, names a file, or the question was answered Yes or could not be shown): store it. */
static BOOL ConfirmMissingStandardDict(HWND hDlg, const char* lpszPath) {
    char szLines[2 * kPathBufferSize];     /* the path with its line breaks */
    char szText[2 * kPathBufferSize + 64]; /* the path and the question */
    DWORD dwAttributes;
    HWND hField;

    if (lpszPath[0] == '\0') return TRUE;
    dwAttributes = GetFileAttributesA(lpszPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return TRUE;
    BreakPathIntoLines(szLines, sizeof(szLines), lpszPath);
    snprintf(szText, sizeof(szText), "The main dictionary\n%s\ndoes not exist.\n\nStore it anyway?",
             szLines);
    /* No is the default: Enter must not store a path that names nothing. */
    if (MessageBoxA(hDlg, szText, "Spell Check Settings",
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDNO)
        return TRUE;
    hField = GetDlgItem(hDlg, kStandardDictEditID);
    SetFocus(hField);
    SendMessageA(hField, EM_SETSEL, 0, -1);
    return FALSE;
}

INT_PTR CALLBACK SettingsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char szStandardDictPath[kPathBufferSize];
    char szCustomDictPath[kPathBufferSize];

    (void)lParam;
    memset(szStandardDictPath, 0, sizeof(szStandardDictPath));
    memset(szCustomDictPath, 0, sizeof(szCustomDictPath));

    switch (message) {
        case WM_INITDIALOG:
            ComposeStandardDictPath(szStandardDictPath);
            ReadDictPath("StandardDictPath", szStandardDictPath);
            SetDlgItemTextA(hDlg, kStandardDictEditID, szStandardDictPath);
            ComposeCustomDictPath(szCustomDictPath);
            ReadDictPath("CustomDictPath", szCustomDictPath);
            SetDlgItemTextA(hDlg, kCustomDictEditID, szCustomDictPath);
            return TRUE;

        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    GetDlgItemTextA(hDlg, kStandardDictEditID, szStandardDictPath, kPathReadSize);
                    GetDlgItemTextA(hDlg, kCustomDictEditID, szCustomDictPath, kPathReadSize);
                    if (!ConfirmMissingStandardDict(hDlg, szStandardDictPath)) return TRUE;
                    if (!WritePrivateProfileStringA(kConfigSection, "StandardDictPath",
                                                    szStandardDictPath, gszIniFilePath) ||
                        !WritePrivateProfileStringA(kConfigSection, "CustomDictPath",
                                                    szCustomDictPath, gszIniFilePath)) {
                        /* The dialog stays open: the user may put it right and press OK again. */
                        ReportSettingsNotSaved(hDlg, GetLastError());
                        return TRUE;
                    }
                    EndDialog(hDlg, 1);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(hDlg, 0);
                    return TRUE;
                case kAboutButtonID:
                    DialogBoxParamA(ghInstance, MAKEINTRESOURCEA(kAboutDialogID), hDlg,
                                    AboutDlgProc, 0);
                    return TRUE;
                case kOptionsButtonID:
                    RunEngineOptions();
                    return TRUE;
                case kBrowseStandardButtonID:
                    BrowseForDictionary(hDlg, kStandardDictEditID,
                                        "Dictionaries (*.vtd)\0*.vtd\0All files (*.*)\0*.*\0");
                    return TRUE;
                case kBrowseCustomButtonID:
                    BrowseForDictionary(
                        hDlg, kCustomDictEditID,
                        "Custom dictionaries (*.vtc)\0*.vtc\0All files (*.*)\0*.*\0");
                    return TRUE;
                default:
                    return TRUE;
            }

        default:
            return FALSE;
    }
}

INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK)
                EndDialog(hDlg, 1);
            else if (LOWORD(wParam) == IDCANCEL)
                EndDialog(hDlg, 0);
            return TRUE;
        default:
            return FALSE;
    }
}
