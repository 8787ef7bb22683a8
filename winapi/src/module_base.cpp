// module_base.cpp: instance handles of native modules: the load address of the object that
// holds an address, the main program's, and the file behind a handle, through dladdr and
// dl_iterate_phdr.
#include "module_base.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

namespace winapi::detail {
namespace {

// The lowest mapped address of an object: its load bias plus its first PT_LOAD segment's
// address, rounded down to the page, which is what dladdr reports as dli_fbase.
uintptr_t BaseOf(const dl_phdr_info* info) {
    uintptr_t lowest = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest)
            lowest = info->dlpi_phdr[i].p_vaddr;
    if (lowest == UINTPTR_MAX) return 0;
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return (info->dlpi_addr + lowest) & ~(page - 1);
}

struct Search {
    uintptr_t base;
    std::string name;
    bool found = false;
};

}  // namespace

HMODULE ModuleFromAddress(const void* address) {
    Dl_info info{};
    if (!address || !dladdr(address, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE MainModule() {
    uintptr_t base = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            *static_cast<uintptr_t*>(data) = BaseOf(info);
            return 1;  // the first object is the main program
        },
        &base);
    return reinterpret_cast<HMODULE>(base);
}

std::string ModulePath(HMODULE module) {
    if (!module) return {};
    if (module == MainModule()) {
        char path[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
    }
    Search search{reinterpret_cast<uintptr_t>(module), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (BaseOf(info) != s->base) return 0;
            s->name = info->dlpi_name ? info->dlpi_name : "";
            s->found = true;
            return 1;
        },
        &search);
    if (!search.found || search.name.empty()) return {};
    char resolved[PATH_MAX];
    return realpath(search.name.c_str(), resolved) ? std::string(resolved) : search.name;
}

}  // namespace winapi::detail
