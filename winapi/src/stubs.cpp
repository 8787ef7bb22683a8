// stubs.cpp: services of the native subset that are declared but not yet implemented; each
// answers as a failing call on Windows would. Entries leave this file as they are implemented.
#include <windows.h>

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return -1; }
BOOL EndDialog(HWND, INT_PTR) { return FALSE; }
UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
    return static_cast<UINT>(GetWindowTextA(GetDlgItem(hDlg, nIDDlgItem), lpString, cchMax));
}
BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    return SetWindowTextA(GetDlgItem(hDlg, nIDDlgItem), lpString);
}
int MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }

#include <commdlg.h>
BOOL GetOpenFileNameA(LPOPENFILENAMEA) { return FALSE; }
