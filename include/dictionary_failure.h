/* dictionary_failure.h: why a standard dictionary did not open, as the engine leaves it in the
 * last error after a failed VSOpenStandard, and the caption of the message that tells each
 * cause: the plug-in's message box and the pipe's message name the same one. */
#ifndef DICTIONARY_FAILURE_H
#define DICTIONARY_FAILURE_H

#include <windows.h>

/* The engine's last errors beyond the file system's own (ERROR_FILE_NOT_FOUND,
 * ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY): a folder, a pipe or a
 * device where the file should be; a file that is no dictionary (damaged, truncated, foreign). */
#ifndef ERROR_BAD_FILE_TYPE
#define ERROR_BAD_FILE_TYPE 222
#endif
#ifndef ERROR_FILE_CORRUPT
#define ERROR_FILE_CORRUPT 1392
#endif

#define kDictionaryNotFoundCaption "Dictionary Not Found"
#define kDictionaryDamagedCaption "Dictionary Damaged"
#define kDictionaryNotAFileCaption "Dictionary Not a File"
#define kDictionaryNotReadableCaption "Dictionary Not Readable"
#define kDictionaryNoMemoryCaption "Not Enough Memory for the Dictionary"

/* The caption for the engine's last error `dwError`; "Dictionary Not Found" for a missing
 * file and for every error not named here. */
static inline const char* DictionaryFailureCaption(DWORD dwError) {
    switch (dwError) {
        case ERROR_FILE_CORRUPT:
            return kDictionaryDamagedCaption;
        case ERROR_BAD_FILE_TYPE:
            return kDictionaryNotAFileCaption;
        case ERROR_ACCESS_DENIED:
            return kDictionaryNotReadableCaption;
        case ERROR_NOT_ENOUGH_MEMORY:
            return kDictionaryNoMemoryCaption;
        default:
            return kDictionaryNotFoundCaption;
    }
}

#endif
