// terminal_text.cpp: converting between the windows' Windows-1252 and the terminal's UTF-8, by
// the table of codepage_letters.h.
#include "terminal_text.h"

#include <codepage_letters.h>

namespace ui::terminal {
bool IsStandIn(char c) {
    unsigned long cp = Windows1252CodePoint(static_cast<unsigned char>(c));
    return cp >= 0x80 && cp <= 0x9F;
}

std::string ToTerminal(std::string_view ansi, const StandInShown* standIns, size_t* pNext) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
            continue;
        }
        if (IsStandIn(c) && standIns && *standIns && pNext) {
            out += (*standIns)((*pNext)++);
            continue;
        }
        char bytes[4];
        int n = IsStandIn(c) ? EncodeUtf8(0xFFFD, bytes) : Windows1252ToUtf8(u, bytes);
        out.append(bytes, static_cast<size_t>(n));
    }
    return out;
}

std::string FromTerminal(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned long cp = 0;
        unsigned long n = DecodeUtf8Bytes(utf8.data(), utf8.size(), i, &cp);
        int byte = n == 0 ? -1 : Windows1252ByteOf(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += n == 0 ? 1 : n;
    }
    return out;
}

DialogState DescribeForTerminal(HWND dialog) {
    DialogState d = DescribeDialog(dialog);
    d.caption = ToTerminal(d.caption);
    for (ControlState& c : d.controls) {
        c.text = ToTerminal(c.text);
        for (std::string& item : c.items) item = ToTerminal(item);
    }
    return d;
}

}  // namespace ui::terminal
