/* wordbreak.h: the editor's word-break rule (EM_FINDWORDBREAK), shared by the native editor
 * model, the Win32 host's editor subclass and the word scan's guard against an editor that
 * answers EM_FINDWORDBREAK badly. A word is a run of letters, digits and bytes 0x80-0xFF; an
 * apostrophe between two such bytes belongs to the word ("isn't" is one word). Which words are
 * checked is another rule per caller: the plug-in's scan takes runs of letters, and `tolven
 * pipe` the words of pipe_words.h beside this file. */
#ifndef WORDBREAK_H
#define WORDBREAK_H

/* Gives the byte (0-255) at nPos of some text, which the caller knows to be in range. */
typedef int (*WordBreakCharFn)(void *pContext, unsigned long nPos);

/* Returns 1 when the byte c (0-255) is a word character: a letter, a digit or 0x80-0xFF. */
static inline int IsWordBreakWordByte(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c >= 0x80 && c <= 0xFF);
}

/* Returns the start of the next word to the right of nPos in a text of nChars bytes: skips the
 * rest of the word that nPos is in, then everything that is no word character. Gives nChars
 * when no word follows, and never a position before nPos. */
static inline unsigned long FindNextWordStart(WordBreakCharFn pfnCharAt, void *pContext,
                                              unsigned long nPos, unsigned long nChars)
{
    if (nPos >= nChars)
        return nPos;
    while (nPos < nChars) {
        int c = pfnCharAt(pContext, nPos);
        if (IsWordBreakWordByte(c)) {
            nPos++;
        } else if (c == '\'' && nPos > 0 && nPos + 1 < nChars &&
                   IsWordBreakWordByte(pfnCharAt(pContext, nPos - 1)) &&
                   IsWordBreakWordByte(pfnCharAt(pContext, nPos + 1))) {
            nPos++;
        } else {
            break;
        }
    }
    while (nPos < nChars && !IsWordBreakWordByte(pfnCharAt(pContext, nPos)))
        nPos++;
    return nPos;
}

#endif /* WORDBREAK_H */
