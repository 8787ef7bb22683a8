// resources_registry.h (internal): lookups in the registry of embedded resources, for the
// services that read a module's resources (icons, dialogs), and the resource handle functions
// over it that DialogBoxParamA uses (not exported).
#pragma once

#include <winapi/res_format.h>

namespace winapi::detail {

// The first entry of `module` of this type and name (Win32 name arguments); null with the
// Windows error code in `*error` when there is none.
const ResourceEntry* FindResourceEntry(HMODULE module, LPCSTR name, LPCSTR type, DWORD* error);
// Whether `entry` is a registered entry (a valid HRSRC).
bool IsResourceEntry(const void* entry);

}  // namespace winapi::detail

// The Win32 forms of the lookup: a null module is the main program's.
HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
