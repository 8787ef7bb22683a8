// winapi/paths.h: native-only. The Windows path rule: how a path written for Windows (drive
// letters, backslashes, any case) names a file on the host. Every opener of the native subset
// (the profile services, the file-open dialog, winapi_fopen) resolves through it.
#pragma once

#include <windef.h>

#include <string>
#include <string_view>

namespace winapi {

// The rule, applied by ResolvePath:
//  - "X:\a\b" (or "X:/a/b", "X:a\b", any case of X): relative to the directory mapped to drive
//    X. "C:" maps to DefaultDataDirectory() until a host calls SetDriveRoot('C', ...); every
//    other drive is unmapped until a host maps it.
//  - "\a\b" (a separator first, no drive): relative to the root of drive C:, the current drive.
//  - "/a/b" (a slash first, no drive): a plain POSIX path, returned unchanged.
//  - anything else ("a\b", "..\b"): relative to the current directory that a host set with
//    SetCurrentDirectoryPath, else to the process's current directory.
// Both '\' and '/' separate components; empty and "." components are dropped and ".." goes up
// one level, never above the drive's root. Each component that exists on disk is matched
// without regard to ASCII case (an exact match wins; among several case-insensitive matches the
// first in byte order); from the first component that does not exist on, the names are kept
// as given, so a new file keeps the case it was given. A trailing separator is kept. A path
// that is no UTF-8 is in the mail client's code page, Windows-1252, and names the file whose
// UTF-8 name has the same characters.
//
// Returns the host path, or "" when there is none: an empty path, a NUL byte in the path, an
// unmapped drive, a UNC path ("\\server\share"). Openers report "" as ERROR_PATH_NOT_FOUND.
WINAPI_VISIBLE std::string ResolvePath(std::string_view path);

// Maps `drive` (a letter, either case) to `directory`, a host directory used as it is (a
// relative one is taken against the current directory at each resolution). An empty directory
// unmaps the drive. Thread-safe; the mapping holds for the whole process.
WINAPI_VISIBLE void SetDriveRoot(char drive, std::string directory);

// Makes `directory`, a Windows-form path with a drive ("C:\"), the current directory against
// which relative paths resolve, as SetCurrentDirectoryA does on Windows; it is resolved again
// at each resolution, so it follows the drive's mapping, and ".." never climbs above that
// drive's root. An empty one puts back the process's current directory. Thread-safe.
WINAPI_VISIBLE void SetCurrentDirectoryPath(std::string directory);

// The host's data directory: $XDG_DATA_HOME/tolven when XDG_DATA_HOME is set to an absolute
// path, else $HOME/.local/share/tolven (the home directory from the password database when
// HOME is unset). Read from the environment at each call; nothing is created.
WINAPI_VISIBLE std::string DefaultDataDirectory();

// "C:\WINDOWS", the Windows directory, where the profile services put a bare file name.
inline constexpr std::string_view kWindowsDirectory = "C:\\WINDOWS";

// The file that the profile services use for `fileName`: a name with no drive and no separator
// (or a null one, which means "win.ini") lives in the Windows directory; every other name is an
// ordinary path. Returns the Windows-form path; resolve it with ResolvePath.
inline std::string ProfilePath(const char* fileName) {
    std::string_view name = fileName ? fileName : "win.ini";
    bool letter =
        !name.empty() && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
    bool hasDrive = letter && name.size() >= 2 && name[1] == ':';
    if (!hasDrive && name.find_first_of("\\/") == std::string_view::npos)
        return std::string(kWindowsDirectory) + "\\" + std::string(name);
    return std::string(name);
}

// What the tests need of the drive table beyond what a host does; nothing else calls these.
namespace test_hooks {
// The directory mapped to `drive`, or "" when it is unmapped.
WINAPI_VISIBLE std::string DriveRoot(char drive);
// Undoes every SetDriveRoot and SetCurrentDirectoryPath: C: maps to DefaultDataDirectory()
// again, other drives to nothing, and relative paths follow the process's current directory.
WINAPI_VISIBLE void ResetDriveRoots();
}  // namespace test_hooks

}  // namespace winapi
