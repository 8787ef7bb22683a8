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
                    if (!ConfirmMissingStandardDict(hDlg, szStandardDictPath)) return TRUE;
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
