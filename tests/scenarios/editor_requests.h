// editor_requests.h: the rich-edit requests that the word scan sends, and their neighbours, as a
// table of cases run against the native editor model and, under Wine, against the real control
// (riched32.dll, word breaks answered by the host's subclass). Each case gives what the editor
// answers; where Wine's control answers otherwise, the case says what it answers and why, so
// that every difference between the two is written down and checked.
#pragma once

#include <windows.h>
#include <richedit.h>

#include <string>
#include <vector>

#include "case_names.h"

namespace editor_scenarios {

enum class Request {
    kTextLength,     // WM_GETTEXTLENGTH
    kGetText,        // WM_GETTEXT into a buffer of `a` bytes
    kTextRange,      // EM_GETTEXTRANGE from a to b
    kSelect,         // EM_SETSEL 2..5 first, then EM_SETSEL a, b; the selection and EM_GETSELTEXT
    kReplace,        // EM_SETSEL a, b, EM_REPLACESEL (undoable) with `arg`; then one EM_UNDO
    kReplaceTwice,   // two undoable replacements (a..b with `arg`, then the same again); undo all
    kReplaceNoUndo,  // EM_REPLACESEL with wParam 0: nothing to undo afterwards
    kWordBreak,      // EM_FINDWORDBREAK WB_MOVEWORDRIGHT at a
};

struct EditorCase {
    const char* name;
    std::string text;  // put in with WM_SETTEXT
    Request request;
    LONG a = 0, b = 0;
    std::string arg;
    std::string expected;      // what Observe gives
    std::string onWine = "";   // what Wine's control gives instead, when it differs
    const char* wineWhy = "";  // why it differs
};

// Bytes shown with \r, \n and \0 spelt out.
inline std::string Show(const char* p, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += p[i] == '\r'   ? "\\r"
             : p[i] == '\n' ? "\\n"
             : p[i] == '\0' ? "\\0"
                            : std::string(1, p[i]);
    return s;
}

inline std::string Text(HWND editor) {
    char buf[256] = {};
    LRESULT n = SendMessageA(editor, WM_GETTEXT, sizeof(buf), reinterpret_cast<LPARAM>(buf));
    return Show(buf, static_cast<size_t>(n < 0 ? 0 : n));
}

inline std::string Sel(HWND editor) {
    CHARRANGE range{-9, -9};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return std::to_string(range.cpMin) + ".." + std::to_string(range.cpMax);
}

// The bytes a request wrote into a buffer filled with '~', up to the first byte left alone.
inline std::string Written(const char* buf, size_t size) {
    size_t n = 0;
    while (n < size && buf[n] != '~') ++n;
    return Show(buf, n);
}

// Runs one case on `editor` and describes what it answered.
inline std::string Observe(HWND editor, const EditorCase& c) {
    SendMessageA(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text.c_str()));
    SendMessageA(editor, EM_EMPTYUNDOBUFFER, 0, 0);
    char buf[64];
    std::string(sizeof(buf), '~').copy(buf, sizeof(buf));
    auto undoable = [&](const char* label) {
        return std::string(label) + " " + Text(editor) + " sel " + Sel(editor) +
               (SendMessageA(editor, EM_CANUNDO, 0, 0) ? " can undo" : " no undo");
    };
    switch (c.request) {
        case Request::kTextLength:
            return std::to_string(SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0));
        case Request::kGetText: {
            LRESULT n = SendMessageA(editor, WM_GETTEXT, static_cast<WPARAM>(c.a),
                                     reinterpret_cast<LPARAM>(buf));
            return std::to_string(n) + " [" + Written(buf, sizeof(buf)) + "]";
        }
        case Request::kTextRange: {
            TEXTRANGEA range{{c.a, c.b}, buf};
            LRESULT n = SendMessageA(editor, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
            return std::to_string(n) + " [" + Written(buf, sizeof(buf)) + "]";
        }
        case Request::kSelect: {
            SendMessageA(editor, EM_SETSEL, 2, 5);
            SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(c.a), c.b);
            LRESULT n = SendMessageA(editor, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buf));
            return Sel(editor) + " [" + Show(buf, static_cast<size_t>(n < 0 ? 0 : n)) + "]";
        }
        case Request::kReplace: {
            SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(c.a), c.b);
            SendMessageA(editor, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(c.arg.c_str()));
            std::string after = undoable("replaced:");
            SendMessageA(editor, EM_UNDO, 0, 0);
            return after + "; " + undoable("undone:");
        }
        case Request::kReplaceTwice: {
            for (int i = 0; i < 2; ++i) {
                SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(c.a), c.b);
                SendMessageA(editor, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(c.arg.c_str()));
            }
            int steps = 0;
            while (steps < 10 && SendMessageA(editor, EM_CANUNDO, 0, 0) &&
                   SendMessageA(editor, EM_UNDO, 0, 0))
                ++steps;
            return std::to_string(steps) + " steps back to " + Text(editor);
        }
        case Request::kReplaceNoUndo:
            SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(c.a), c.b);
            SendMessageA(editor, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.arg.c_str()));
            return undoable("replaced:");
        case Request::kWordBreak:
            return std::to_string(SendMessageA(editor, EM_FINDWORDBREAK, WB_MOVEWORDRIGHT, c.a));
    }
    return "unknown request";
}

