// text_file.h: a message file's bytes in and out, through the Win32 file API. Reading refuses
// what the editor cannot hold (a NUL byte, more than kMaxTextFileSize bytes); writing goes to a
// temporary file beside the target that then replaces it, so a failed write leaves the old
// file whole. Failures come back as a message naming the file and the system's reason.
#pragma once

#include <string>

namespace tolvhost {

// The largest file opened: the editor's text and its copies are held in memory.
inline constexpr unsigned long kMaxTextFileSize = 64ul << 20;

// Reads the file at `path` into `text`; false with `error` set when it cannot.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

// Puts `text` in place of the file at `path` (creating it when absent); false with `error`.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace tolvhost
