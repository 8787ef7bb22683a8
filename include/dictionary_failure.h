/* dictionary_failure.h: the caption of the message that tells why a standard dictionary did
 * not open, by the last error that VSOpenStandard left (vspell.h), so that the plug-in's message
 * box and the pipe's message name the same cause. */
#ifndef DICTIONARY_FAILURE_H
#define DICTIONARY_FAILURE_H

#include <windows.h>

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