inline const std::vector<EditorCase>& EditorCases() {
    static const std::vector<EditorCase> cases = {
        // Text length: the unit of every position; line ends count as the bytes they are.
        {"length of plain text", "hello world", Request::kTextLength, 0, 0, "", "11"},
        {"CRLF counts two", "one\r\ntwo\r\n", Request::kTextLength, 0, 0, "", "10"},
        {"lone LF and CR count one", "a\nb\rc", Request::kTextLength, 0, 0, "", "5"},
        {"high bytes count one each", "caf\xe9", Request::kTextLength, 0, 0, "", "4"},
        {"empty text", "", Request::kTextLength, 0, 0, "", "0"},
        {"WM_GETTEXT cut to its buffer", "hello", Request::kGetText, 4, 0, "", "3 [hel\\0]"},

        // Character queries: one character and a zero; nothing at or past the end.
        {"one character", "hello world", Request::kTextRange, 4, 5, "", "1 [o\\0]"},
        {"the last character", "hello world", Request::kTextRange, 10, 11, "", "1 [d\\0]"},
        {"a range limited to the text", "hello world", Request::kTextRange, 9, 20, "", "2 [ld\\0]"},
        {"everything with 0 and -1", "hello", Request::kTextRange, 0, -1, "", "5 [hello\\0]"},
        {"to the end with -1", "hello", Request::kTextRange, 1, -1, "", "4 [ello\\0]", "0 []",
         "Wine takes -1 as the end only after a start of 0, the one case that the range's "
         "documentation names"},
        {"CR of a CRLF", "one\r\ntwo", Request::kTextRange, 3, 4, "", "1 [\\r\\0]"},
        {"LF of a CRLF", "one\r\ntwo", Request::kTextRange, 4, 5, "", "1 [\\n\\0]"},
        {"a high byte", "caf\xe9 x", Request::kTextRange, 3, 4, "", "1 [\xe9\\0]"},
        {"a query at the end", "hello world", Request::kTextRange, 11, 12, "", "0 [\\0]", "0 []",
         "Wine leaves the buffer untouched when it copies nothing"},
        {"a query past the end", "hello world", Request::kTextRange, 20, 21, "", "0 [\\0]", "0 []",
         "Wine leaves the buffer untouched when it copies nothing"},
        {"an empty range", "hello", Request::kTextRange, 3, 3, "", "0 [\\0]", "0 []",
         "Wine leaves the buffer untouched when it copies nothing"},
        {"in an empty text", "", Request::kTextRange, 0, 1, "", "0 [\\0]", "0 []",
         "Wine leaves the buffer untouched when it copies nothing"},

        // Selection: limited to the text; the selected text read back.
        {"select a word", "hello world", Request::kSelect, 6, 11, "", "6..11 [world]"},
        {"start after end is swapped", "hello world", Request::kSelect, 8, 3, "", "3..8 [lo wo]"},
        {"an end past the text", "hello world", Request::kSelect, 6, 50, "", "6..11 [world]",
         "6..13 [world]",
         "Wine's control counts the closing paragraph mark (two positions) in a selection, though "
         "not in the text"},
        {"0 to -1 selects everything", "hello", Request::kSelect, 0, -1, "", "0..5 [hello]",
         "0..7 [hello]", "as above: the closing paragraph mark"},
        {"both past the text", "hello world", Request::kSelect, 20, 30, "", "11..11 []"},
        {"an empty selection reads nothing", "hello", Request::kSelect, 4, 4, "", "4..4 []"},
        {"a negative start keeps only the caret", "hello world", Request::kSelect, -1, 0, "",
         "5..5 []"},

        // Replacement: undoable, one step each, the caret after the new text.
        {"replace a word", "hello world", Request::kReplace, 6, 11, "there!",
         "replaced: hello there! sel 12..12 can undo; undone: hello world sel 6..11 no undo",
         "replaced: hello there! sel 12..12 can undo; undone: hello world sel 11..11 no undo",
         "Wine's undo leaves the caret after the restored text instead of selecting it"},
        {"replace with nothing", "zz", Request::kReplace, 0, 2, "",
         "replaced:  sel 0..0 can undo; undone: zz sel 0..2 no undo",
         "replaced:  sel 0..0 can undo; undone: zz sel 2..2 no undo", "as above"},
        {"a replacement holding a line end", "ab cd", Request::kReplace, 0, 2, "x\r\ny",
         "replaced: x\\r\\ny cd sel 4..4 can undo; undone: ab cd sel 0..2 no undo",
         "replaced: x\\r\\ny cd sel 4..4 can undo; undone: ab cd sel 2..2 no undo", "as above"},
        {"two replacements are two undo steps", "aa bb", Request::kReplaceTwice, 0, 2, "X",
         "2 steps back to aa bb"},
        {"a replacement without undo clears the history", "aa bb", Request::kReplaceNoUndo, 0, 2,
         "X", "replaced: X bb sel 1..1 no undo"},

        // Word breaks: the shared rule of wordbreak.h, on text that reads alike in both code pages.
        {"next word after a word", "isn't teh well-known", Request::kWordBreak, 0, 0, "", "6"},
        {"from inside a word", "isn't teh well-known", Request::kWordBreak, 7, 0, "", "10"},
        {"a hyphen breaks", "isn't teh well-known", Request::kWordBreak, 10, 0, "", "15"},
        {"no word follows", "end.  ", Request::kWordBreak, 1, 0, "", "6"},
        {"a word break at the end", "end", Request::kWordBreak, 3, 0, "", "3"},
        {"line ends are no word", "one\r\ntwo", Request::kWordBreak, 0, 0, "", "5"},
        {"an apostrophe before no contraction ending breaks", "was'nt me", Request::kWordBreak, 3,
         0, "", "4"},
        {"a URL is one word, its full stop is not", "see http://a.example.org/x. Now",
         Request::kWordBreak, 8, 0, "", "28"},
        {"an e-mail address is one word", "to ann.lee@example.org now", Request::kWordBreak, 6, 0,
         "", "23"},
    };
    return cases;
}

}  // namespace editor_scenarios
