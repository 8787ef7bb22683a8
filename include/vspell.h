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
typedef struct VSSpeller* SpellerHandle;

/* Option bits (VSGetSpellOptions, VSEnableSpellOptions). A new instance has
 * VS_OPTIONS_DEFAULT, chosen for e-mail: acronyms, product names and one-letter words pass,
 * every suggestion method is on. Bits not listed here are kept but mean nothing. */
#define VS_OPT_IGNORE_CAPS 0x0001   /* accept words in capitals ("NASA", "ASAP"), 2+ letters */
#define VS_OPT_IGNORE_MIXED 0x0002  /* accept mixed-case words ("iPhone", "McAfee", "eBay") */
#define VS_OPT_IGNORE_SINGLE 0x0004 /* accept one-letter words */
/* suggest for typing errors: keyboard neighbours, swapped, doubled and dropped letters */
#define VS_OPT_SUGGEST_TYPING 0x0008
#define VS_OPT_SUGGEST_SOUND 0x0010 /* suggest sound-alike spellings ("definately") */
#define VS_OPT_SUGGEST_SPLIT 0x0020 /* suggest words run together split ("inthe" -> "in the") */
#define VS_OPT_IGNORE_CASE 0x0040   /* accept any letter case ("paris" for "Paris") */
/* the misspelled-word dialog opens with suggestions; without it they come on Suggest */
#define VS_OPT_AUTO_SUGGEST 0x0080
#define VS_OPTIONS_DEFAULT 0x00BF /* all of the above but VS_OPT_IGNORE_CASE */
#define VS_OPTIONS_ALL 0x00FF

#define VS_DEFAULT_SUGGESTIONS_LIMIT 10 /* a new instance's suggestions limit (1..100) */
#define VS_MAX_SUGGESTIONS_LIMIT 100
#define VS_DEFAULT_CACHE_SIZE 4096 /* a new instance's word cache, in entries */

/* The one byte of a custom dictionary that every program appending to it holds an exclusive
 * lock of while it appends (LockFileEx on Windows; natively an open file description record
 * lock, fcntl F_OFD_SETLKW, which Wine's server's lock of the same range excludes): 2^62, far
 * past any real file's end, so that the lock never keeps a reader from the words. */
#define VS_CUSTOM_APPEND_LOCK_OFFSET 0x4000000000000000ULL

/* Result codes of VSGetResultCode, the outcome of the last VSCheckText. */
#define VS_RESULT_TEXT 0       /* VSGetText: the word if correct, else its Change or Change All */
#define VS_RESULT_IGNORED 1    /* the word stays as it is: Ignore, Ignore All, or an option bit */
#define VS_RESULT_ADDED 2      /* the user added the word to the custom dictionary; it stays */
#define VS_RESULT_NO_WORD -1   /* no check has run, the word was empty, or the handle is null */
#define VS_RESULT_NO_DIALOG -2 /* a misspelled word whose dialog could not be shown; it stays */
#define VS_RESULT_STOP -3      /* the user cancelled: the caller stops checking */

/* Counters of VSGetCount, reset by VSClearCounts. */
#define VS_COUNT_CHECKED 0    /* words given to VSCheckText */
#define VS_COUNT_MISSPELLED 1 /* of these, words not found (before any dialog) */
#define VS_COUNT_CHANGED 2    /* words given a replacement (Change, Change All, automatic) */
#define VS_COUNT_IGNORED 3    /* words left by Ignore, Ignore All */
#define VS_COUNT_ADDED 4      /* words added to the custom dictionary */

/* Makes a new speller instance; returns null when none can be made. */
SpellerHandle VSAPI VSInit(void);
/* Opens the standard dictionary, a .VTD file, at `path` (flag: 1, reserved). Nonzero: opened.
 * A missing, truncated, corrupt or foreign file gives 0 and leaves the instance as it was.
 * The last error (GetLastError) it leaves says which:
 *   ERROR_SUCCESS (0)           opened;
 *   ERROR_FILE_NOT_FOUND (2)    no file at the path;
 *   ERROR_PATH_NOT_FOUND (3)    no folder of the path;
 *   ERROR_ACCESS_DENIED (5)     the file may not be read;
 *   ERROR_BAD_FILE_TYPE (222)   a folder, a pipe or a device, no regular file;
 *   ERROR_FILE_CORRUPT (1392)   a file that is no dictionary: damaged, truncated, foreign, or
 *                               too large;
 *   ERROR_NOT_ENOUGH_MEMORY (8) no memory to read it, or a null handle (what VSInit gives when
 *                               there was no memory for the instance);
 *   ERROR_GEN_FAILURE (31)      anything else (a failed read). */
