// winapi/stale_files.h: native-only. The temporary files that a write-beside-then-rename save
// leaves when its process is killed halfway (the profile services' writes of an INI file, the
// host's save of a message), and their removal by a later save of the same kind.
#pragma once

#include <windef.h>

#include <string>

namespace winapi {

// Removes from `directory` the files named `prefix`, the decimal number of the process that made
// it, '-', and one to twelve letters or digits (what the save added to make the name its own),
// whose process has ended: only regular files of this user, only when no process of that number
// runs and the file has not changed for a minute (a process of the same number in another PID
// namespace, a container sharing the folder, could still be writing to it).
WINAPI_VISIBLE void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix);

}  // namespace winapi
