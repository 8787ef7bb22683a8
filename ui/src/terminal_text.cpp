// terminal_text.cpp: converting between the windows' Windows-1252 and the terminal's UTF-8, by
// the table of codepage_letters.h.
#include "terminal_text.h"

#include <codepage_letters.h>

namespace ui::terminal {
namespace {

int ByteAt(void* context, unsigned long position) {
    return static_cast<unsigned char>((*static_cast<std::string_view*>(context))[position]);
}

}  // namespace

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
        unsigned long cp = IsStandIn(c) ? 0xFFFD : Windows1252CodePoint(u);
        char bytes[4];
        out.append(bytes, static_cast<size_t>(EncodeUtf8(cp, bytes)));
    }
    return out;
}

std::string FromTerminal(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned long cp = 0;
        unsigned long n = DecodeUtf8(ByteAt, &utf8, i, utf8.size(), &cp);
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