short VSAPI VSOpenStandard(SpellerHandle hvs, const char* path, short flag);
/* Opens the custom (user's) dictionary at `path`, a text file of one word per line; the file is
 * where Add puts new words. Nonzero: the file was read; 0: it could not be read (a missing file
 * is an empty list, and Add creates it). */
short VSAPI VSOpenCustom(SpellerHandle hvs, const char* path, short flag);
/* The instance's option bits (VS_OPT_*); VSEnableSpellOptions sets them all at once. */
unsigned short VSAPI VSGetSpellOptions(SpellerHandle hvs);
void VSAPI VSEnableSpellOptions(SpellerHandle hvs, unsigned short options);
/* The most suggestions offered; 0 leaves it unchanged, more than VS_MAX_SUGGESTIONS_LIMIT is
 * taken as VS_MAX_SUGGESTIONS_LIMIT. */
unsigned short VSAPI VSGetSuggestionsLimit(SpellerHandle hvs);
void VSAPI VSSetSuggestionsLimit(SpellerHandle hvs, unsigned short limit);
unsigned short VSAPI VSGetCacheSize(SpellerHandle hvs);
/* Sets the number of entries of the instance's word cache (0 turns it off); clears it. */
void VSAPI VSSetCacheSize(SpellerHandle hvs, unsigned short size);
/* Resets the instance's counts (words checked, misspelled, changed) and starts a new text:
 * the next word checked has no word before it for ranking its suggestions. */
void VSAPI VSClearCounts(SpellerHandle hvs);
/* Sets the caption of the misspelled-word dialog. */
void VSAPI VSSetWordMisspelledTitle(SpellerHandle hvs, const char* title);
/* Checks one word; a misspelled word goes to the user in the engine's dialog before the
 * call returns (a word of an earlier Change All is replaced and one of Ignore All left without
 * a dialog). Returns the result code, which VSGetResultCode gives too; VSGetText the text. */
short VSAPI VSCheckText(SpellerHandle hvs, const char* word);
short VSAPI VSGetResultCode(SpellerHandle hvs);
/* The engine's text for the last word checked; never null; owned by the engine and valid
 * until the next call on the instance. */
const char* VSAPI VSGetText(SpellerHandle hvs);
/* Shows the engine's modal options dialog, owned by the active window: a check box per option
 * bit, the suggestions limit and the cache size. OK applies them to the instance, Cancel does
 * not. Returns IDOK (1), IDCANCEL (2), -1 when the dialog could not be shown, or 0 for a null
 * handle. */
short VSAPI VSPopupOptions(SpellerHandle hvs);
/* Ends the instance; the handle is not used again. */
void VSAPI VSShutdown(SpellerHandle hvs);

/* Operations without a dialog (for pipes and tools). */
/* 1 when `word` is correct for the instance (dictionaries, option bits, Ignore All), else 0. */
short VSAPI VSIsWordCorrect(SpellerHandle hvs, const char* word);
/* Writes the suggestions for `word` into `buffer` (`size` bytes), best first, each ended by a
 * zero byte, the list by a second one; suggestions that do not fit are left out. Returns how
 * many were written (0 when none or when size < 2). */
short VSAPI VSGetSuggestions(SpellerHandle hvs, const char* word, char* buffer, int size);
/* The same for `word` standing between `before` and `after`, the words next to it in its text
 * (each null or empty when there is none on that side): the suggestions that fit between
 * them come first, as far as the standard dictionary's counts of words and word pairs know
 * them. Without counts, or with neighbours they never saw, the list is VSGetSuggestions'. */
short VSAPI VSGetSuggestionsInContext(SpellerHandle hvs, const char* before, const char* word,
                                      const char* after, char* buffer, int size);
/* Adds `word` to the custom dictionary, in memory and appended to its file at once (flushed
 * to the disk; the file is never rewritten). A word is letters (A-Z, a-z, bytes from 0x80 up)
 * and apostrophes, at most 63 bytes. Nonzero: written to the file (or already there); 0: not
 * a word, or no file could be written (the word is then still accepted by this instance). */
short VSAPI VSAddWord(SpellerHandle hvs, const char* word);
/* Accepts `word` for the rest of the instance, as Ignore All does. */
void VSAPI VSIgnoreAll(SpellerHandle hvs, const char* word);
/* Replaces `word` by `replacement` for the rest of the instance, as Change All does. */
void VSAPI VSChangeAll(SpellerHandle hvs, const char* word, const char* replacement);
/* A counter (VS_COUNT_*), 0 for an unknown one. */
unsigned long VSAPI VSGetCount(SpellerHandle hvs, int which);

#ifdef __cplusplus
}
#endif

#endif /* VSPELL_H */
