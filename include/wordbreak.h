/* wordbreak.h: the editor's word-break rule (EM_FINDWORDBREAK with WB_MOVEWORDRIGHT), shared by
 * the native editor model (UTF-8 text), the Win32 host's editor subclass (Windows-1252 text)
 * and the word scan's guard against an editor that answers EM_FINDWORDBREAK badly.
 *
 * A word is a run of letters and digits of the text's code page (codepage_letters.h). An
 * apostrophe (' or the right single quotation mark) inside a word belongs to it only when an
 * ending of an English contraction or possessive follows it (s, t, d, m, ll, re, ve) and then
 * no letter: "isn't", "we'll" and "James's" are one word each, while "was'nt" is "was" and "nt".
 * A URL (scheme://..., mailto:..., www....) is one word, which begins at its scheme or "www".
 * An e-mail address is no word: the rule passes over it whole, as its mailbox name is no word
 * of the language. Every position is a byte position, as the scan counts them.
 *
 * Which words are checked is another rule per caller: the plug-in's scan takes runs of the
 * letters of Windows-1252 (IsWindows1252Letter); `tolven pipe` has a rule of its own on decoded
 * characters (host/tolven/pipe_words.h), which does not build on this one. */
#ifndef WORDBREAK_H
#define WORDBREAK_H

#include "codepage_letters.h"

/* Gives the byte (0-255) at nPos of some text, which the caller knows to be in range. */
typedef TextByteFn WordBreakCharFn;

/* A text as the rule reads it: its bytes, its length in bytes and its code page
 * (kCodePageUtf8, or kCodePageWindows1252 for any other value). */
typedef struct {
    WordBreakCharFn pfnCharAt;
    void* pContext;
    unsigned long nChars;
    int nCodePage;
} WordBreakText;

/* The code page of the editor's text: Windows-1252, the mail client's, on both targets (the
 * native editor model holds a message as the mail client's rich-edit control does). The host's
 * editor subclass and the scan's guard read the same editor, so they use the same code page. */
enum { kEditorCodePage = kCodePageWindows1252 };

/* The class of an apostrophe, beside those of codepage_letters.h. */
enum { kCharApostrophe = 3 };

/* How far the rule looks back from the queried position for the start of its word: one more
 * than the longest word that the scan hands to the engine. */
enum { kWordBreakLookBack = 512 };

static inline int WordBreakByte(const WordBreakText* pText, unsigned long nPos) {
    return pText->pfnCharAt(pText->pContext, nPos);
}

/* The class of the character that begins at nPos (< nChars); its length in bytes goes to
 * *pLength. A byte that begins no well-formed UTF-8 sequence is a break of one byte. */
static inline int WordBreakCharAt(const WordBreakText* pText, unsigned long nPos,
                                  unsigned long* pLength) {
    int c = WordBreakByte(pText, nPos);
    unsigned long cp = 0;
    *pLength = 1;
    if (c == '\'') return kCharApostrophe;
    if (pText->nCodePage != kCodePageUtf8)
        return c == 0x92 ? kCharApostrophe : Windows1252CharClass(c);
    if (c < 0x80) return UnicodeCharClass((unsigned long)c);
    *pLength = DecodeUtf8(pText->pfnCharAt, pText->pContext, nPos, pText->nChars, &cp);
    if (*pLength == 0) {
        *pLength = 1;
        return kCharBreak;
    }
    return cp == 0x2019 ? kCharApostrophe : UnicodeCharClass(cp);
}

/* The first byte of the character that holds nPos: in UTF-8 the lead byte of the sequence
 * that nPos lies inside, else nPos itself. */
static inline unsigned long WordBreakCharStart(const WordBreakText* pText, unsigned long nPos) {
    unsigned long nBack, nStart, nLength, cp;
    if (pText->nCodePage != kCodePageUtf8 || (WordBreakByte(pText, nPos) & 0xC0) != 0x80)
        return nPos;
    for (nBack = 1; nBack <= 3 && nBack <= nPos; nBack++) {
        nStart = nPos - nBack;
        nLength = DecodeUtf8(pText->pfnCharAt, pText->pContext, nStart, pText->nChars, &cp);
        if (nLength > nBack) return nStart;
        if ((WordBreakByte(pText, nStart) & 0xC0) != 0x80) break;
    }
    return nPos;
}

/* 1 when an ending of an English contraction or possessive begins at nPos, followed by the
 * end of the text or by a character that is no letter. */
