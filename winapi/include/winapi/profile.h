// winapi/profile.h: native-only. A value that the profile services give for one key of one
// file for the rest of the process, in place of what the file holds, without changing the
// file: a host's choice for one run (tolven's --dict) that must never become the stored
// setting.
#pragma once

#include <windef.h>

#include <string>
#include <string_view>

namespace winapi {

// From now on GetPrivateProfileStringA and GetPrivateProfileIntA read `value` for `key` in
// `section` (names in any case) of the profile `fileName` (named as the profile services name
// it; compared by the host file it resolves to). Writes still go to the file. Thread-safe.
WINAPI_VISIBLE void SetProfileOverride(std::string_view fileName, std::string_view section,
                                       std::string_view key, std::string value);

}  // namespace winapi
