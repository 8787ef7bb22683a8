// resources.cpp: the registry of modules' embedded resources and the internal resource services
// over it: FindResourceA, LoadResource, LockResource and SizeofResource. A module's .res bytes
// are filed under the module that holds them, found from their own address.
#include <winapi/res_format.h>
#include <winapi/resources.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "module_base.h"
#include "resources_registry.h"

namespace winapi::detail {
namespace {

// One registered block of .res bytes. Its entries are filled once and not changed afterwards, so
// their addresses can serve as HRSRC handles for as long as the block stays registered.
struct Registered {
    const unsigned char* begin;
    HMODULE module;
    std::vector<ResourceEntry> entries;
};

// A static inside the function is built on first use, so a registration made during static
// initialization finds it ready in whatever order the files are initialized.
std::vector<std::unique_ptr<Registered>>& Registry() {
    static std::vector<std::unique_ptr<Registered>> registry;
    return registry;
}

}  // namespace

// A module may have several blocks; they are searched in the order of registration and the first
// match wins. On success `*error` is left as it was.
const ResourceEntry* FindResourceEntry(HMODULE module, LPCSTR name, LPCSTR type, DWORD* error) {
    bool anyResources = false;
    bool typeFound = false;
    for (const auto& r : Registry()) {
        if (r->module != module) continue;
        anyResources = true;
        for (const ResourceEntry& e : r->entries) {
            if (!e.type.Matches(type)) continue;
            typeFound = true;
            if (e.name.Matches(name)) return &e;
        }
    }
    // The error names the furthest stage reached: a module with only dialogs gives "type not
    // found" for an icon, but "name not found" for a dialog it lacks.
    if (error)
        *error = !anyResources ? 1812  // ERROR_RESOURCE_DATA_NOT_FOUND
                 : !typeFound  ? ERROR_RESOURCE_TYPE_NOT_FOUND
                               : ERROR_RESOURCE_NAME_NOT_FOUND;
    return nullptr;
}

// Only addresses are compared and `entry` is never dereferenced, so a stale or made-up handle can
// be passed in.
bool IsResourceEntry(const void* entry) {
    for (const auto& r : Registry())
        for (const ResourceEntry& e : r->entries)
            if (&e == entry) return true;
    return false;
}

}  // namespace winapi::detail

namespace winapi {

ResourceRegistration::ResourceRegistration(const unsigned char* begin, const unsigned char* end)
    : begin_(begin) {
    auto r = std::make_unique<detail::Registered>();
    r->begin = begin;
    r->module = detail::ModuleFromAddress(begin);
    // An end at or before begin registers a block without entries. The entries refer to the bytes
    // in place, so the bytes must last as long as the registration.
    r->entries = ParseResFile(begin, end > begin ? static_cast<size_t>(end - begin) : 0);
    detail::Registry().push_back(std::move(r));
}

ResourceRegistration::~ResourceRegistration() {
    auto& registry = detail::Registry();
    // The start address is the key for removal. Handles and entry pointers obtained from this
    // block dangle afterwards.
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [this](const auto& r) { return r->begin == begin_; }),
                   registry.end());
}

}  // namespace winapi

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    if (!lpName || !lpType) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD error = 0;
    const winapi::ResourceEntry* entry = winapi::detail::FindResourceEntry(
        hModule ? hModule : winapi::detail::MainModule(), lpName, lpType, &error);
    if (!entry) {
        SetLastError(error);
        return nullptr;
    }
    // The handle is the entry's own address, which LoadResource and SizeofResource check and cast
    // back.
    return reinterpret_cast<HRSRC>(const_cast<winapi::ResourceEntry*>(entry));
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo || !winapi::detail::IsResourceEntry(hResInfo)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The result points straight at the embedded bytes: nothing is allocated, and the caller has
    // nothing to free.
    return const_cast<unsigned char*>(reinterpret_cast<winapi::ResourceEntry*>(hResInfo)->data);
}

LPVOID LockResource(HGLOBAL hResData) {
    // LoadResource already gave the address of the data, so there is nothing left to lock.
    return hResData;
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo || !winapi::detail::IsResourceEntry(hResInfo)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return reinterpret_cast<winapi::ResourceEntry*>(hResInfo)->size;
}