static inline int IsContractionEndingAt(const WordBreakText* pText, unsigned long nPos) {
    static const char* const kEndings[] = {"s", "t", "d", "m", "ll", "re", "ve"};
    unsigned long i, n, nLength;
    for (i = 0; i < sizeof(kEndings) / sizeof(kEndings[0]); i++) {
        const char* pEnding = kEndings[i];
        for (n = 0; pEnding[n] != '\0'; n++) {
            int c;
            if (nPos + n >= pText->nChars) break;
            c = WordBreakByte(pText, nPos + n);
            if (!IsAsciiLetter(c) || (c | 0x20) != pEnding[n]) break;
        }
        if (pEnding[n] != '\0') continue;
        if (nPos + n >= pText->nChars || WordBreakCharAt(pText, nPos + n, &nLength) != kCharLetter)
            return 1;
    }
    return 0;
}

static inline int IsAsciiAlnum(int c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

/* A byte that a URL may hold: printable ASCII but for the space and < > " ` { } | \ ^. */
static inline int IsUrlByte(int c) {
    if (c <= 0x20 || c >= 0x7F) return 0;
    switch (c) {
        case '<':
        case '>':
        case '"':
        case '`':
        case '{':
        case '}':
        case '|':
        case '\\':
        case '^':
            return 0;
        default:
            return 1;
    }
}

/* The end of the URL that begins at nPos (scheme://..., mailto:..., www....), or 0 when none
 * begins there. The URL runs over URL bytes and gives back the punctuation that ends a
 * sentence after it, and a closing bracket that it did not open. */
static inline unsigned long WordBreakUrlEnd(const WordBreakText* pText, unsigned long nPos) {
    unsigned long nChars = pText->nChars, nScheme = nPos, nBody = 0, nEnd;
    long nParens = 0, nBrackets = 0;
    if (!IsAsciiLetter(WordBreakByte(pText, nPos))) return 0;
    while (nScheme < nChars && nScheme - nPos < 32) {
        int c = WordBreakByte(pText, nScheme);
        if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.') break;
        nScheme++;
    }
    if (nScheme + 2 < nChars && WordBreakByte(pText, nScheme) == ':' &&
        WordBreakByte(pText, nScheme + 1) == '/' && WordBreakByte(pText, nScheme + 2) == '/') {
        nBody = nScheme + 3;
    } else if (nScheme - nPos == 6 && nScheme < nChars && WordBreakByte(pText, nScheme) == ':' &&
               (WordBreakByte(pText, nPos) | 0x20) == 'm' &&
               (WordBreakByte(pText, nPos + 1) | 0x20) == 'a' &&
               (WordBreakByte(pText, nPos + 2) | 0x20) == 'i' &&
               (WordBreakByte(pText, nPos + 3) | 0x20) == 'l' &&
               (WordBreakByte(pText, nPos + 4) | 0x20) == 't' &&
               (WordBreakByte(pText, nPos + 5) | 0x20) == 'o') {
        nBody = nScheme + 1;
    } else if (nPos + 4 < nChars && (WordBreakByte(pText, nPos) | 0x20) == 'w' &&
               (WordBreakByte(pText, nPos + 1) | 0x20) == 'w' &&
               (WordBreakByte(pText, nPos + 2) | 0x20) == 'w' &&
               WordBreakByte(pText, nPos + 3) == '.') {
        nBody = nPos + 4;
    } else {
        return 0;
    }
    if (nBody >= nChars || !IsAsciiAlnum(WordBreakByte(pText, nBody))) return 0;
    for (nEnd = nBody; nEnd < nChars; nEnd++) {
        int c = WordBreakByte(pText, nEnd);
        if (!IsUrlByte(c)) break;
        nParens += c == '(' ? 1 : c == ')' ? -1 : 0;
        nBrackets += c == '[' ? 1 : c == ']' ? -1 : 0;
    }
    while (nEnd > nBody) {
        int c = WordBreakByte(pText, nEnd - 1);
        if (c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '\'' ||
            c == '*') {
            nEnd--;
        } else if (c == ')' && nParens < 0) {
            nParens++;
            nEnd--;
        } else if (c == ']' && nBrackets < 0) {
            nBrackets++;
            nEnd--;
        } else {
            break;
        }
    }
    return nEnd > nBody ? nEnd : 0;
}

/* A byte that may follow the first run of letters and digits of an address: the end of a
 * URL's scheme, the dot of "www.", or a byte of an e-mail address's local part or its "@". */
static inline int IsAddressJoint(int c) {
    return c == ':' || c == '.' || c == '@' || c == '+' || c == '-' || c == '_' || c == '%' ||
           c == '\'';
}

/* A byte of an e-mail address's local part. */
static inline int IsMailLocalByte(int c) {
    return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-' || c == '\'';
}

/* The end of the e-mail address (local@domain.tld) that begins at nPos, or 0 when none begins
 * there. */
static inline unsigned long WordBreakMailEnd(const WordBreakText* pText, unsigned long nPos) {
    unsigned long nChars = pText->nChars, nAt = nPos, nDomain, nEnd = 0, nLabels = 0;
    while (nAt < nChars && nAt - nPos < 64 && IsMailLocalByte(WordBreakByte(pText, nAt))) nAt++;
    if (nAt == nPos || nAt >= nChars || WordBreakByte(pText, nAt) != '@' ||
        WordBreakByte(pText, nAt - 1) == '.')
        return 0;
    nDomain = nAt + 1;
    while (nDomain < nChars && nDomain - nAt <= 255) {
        unsigned long nLabel = nDomain;
        while (nDomain < nChars && nDomain - nAt <= 255) {
            int c = WordBreakByte(pText, nDomain);
            if (!IsAsciiAlnum(c) && c != '-') break;
            nDomain++;
        }
        if (nDomain == nLabel) break;
        nLabels++;
        nEnd = nDomain;
        if (nDomain + 1 >= nChars || WordBreakByte(pText, nDomain) != '.' ||
            !IsAsciiAlnum(WordBreakByte(pText, nDomain + 1)))
            break;
        nDomain++;
    }
    return nLabels >= 2 ? nEnd : 0;
}

/* Returns the start of the next word to the right of nPos: skips the rest of the word that
 * nPos is in (a word that begins at nPos included), then everything that is no word. Gives
 * nChars when no word follows, and never a position before nPos; nPos itself when it is at
 * or past the end. The rule reads back from nPos to the start of its run of word characters
 * and apostrophes (at most kWordBreakLookBack bytes), so that the answer is the same wherever
 * in a word or address's first run the query is made. */
static inline unsigned long FindNextWordStartInText(const WordBreakText* pText,
                                                    unsigned long nPos) {
    unsigned long nChars = pText->nChars, nAt, nLength, nEnd;
    int nClass, bInWord = 0, c;
    if (nPos >= nChars) return nPos;
    c = WordBreakByte(pText, nPos);
    if (c < 0x80 && !IsUrlByte(c)) {
        /* An ASCII byte that no word, URL or e-mail address holds (a space, a line end, < or
         * "): whatever run lies before it has ended there, so the rule would reach nPos with no
         * word open, and the look back is left out. The scan asks at the end of each word,
         * which is mostly such a byte. */
        nAt = nPos + 1;
    } else {
        nAt = WordBreakCharStart(pText, nPos);
        while (nAt > 0 && nPos - nAt < kWordBreakLookBack) {
            int cBefore = WordBreakByte(pText, nAt - 1);
            unsigned long nBefore = nAt - 1;
            if (cBefore < 0x80) {
                nClass =
                    cBefore == '\'' ? kCharApostrophe : UnicodeCharClass((unsigned long)cBefore);
                nLength = 1;
            } else {
                nBefore = WordBreakCharStart(pText, nAt - 1);
                nClass = WordBreakCharAt(pText, nBefore, &nLength);
            }
            if (nClass == kCharBreak || nBefore + nLength != nAt) break;
            nAt = nBefore;
        }
    }
    while (nAt < nChars) {
        nClass = WordBreakCharAt(pText, nAt, &nLength);
        if (nClass == kCharLetter || nClass == kCharDigit) {
            if (!bInWord) {
                /* An address begins with a run of ASCII letters and digits that one of its
                 * joining bytes ends; any other run is the word's own beginning. A URL is a
                 * word that begins here; an e-mail address is passed over. */
                unsigned long nAddress = 0;
                int bMail = 0;
                nEnd = nAt;
                while (nEnd < nChars && IsAsciiAlnum(WordBreakByte(pText, nEnd))) nEnd++;
                if (nEnd > nAt && nEnd < nChars && IsAddressJoint(WordBreakByte(pText, nEnd))) {
                    nAddress = WordBreakUrlEnd(pText, nAt);
                    if (nAddress == 0) {
                        nAddress = WordBreakMailEnd(pText, nAt);
                        bMail = nAddress > nAt;
                    }
                }
                if (bMail) {
                    nAt = nAddress;
                    continue;
                }
                if (nAt > nPos) return nAt;
                if (nAddress > nAt) {
                    nAt = nAddress;
                    continue;
                }
                bInWord = 1;
                if (nEnd > nAt) {
                    nAt = nEnd;
                    continue;
                }
            }
        } else if (nClass == kCharApostrophe) {
            bInWord = bInWord && IsContractionEndingAt(pText, nAt + nLength);
        } else {
            bInWord = 0;
        }
        nAt += nLength;
    }
    return nChars;
}

/* The coarse byte rule of the editor model's other word-break requests (WB_MOVEWORDLEFT,
 * WB_ISDELIMITER, WB_CLASSIFY): 1 when the byte c (0-255) is an ASCII letter, a digit or
 * 0x80-0xFF. */
static inline int IsWordBreakWordByte(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c >= 0x80 && c <= 0xFF);
}

#endif /* WORDBREAK_H */
