// terminal_text.h: the two code pages the terminal presenter sits between: the windows' texts are
// Windows-1252, as in the mail client (the editor, the engine's words and suggestions, the
// settings' paths), and the terminal speaks UTF-8. What is read from a window is shown through
// ToTerminal, and what is typed goes into a window through FromTerminal.
#pragma once

#include <ui/presenter.h>

#include <functional>
#include <string>
#include <string_view>

namespace ui::terminal {

// Gives the n-th stand-in of the editor's text in UTF-8 (TerminalPresenter::SetStandInShown).
using StandInShown = std::function<std::string(size_t n)>;

// A window's Windows-1252 text in UTF-8; a byte that Windows-1252 leaves unassigned (the editor's
// stand-in for a character it lacks) is shown as `standIns` gives it, counting from *pNext, or
// as U+FFFD without them.
std::string ToTerminal(std::string_view ansi, const StandInShown* standIns = nullptr,
                       size_t* pNext = nullptr);

// 1 for a byte that Windows-1252 leaves unassigned.
bool IsStandIn(char c);

// Typed UTF-8 as Windows-1252; a character that Windows-1252 lacks, or a byte that is no UTF-8,
// becomes '?', as the mail client's own windows take it.
std::string FromTerminal(std::string_view utf8);

// What a dialog shows now (DescribeDialog), its texts in UTF-8.
DialogState DescribeForTerminal(HWND dialog);

}  // namespace ui::terminal
