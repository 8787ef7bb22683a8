// paths.cpp: the Windows path rule of the native subset: the drive table, and the resolution of
// a Windows-form path to a host path with case-insensitive matching of existing components.
// Everything that opens a file in winapi/ comes through ResolvePath.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/paths.h>

#include <codepage_letters.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace winapi {
namespace {

std::mutex driveMutex;
// The drives that a host mapped, by letter A..Z; nullopt keeps the default.
std::array<std::optional<std::string>, 26> driveRoots;
// The current directory that a host set (Windows form, with a drive); empty: the process's.
std::string currentDirectory;

int DriveIndex(char drive) {
    if (drive >= 'a' && drive <= 'z') return drive - 'a';
    if (drive >= 'A' && drive <= 'Z') return drive - 'A';
    return -1;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& directory, std::string_view name) {
    std::string out = directory;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

// The name in `directory` that `name` matches without regard to case, or nullopt when there is
// none. An exact match wins; among several others the first in byte order, so that the answer
// does not depend on the order in which the directory lists its entries. The entries are read
// into a buffer on the stack (opendir takes its buffer from the heap): short of memory, a name
// must not silently stay in the wrong case and name a file that is not there.
std::optional<std::string> MatchInDirectory(const std::string& directory, std::string_view name) {
    if (Exists(Join(directory, name))) return std::string(name);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> best;
    alignas(dirent64) char entries[8192];
    for (ssize_t got; (got = ::getdents64(fd, entries, sizeof entries)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            std::string_view candidate = entry->d_name;
            if (EqualIgnoringCase(candidate, name) && (!best || candidate < *best))
                best = std::string(candidate);
        }
    }
    ::close(fd);
    return best;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string MakeAbsolute(std::string directory) {
    if (!directory.empty() && directory.front() == '/') return directory;
    return Join(CurrentDirectory(), directory);
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// Appends the components of `rest` to `parts` (the components below `base` already resolved),
// matching each against what exists on disk, and returns the host path. ".." never climbs
// above `base`.
std::string Walk(const std::string& base, std::vector<std::string> parts, std::string_view rest) {
    auto pathOf = [&base](const std::vector<std::string>& of) {
        std::string out = base;
        for (const auto& part : of) out = Join(out, part);
        return out;
    };
    std::string current = pathOf(parts);
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsSeparator(rest[i])) ++i;
        size_t start = i;
        while (i < rest.size() && !IsSeparator(rest[i])) ++i;
        std::string_view name = rest.substr(start, i - start);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!parts.empty()) {
                parts.pop_back();
                current = pathOf(parts);
            }
            continue;
        }
        // A directory that does not exist matches nothing: the name stays as given.
        parts.push_back(MatchInDirectory(current, name).value_or(std::string(name)));
        current = Join(current, parts.back());
    }
    if (!rest.empty() && IsSeparator(rest.back()) && current.back() != '/') current += '/';
    return current;
}

// The components of an absolute host path.
std::vector<std::string> SplitHostPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t next = path.find('/', i);
        if (next == std::string_view::npos) next = path.size();
        if (next > i) parts.emplace_back(path.substr(i, next - i));
        i = next + 1;
    }
    return parts;
}

// The bytes of `path` as the host's file names are written, UTF-8: a path that is UTF-8
// throughout is taken as it is (what a host hands over, and what an older settings file holds),
// any other is read as the mail client's Windows-1252 (what the user typed into a dialog) and
// converted, as the Windows file functions convert an ANSI path.
std::string HostNames(std::string_view path) {
    if (IsWellFormedUtf8(path.data(), static_cast<unsigned long>(path.size())))
        return std::string(path);
    std::string out;
    for (char c : path) {
        char bytes[4];
        out.append(bytes,
                   static_cast<size_t>(Windows1252ToUtf8(static_cast<unsigned char>(c), bytes)));
    }
    return out;
}

}  // namespace

std::string DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return Join(xdg, "tolven");
    return Join(HomeDirectory(), ".local/share/tolven");
}

void SetDriveRoot(char drive, std::string directory) {
    int index = DriveIndex(drive);
    if (index < 0) return;
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    std::lock_guard lock(driveMutex);
    driveRoots[index] = std::move(directory);
}

void SetCurrentDirectoryPath(std::string directory) {
    std::lock_guard lock(driveMutex);
    currentDirectory = std::move(directory);
}

namespace test_hooks {
std::string DriveRoot(char drive) {
    int index = DriveIndex(drive);
    if (index < 0) return "";
    {
        std::lock_guard lock(driveMutex);
        if (driveRoots[index]) return *driveRoots[index];
    }
    return index == 'C' - 'A' ? DefaultDataDirectory() : "";
}

void ResetDriveRoots() {
    std::lock_guard lock(driveMutex);
    driveRoots.fill(std::nullopt);
    currentDirectory.clear();
}
}  // namespace test_hooks

using test_hooks::DriveRoot;

std::string ResolvePath(std::string_view ansiPath) {
    const std::string hostPath = HostNames(ansiPath);
    std::string_view path = hostPath;
    if (path.empty() || path.find('\0') != std::string_view::npos) return "";
    if (path.front() == '/') return std::string(path);
    if (path.size() >= 2 && path[1] == ':' && DriveIndex(path[0]) >= 0) {
        std::string root = DriveRoot(path[0]);
        if (root.empty()) return "";
        return Walk(MakeAbsolute(root), {}, path.substr(2));
    }
    if (IsSeparator(path.front())) {
        if (path.size() >= 2 && IsSeparator(path[1]))
            return "";  // a UNC path: no network shares here
        std::string root = DriveRoot('C');
        if (root.empty()) return "";
        return Walk(MakeAbsolute(root), {}, path);
    }
    std::string current;
    {
        std::lock_guard lock(driveMutex);
        current = currentDirectory;
    }
    if (current.size() >= 2 && current[1] == ':' && DriveIndex(current[0]) >= 0)
        return ResolvePath(current + "\\" + std::string(path));
    return Walk("/", SplitHostPath(CurrentDirectory()), path);
}

}  // namespace winapi
