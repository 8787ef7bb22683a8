// message_file.h: a message's bytes in and out. Reading refuses what the editor cannot hold
// (a directory, a NUL byte, more than kMaxMessageSize bytes) with a Failure naming the file;
// writing replaces a regular file atomically (a temporary file in the same directory, the
// original's permissions, a rename), so a failed or interrupted write leaves the old file
// whole; what is no regular file (a device, a FIFO) is written in place. The encoding a
// message is read in is chosen once for the whole file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pipe_encoding.h"

namespace tolven {

// The largest message read: the editor counts positions in 32 bits, and the whole text and a
// copy of it are held in memory.
inline constexpr std::size_t kMaxMessageSize = std::size_t{256} << 20;

// The name that stands for standard input or output.
inline constexpr const char* kStandardStream = "-";

// The bytes of the file at `path`, or of standard input for "-". Throws Failure.
std::string ReadMessage(const std::string& path);

// What a save calls once the text is in place, with the interruption signals (terminal.h) held
// together with the step that put it there, so that an interruption finds either the file as
// it was or what `Written` records done.
using Written = std::function<void()>;

// Puts `text` in place of the regular file at `path` (through a symbolic link, the file it
// names, also a new one where the link points to a name not yet there), keeping its permission
// bits; a new file gets the usual mode for the umask. Temporary files that an earlier save of
// the same file left behind when its process was killed are removed. Throws Failure.
void ReplaceFile(const std::string& path, const std::string& text, const Written& written = {});

// What a save calls when a pipe or FIFO has no reader yet and the text waits for one, with how
// long it waits ("5 s").
using Waiting = std::function<void(const std::string& wait)>;

// Writes `text` to the file at `path`, or to standard output for "-". A regular file or a new
// name is replaced as by ReplaceFile; anything else (a device, a FIFO, /dev/stdout or
// /proc/self/fd/N) is written in place, a pipe or FIFO only when a program opens it to read
// within a few seconds (TOLVEN_PIPE_WAIT) and takes each part of the text in as long. Throws
// Failure.
void WriteMessage(const std::string& path, const std::string& text, const Written& written = {},
                  const Waiting& waiting = {});

// Whether `path` (through links) is a regular file; a pipe or FIFO. Never "-".
bool IsRegularFile(const std::string& path);
bool IsPipe(const std::string& path);

// The encoding of a message's text: one for the whole file, never one per line.
enum class MessageEncoding { kUtf8, kWindows1252 };

// The encoding to read `text` in: UTF-8 when all of it is well-formed UTF-8 (plain ASCII
// included), else Windows-1252, the mail client's code page, in which every byte is a
// character. Latin-1 reads as Windows-1252: the two differ only in 0x80-0x9F, which Latin-1
// gives to control codes that mail text does not hold.
MessageEncoding ChooseEncoding(std::string_view text);

// The encoding `named` on the command line (UTF-8, or Latin-1 and Windows-1252, both read as
// Windows-1252), else the one ChooseEncoding finds for `text`.
MessageEncoding EncodingOf(std::string_view text, std::optional<PipeEncoding> named);

// The name to show for `path` in messages: "(standard input)" for "-".
std::string DisplayName(const std::string& path);

}  // namespace tolven
