/* emsspell.cpp: the plug-in's entry points for the host: the ones that introduce it (its
 * interface version, its description, icon and Special-menu item), the spell-check command
 * behind the Special-menu item, the Settings dialog's command, and the giving back of the
 * blocks handed to the host. A null record is no request: nothing is read from it, written to
 * it or allocated for it, and the result says what was not done where the host has a code for
 * it. */
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include "resource.h"
#include "tolven.h"

HWND ghEditWnd;
const SpecialInfoStruct gSpecialInfo[kNumSpecial] = {{"Spell Check"}};

/* ------------------------------------------------------------------------------------------ */
/* Helpers                                                                                     */

/* A new heap copy of szText, of exactly its length and terminator; null when the heap cannot
 * supply it. */
static char* DuplicateText(const char* szText) {
    size_t nSize = strlen(szText) + 1;
    char* pCopy = (char*)malloc(nSize);
    if (pCopy) memcpy(pCopy, szText, nSize);
    return pCopy;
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
    if (api_version) *api_version = kInterfaceVersion;
    return EMSR_OK;
}

LONG WINAPI ems_plugin_init(void** globals, short eudAPIVersion, emsMailConfigP mailConfig,
                            emsPluginInfoP pluginInfo) {
    HICON* phIcon;

    (void)globals;
    (void)eudAPIVersion;
    if (pluginInfo) {
        pluginInfo->numTrans = 0;
        pluginInfo->numSpecials = kNumSpecial;
        pluginInfo->desc = DuplicateText(kPluginDescription);
        phIcon = (HICON*)malloc(sizeof(HICON));
        if (phIcon) *phIcon = LoadIconA(ghInstance, MAKEINTRESOURCEA(kPluginIconID));
        pluginInfo->icon = phIcon;
        pluginInfo->id = kPluginID;
    }
    /* Without the host's record the directories are those of an empty directory text. */
    SetPluginDirectories(mailConfig ? mailConfig->configDir : NULL);
    return EMSR_OK;
}

LONG WINAPI ems_special_info(void* globals, emsMenuP specialMenu) {
    (void)globals;
    if (!specialMenu) return EMSR_UNKNOWN_ITEM;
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
/* The Settings dialog's command                                                              */

LONG WINAPI ems_plugin_config(void* globals, emsMailConfigP mailConfig) {
    (void)globals;
    (void)mailConfig;
    DialogBoxParamA(ghInstance, MAKEINTRESOURCEA(kSettingsDialogID), GetActiveWindow(),
                    SettingsDlgProc, 0);
    return EMSR_OK;
}
