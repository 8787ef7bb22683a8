// profile.cpp: the profile (INI) services GetPrivateProfileStringA, GetPrivateProfileIntA and
// WritePrivateProfileStringA over the INI document model. Every call reads the file afresh;
// every write replaces the file whole (write beside, flush, rename), so nothing is cached. A
// host's overrides (winapi/profile.h) take the place of what the file holds for their keys.
#include <windows.h>
#include <winapi/paths.h>
#include <winapi/profile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "host_files.h"
#include "ini_document.h"

namespace {

using winapi::ini::Document;

// One read-modify-write at a time within the process, so that two writes cannot lose each
// other's change.
std::mutex profileMutex;

std::string HostPathOf(LPCSTR fileName) {
    return winapi::ResolvePath(winapi::ProfilePath(fileName));
}

// The file's bytes; an absent or unreadable file reads as an empty one.
std::string ReadProfile(LPCSTR fileName) {
    std::string host = HostPathOf(fileName);
    if (host.empty()) return {};
    return winapi::detail::ReadWholeFile(host).value_or(std::string());
}

// Copies at most size - 1 bytes of `text` and a terminator; returns the bytes copied.
DWORD CopyString(std::string_view text, LPSTR out, DWORD size) {
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<DWORD>(n);
}

// Copies a list of names, each followed by a NUL, and a closing NUL. A list that does not fit
// with room to spare is cut to size - 2 bytes and closed with two NULs, and the result is then
// size - 2, as Windows does (a buffer of exactly the list's size counts as too small).
DWORD CopyList(const std::vector<std::string_view>& names, LPSTR out, DWORD size) {
    std::string list;
    for (auto name : names) {
        list += name;
        list += '\0';
    }
    if (list.size() + 1 < size) {
        std::memcpy(out, list.data(), list.size());
        out[list.size()] = '\0';
        return static_cast<DWORD>(list.size());
    }
    if (size < 2) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, list.data(), size - 2);
    out[size - 2] = '\0';
    out[size - 1] = '\0';
    return size - 2;
}

// Windows' reading of a stored number: leading white space, an optional sign, an optional
// "0x", "0o" or "0b" base prefix, then digits up to the first that does not belong; the value
// wraps modulo 2^32 and a minus sign negates it.
UINT ParseProfileInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0') {
        char prefix = text[i + 1];
        base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
        if (base != 10) i += 2;
    }
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit = (c >= '0' && c <= '9')   ? static_cast<unsigned>(c - '0')
                         : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                         : (c >= 'A' && c <= 'F') ? static_cast<unsigned>(c - 'A' + 10)
                                                  : 99u;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

struct Override {
    std::string fileName;
    std::string section;
    std::string key;
    std::string value;
};
std::mutex overridesMutex;
std::vector<Override> overrides;

bool SameName(std::string_view a, std::string_view b) {
    return winapi::ini::Trim(a).size() == winapi::ini::Trim(b).size() &&
           std::equal(winapi::ini::Trim(a).begin(), winapi::ini::Trim(a).end(),
                      winapi::ini::Trim(b).begin(), [](char x, char y) {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

// The host's override of `key` in `section` of the file, if it set one.
std::optional<std::string> OverrideOf(LPCSTR section, LPCSTR key, LPCSTR fileName) {
    std::lock_guard lock(overridesMutex);
    if (overrides.empty()) return std::nullopt;
    std::string host = HostPathOf(fileName);
    for (const Override& o : overrides)
        if (SameName(o.section, section) && SameName(o.key, key) && !host.empty() &&
            HostPathOf(o.fileName.c_str()) == host)
            return o.value;
    return std::nullopt;
}

bool HasLineBreak(LPCSTR text) {
    return text && std::strpbrk(text, "\r\n") != nullptr;
}

// A key name that would read back as something else: a header, a comment, or another key.
bool IsUnwritableKey(LPCSTR key) {
    std::string_view name = winapi::ini::Trim(key);
    return name.find('=') != std::string_view::npos ||
           (!name.empty() && (name.front() == '[' || name.front() == ';'));
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    if (!lpReturnedString || nSize == 0) return 0;
    // Copied first: the default and the destination may be the same buffer.
    std::string fallback = lpDefault ? lpDefault : "";
    while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();

    std::lock_guard lock(profileMutex);
    Document document(ReadProfile(lpFileName));
    if (!lpAppName) return CopyList(document.SectionNames(), lpReturnedString, nSize);
    if (!lpKeyName) {
        auto names = document.KeyNames(lpAppName);
        if (names.empty()) return CopyString(fallback, lpReturnedString, nSize);
        return CopyList(names, lpReturnedString, nSize);
    }
    if (auto chosen = OverrideOf(lpAppName, lpKeyName, lpFileName))
        return CopyString(*chosen, lpReturnedString, nSize);
    auto value = document.Value(lpAppName, lpKeyName);
    return CopyString(value ? *value : std::string_view(fallback), lpReturnedString, nSize);
}

UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
    if (!lpAppName || !lpKeyName) return static_cast<UINT>(nDefault);
    if (auto chosen = OverrideOf(lpAppName, lpKeyName, lpFileName))
        return chosen->empty() ? static_cast<UINT>(nDefault) : ParseProfileInt(*chosen);
    std::lock_guard lock(profileMutex);
    Document document(ReadProfile(lpFileName));
    auto value = document.Value(lpAppName, lpKeyName);
    if (!value || value->empty()) return static_cast<UINT>(nDefault);
    return ParseProfileInt(*value);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName) {
    if (!lpAppName && !lpKeyName && !lpString)
        return TRUE;  // the request to flush the cache: nothing is cached
    if (!lpAppName) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // A line break in a name or a value would write lines of its own into the file.
    if (HasLineBreak(lpAppName) || HasLineBreak(lpKeyName) || HasLineBreak(lpString) ||
        (lpKeyName && IsUnwritableKey(lpKeyName))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string host = HostPathOf(lpFileName);
    if (host.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }

    std::lock_guard lock(profileMutex);
    auto bytes = winapi::detail::ReadWholeFile(host);
    if (!bytes && errno != ENOENT) {
        // A file that exists but cannot be read cannot be rewritten without losing it.
        SetLastError(winapi::detail::ErrorFromErrno(errno, host));
        return FALSE;
    }
    bool existed = bytes.has_value();
    Document document(std::move(bytes).value_or(std::string()));
    std::optional<std::string> updated = !lpKeyName ? document.WithoutSection(lpAppName)
                                         : !lpString
                                             ? document.WithoutKey(lpAppName, lpKeyName)
                                             : document.WithValue(lpAppName, lpKeyName, lpString);
    if (!updated) {
        if (existed) return TRUE;
        updated.emplace();  // Windows creates the file even when there was nothing to delete
    }
    if (DWORD error = winapi::detail::ReplaceFileContents(host, *updated)) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

namespace winapi {

void SetProfileOverride(std::string_view fileName, std::string_view section, std::string_view key,
                        std::string value) {
    std::lock_guard lock(overridesMutex);
    overrides.push_back(
        {std::string(fileName), std::string(section), std::string(key), std::move(value)});
}

}  // namespace winapi
