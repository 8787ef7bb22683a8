/* settings.cpp: the plug-in's directories and its settings file: the paths derived from the
 * host's directory, the dictionary paths read from the file, the writing back of the engine's
 * settings, and the preparing of a speller instance from them. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "dictionary_failure.h"
#include "tolven.h"

char gszPluginsDir[kPathBufferSize];
char gszConfigDir[kPathBufferSize];
char gszIniFilePath[kPathBufferSize];
const char* lpszIniFileName = kSettingsFileName;
int gbWriteBackFailureShown;

/* ------------------------------------------------------------------------------------------ */
/* Helpers                                                                                     */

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
void ReportSettingsNotSaved(HWND hOwner, DWORD dwError) {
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
    dwFirstError = WriteSettingNumber(kSpellOptionsKey, usValue);
    usValue = VSGetSuggestionsLimit(hvs);
    if (usValue != 0) {
        dwError = WriteSettingNumber(kSuggestionsLimitKey, usValue);
        if (dwFirstError == ERROR_SUCCESS) dwFirstError = dwError;
    }
    usValue = VSGetCacheSize(hvs);
    if (usValue != 0) {
        dwError = WriteSettingNumber(kCacheSizeKey, usValue);
        if (dwFirstError == ERROR_SUCCESS) dwFirstError = dwError;
    }
    if (dwFirstError != ERROR_SUCCESS && !gbWriteBackFailureShown) {
        gbWriteBackFailureShown = 1;
        ReportSettingsNotSaved(GetActiveWindow(), dwFirstError);
    }
}

/* Reads one of the two dictionary paths: the stored value, or the composed default. */
void ReadDictPath(const char* lpszKey, char* szPath) {
    GetPrivateProfileStringA(kConfigSection, lpszKey, szPath, szPath, kPathReadSize,
                             gszIniFilePath);
}

/* Formats a path from lpszFormat and a directory into a path buffer, cut to fit. The
 * directories are limited so that the default paths always fit whole. */
static void FormatPath(char* szPath, const char* lpszFormat, const char* lpszDir) {
    int nWritten = snprintf(szPath, kPathBufferSize, lpszFormat, lpszDir);
    if (nWritten < 0) szPath[0] = '\0';
}

/* The default path of the standard dictionary: kStandardDictName in gszPluginsDir. */
void ComposeStandardDictPath(char* szPath) {
    FormatPath(szPath, "%s" kStandardDictName, gszPluginsDir);
}

/* The default path of the custom dictionary: kCustomDictName in gszConfigDir. */
void ComposeCustomDictPath(char* szPath) {
    FormatPath(szPath, "%s" kCustomDictName, gszConfigDir);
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
    ReadDictPath(kStandardDictKey, szStandardDictPath);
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
    ReadDictPath(kCustomDictKey, szCustomDictPath);
    pFile = fopen(szCustomDictPath, "a");
    if (pFile) fclose(pFile);
    VSOpenCustom(hvs, szCustomDictPath, 1);

    usOptions = (unsigned short)GetPrivateProfileIntA(kConfigSection, kSpellOptionsKey,
                                                      VSGetSpellOptions(hvs), gszIniFilePath);
    VSEnableSpellOptions(hvs, usOptions);

    usSuggestLimit = (unsigned short)GetPrivateProfileIntA(
        kConfigSection, kSuggestionsLimitKey, VSGetSuggestionsLimit(hvs), gszIniFilePath);
    if (usSuggestLimit != 0) VSSetSuggestionsLimit(hvs, usSuggestLimit);

    usCacheSize = (unsigned short)GetPrivateProfileIntA(kConfigSection, kCacheSizeKey,
                                                        VSGetCacheSize(hvs), gszIniFilePath);
    if (usCacheSize != 0) VSSetCacheSize(hvs, usCacheSize);

    VSClearCounts(hvs);
    return 1;
}
