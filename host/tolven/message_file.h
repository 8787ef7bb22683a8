// message_file.h: a message's bytes in and out. Reading refuses what the editor cannot hold
// (a directory, a NUL byte, more than kMaxMessageSize bytes) with a Failure naming the file;
// writing replaces a file atomically (a temporary file in the same directory, the original's
// permissions, a rename), so a failed or interrupted write leaves the old file whole.
#pragma once

#include <cstddef>
#include <string>

namespace tolven {

// The largest message read: the editor counts positions in 32 bits, and the whole text and a
// copy of it are held in memory.
inline constexpr std::size_t kMaxMessageSize = std::size_t{256} << 20;

// The name that stands for standard input or output.
inline constexpr const char* kStandardStream = "-";

// The bytes of the file at `path`, or of standard input for "-". Throws Failure.
std::string ReadMessage(const std::string& path);

// Puts `text` in place of the file at `path` (through a symbolic link, the file it names),
// keeping its permission bits; a new file gets the usual mode for the umask. Throws Failure.
void ReplaceFile(const std::string& path, const std::string& text);

// Writes `text` to the file at `path`, or to standard output for "-". Throws Failure.
void WriteMessage(const std::string& path, const std::string& text);

// The name to show for `path` in messages: "(standard input)" for "-".
std::string DisplayName(const std::string& path);

}  // namespace tolven
