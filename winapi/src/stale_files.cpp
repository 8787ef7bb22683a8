// stale_files.cpp: finding and removing the temporary files of saves whose process has ended.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/stale_files.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace winapi {
namespace {

// How long a left temporary file must have stood unchanged before it is removed.
constexpr std::time_t kStaleSeconds = 60;

// The process number of a name that is PID-SUFFIX (SUFFIX one to twelve letters or digits),
// or 0 when the name has another form.
pid_t OwnerOf(const std::string& rest) {
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 ||
        rest.find_first_not_of("0123456789") != dash)
        return 0;
    const std::string suffix = rest.substr(dash + 1);
    if (suffix.empty() || suffix.size() > 12) return 0;
    for (char c : suffix)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return 0;
    return static_cast<pid_t>(std::strtol(rest.c_str(), nullptr, 10));  // the digits up to the dash
}

}  // namespace

void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix) {
    DIR* folder = opendir(directory.empty() ? "." : directory.c_str());
    if (!folder) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t pid = OwnerOf(name.substr(prefix.size()));
        if (pid <= 0 || kill(pid, 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (fstatat(dirfd(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != geteuid() || now - st.st_mtime < kStaleSeconds)
            continue;
        unlinkat(dirfd(folder), name.c_str(), 0);
    }
    closedir(folder);
}

}  // namespace winapi
