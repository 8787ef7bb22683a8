/* vspell.h: the operations of the VSPELL32 spelling engine.
 * Every operation has C linkage and the stdcall convention on Win32; VSPELL32.dll exports each
 * under its plain name, so any DLL that exports these names can stand in for the engine.
 * A SpellerHandle is made by VSInit and passed first to every other operation. */
#ifndef VSPELL_H
#define VSPELL_H

#if defined(_WIN32)
#define VSAPI __stdcall
#else
#define VSAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque, pointer-sized handle of one speller instance. */
typedef struct VSSpeller *SpellerHandle;

/* Result codes of VSGetResultCode. */
#define VS_RESULT_TEXT 0     /* the check is done; VSGetText holds the word to put in place */
#define VS_RESULT_IGNORED 1  /* the word stays as it is (ignored or left by the user) */
#define VS_RESULT_NO_WORD -1 /* no check has run, or the handle is not an instance */
#define VS_RESULT_STOP -3    /* the user cancelled: the caller stops checking */

/* Makes a new speller instance; returns null when none can be made. */
SpellerHandle VSAPI VSInit(void);
/* Opens the standard dictionary file at `path` (flag: 1, reserved). Nonzero: opened. */
short VSAPI VSOpenStandard(SpellerHandle hvs, const char *path, short flag);
/* Opens the custom (user's) dictionary at `path`; the file is where Add puts new words. */
short VSAPI VSOpenCustom(SpellerHandle hvs, const char *path, short flag);
unsigned short VSAPI VSGetSpellOptions(SpellerHandle hvs);
void VSAPI VSEnableSpellOptions(SpellerHandle hvs, unsigned short options);
unsigned short VSAPI VSGetSuggestionsLimit(SpellerHandle hvs);
void VSAPI VSSetSuggestionsLimit(SpellerHandle hvs, unsigned short limit);
unsigned short VSAPI VSGetCacheSize(SpellerHandle hvs);
/* Sets the number of entries of the instance's word cache. */
void VSAPI VSSetCacheSize(SpellerHandle hvs, unsigned short size);
/* Resets the instance's counts (words checked, misspelled, changed). */
void VSAPI VSClearCounts(SpellerHandle hvs);
/* Sets the caption of the misspelled-word dialog. */
void VSAPI VSSetWordMisspelledTitle(SpellerHandle hvs, const char *title);
/* Checks one word; a misspelled word goes to the user in the engine's dialog before the
 * call returns. The outcome is read with VSGetResultCode and VSGetText. */
short VSAPI VSCheckText(SpellerHandle hvs, const char *word);
short VSAPI VSGetResultCode(SpellerHandle hvs);
/* The engine's text for the last word checked; never null; owned by the engine and valid
 * until the next call on the instance. */
const char *VSAPI VSGetText(SpellerHandle hvs);
/* Shows the engine's modal options dialog. */
short VSAPI VSPopupOptions(SpellerHandle hvs);
/* Ends the instance; the handle is not used again. */
void VSAPI VSShutdown(SpellerHandle hvs);

#ifdef __cplusplus
}
#endif

#endif /* VSPELL_H */
