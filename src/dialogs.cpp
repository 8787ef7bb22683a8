/* dialogs.cpp: the Settings dialog (the two dictionary paths, their Browse... buttons, the
 * engine's options) and the About box. */
#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

#include <stdio.h>
#include <string.h>

#include "resource.h"
#include "tolven.h"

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
 * kMessageLineLength characters, each ended after its last backslash where it has one. A message
 * box wraps a line wider than itself wherever it must, inside a name or before a backslash; lines
 * this short it leaves whole. A name longer than a line is cut at the line's length, and a
 * backslash just after the cut ends that line, so that no line begins with one. */
static void BreakPathIntoLines(char* szOut, size_t nSize, const char* lpszPath) {
    size_t nLen = strlen(lpszPath), nPos = 0, nOut = 0, nCut, i;

    if (nSize == 0) return;
    while (nPos < nLen) {
        nCut = nLen;
        if (nLen - nPos > kMessageLineLength) {
            nCut = nPos + kMessageLineLength;
            for (i = nCut; i > nPos + 1; i--)
                if (lpszPath[i - 1] == '\\') break;
            if (i > nPos + 1)
                nCut = i;
            else if (lpszPath[nCut] == '\\')
                nCut++;
        }
        while (nPos < nCut && nOut + 1 < nSize) szOut[nOut++] = lpszPath[nPos++];
        if (nPos < nLen && nOut + 1 < nSize) szOut[nOut++] = '\n';
        if (nOut + 1 >= nSize) break;
    }
    szOut[nOut] = '\0';
}

/* TRUE when lpszPath names a file that exists, and IsExistingFolder when it names a folder. */
static BOOL IsExistingFile(const char* lpszPath) {
    DWORD dwAttributes = GetFileAttributesA(lpszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

static BOOL IsExistingFolder(const char* lpszPath) {
    DWORD dwAttributes = GetFileAttributesA(lpszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

/* TRUE when the custom dictionary at lpszPath can be made by the first Add: it names no folder,
 * and the folder it lies in exists (a bare name lies in the current one). */
static BOOL IsCustomDictStorable(const char* lpszPath) {
    char szFolder[kPathBufferSize];
    const char* lpszName = strrchr(lpszPath, '\\');
    size_t nFolder;

    if (IsExistingFolder(lpszPath)) return FALSE;
    if (lpszName == NULL) lpszName = strrchr(lpszPath, ':');
    if (lpszName == NULL) return TRUE;
    nFolder = (size_t)(lpszName - lpszPath) + 1; /* its backslash or colon kept: "C:\", "C:" */
    if (nFolder >= sizeof(szFolder)) return FALSE;
    memcpy(szFolder, lpszPath, nFolder);
    szFolder[nFolder] = '\0';
    return IsExistingFolder(szFolder);
}

/* Asks whether a dictionary path that lpszKind's dictionary cannot be at is to be stored anyway.
 * FALSE when the user answers No: the field nEditID is then selected for the user to put right.
 * TRUE when the question was answered Yes or could not be shown. */
static BOOL ConfirmMissingDict(HWND hDlg, int nEditID, const char* lpszKind, const char* lpszPath) {
    char szLines[2 * kPathBufferSize];     /* the path with its line breaks */
    char szText[2 * kPathBufferSize + 64]; /* the path and the question */
    HWND hField;

    BreakPathIntoLines(szLines, sizeof(szLines), lpszPath);
    snprintf(szText, sizeof(szText), "The %s dictionary\n%s\ndoes not exist.\n\nStore it anyway?",
             lpszKind, szLines);
    /* No is the default: Enter must not store a path that names nothing. */
    if (MessageBoxA(hDlg, szText, "Spell Check Settings",
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDNO)
        return TRUE;
    hField = GetDlgItem(hDlg, nEditID);
    SetFocus(hField);
    SendMessageA(hField, EM_SETSEL, 0, -1);
    return FALSE;
}

/* Asks before a path is stored that names no dictionary: a main dictionary that is no existing
 * file, a custom dictionary whose folder does not exist (its file the engine makes at the first
 * Add). An empty path is stored as it is. FALSE when a question was answered No. */
static BOOL ConfirmDictPaths(HWND hDlg, const char* lpszStandardPath, const char* lpszCustomPath) {
    if (lpszStandardPath[0] != '\0' && !IsExistingFile(lpszStandardPath) &&
        !ConfirmMissingDict(hDlg, kStandardDictEditID, "main", lpszStandardPath))
        return FALSE;
    if (lpszCustomPath[0] != '\0' && !IsCustomDictStorable(lpszCustomPath) &&
        !ConfirmMissingDict(hDlg, kCustomDictEditID, "custom", lpszCustomPath))
        return FALSE;
    return TRUE;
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
            ReadDictPath(kStandardDictKey, szStandardDictPath);
            SetDlgItemTextA(hDlg, kStandardDictEditID, szStandardDictPath);
            ComposeCustomDictPath(szCustomDictPath);
            ReadDictPath(kCustomDictKey, szCustomDictPath);
            SetDlgItemTextA(hDlg, kCustomDictEditID, szCustomDictPath);
            return TRUE;

        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    GetDlgItemTextA(hDlg, kStandardDictEditID, szStandardDictPath, kPathReadSize);
                    GetDlgItemTextA(hDlg, kCustomDictEditID, szCustomDictPath, kPathReadSize);
                    if (!ConfirmDictPaths(hDlg, szStandardDictPath, szCustomDictPath)) return TRUE;
                    if (!WritePrivateProfileStringA(kConfigSection, kStandardDictKey,
                                                    szStandardDictPath, gszIniFilePath) ||
                        !WritePrivateProfileStringA(kConfigSection, kCustomDictKey,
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
