// host_files.h (internal): what the file API and the profile services share about host files:
// errno turned into Windows' error codes, the read-only attribute, reading a whole file, and
// replacing a file's contents so that no reader ever sees half of them.
#pragma once

#include <windows.h>
#include <sys/stat.h>

#include <optional>
#include <string>

namespace winapi::detail {

// The Windows error code for `err`, an errno value from an operation on `hostPath`. A missing
// file is ERROR_FILE_NOT_FOUND when its directory exists and ERROR_PATH_NOT_FOUND otherwise.
DWORD ErrorFromErrno(int err, const std::string& hostPath);

// Windows' read-only attribute: a regular file that nobody may write.
bool IsReadOnly(const struct stat& st);

// The bytes of the regular file at `hostPath`, or nullopt (with errno set) when it cannot be
// read.
std::optional<std::string> ReadWholeFile(const std::string& hostPath);

// Puts `bytes` in place of the file at `hostPath` (following a symbolic link to its target):
// writes a new file beside it, flushes it to disk, gives it the old file's permissions and
// renames it over the old one. Returns ERROR_SUCCESS, or the error code with the old file left
// as it was (and no temporary file left behind). A read-only file is ERROR_ACCESS_DENIED.
DWORD ReplaceFileContents(const std::string& hostPath, const std::string& bytes);

}  // namespace winapi::detail
