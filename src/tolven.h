/* tolven.h: the plug-in's own declarations: the globals that outlive a call (each with who
 * writes it), the constants, and the functions that one file of the plug-in gives another:
 * emsspell.cpp (the entry points), settings.cpp, scan.cpp, dialogs.cpp and dllshell.cpp. */
#ifndef TOLVEN_H
#define TOLVEN_H

#include <windows.h>

#include "ems-win.h"
#include "tolven_settings.h"
#include "vspell.h"

#define kPluginID 99
#define kNumSpecial 1
#define kSpecialSpeller 1
#define kPluginDescription "Velmora Spell Check, v1.0"
#define kMisspelledTitle "Tolven - Powered by VisualSpeller"
#define kEditClassName "RICHEDIT"
#define kSettingsNotSavedTitle "Settings Not Saved"

/* Sizes of the fixed buffers. */
#define kPathBufferSize 260     /* a path: 259 characters and the terminator */
#define kWordBufferSize 512     /* a word of the scan: 511 characters and the terminator */
#define kClassNameBufferSize 64 /* a window class name */
#define kNumberBufferSize 32    /* a number in text form */
#define kCharBufferSize 4       /* one character of the editor */
#define kMessageBufferSize 256  /* the system's text of an error code */
#define kMessageLineLength 32   /* a path's longest line in a message box, which never wraps it */

/* The longest gszPluginsDir (its closing backslash included) from which every default path
 * still reads back whole through a profile read of kPathReadSize: 246 + "AMERICAN.VTD" = 258. */
#define kMaxPluginsDirLength 246

typedef struct SpecialInfoStruct {
    const char* description; /* the item's text */
} SpecialInfoStruct;

#ifdef __cplusplus
extern "C" {
#endif

extern HINSTANCE ghInstance;                 /* written by DllEntryPoint */
extern char gszPluginsDir[kPathBufferSize];  /* written by SetPluginDirectories */
extern char gszConfigDir[kPathBufferSize];   /* written by SetPluginDirectories */
extern char gszIniFilePath[kPathBufferSize]; /* written by SetPluginDirectories */
extern HWND ghEditWnd;                       /* written by FindEditWindow and EnumChildProc */
extern const char* lpszIniFileName;          /* kSettingsFileName, constant */
extern int gbWriteBackFailureShown; /* set by WriteBackSpellCheckerSettings when it has told the
                                     * user of a failed write; cleared by SetPluginDirectories */
extern const SpecialInfoStruct gSpecialInfo[kNumSpecial]; /* constant */

BOOL WINAPI DllEntryPoint(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

/* settings.cpp */
void SetPluginDirectories(const char* lpszConfigDir);
void WriteBackSpellCheckerSettings(SpellerHandle hvs);
int ConfigSpellChecker(SpellerHandle hvs, int failOnError);
void ReadDictPath(const char* lpszKey, char* szPath);
void ComposeStandardDictPath(char* szPath);
void ComposeCustomDictPath(char* szPath);
void ReportSettingsNotSaved(HWND hOwner, DWORD dwError);

/* scan.cpp */
int IsNextCharInEditControlAlpha(HWND hWnd, DWORD nPos);
void SpellCheckEditControl(HWND hWnd, SpellerHandle hvs);

/* emsspell.cpp: the spell-check command */
void FindEditWindow(void);
BOOL CALLBACK EnumChildProc(HWND hwnd, LPARAM lParam);

/* dialogs.cpp */
INT_PTR CALLBACK SettingsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

#ifdef __cplusplus
}
#endif

#endif /* TOLVEN_H */
