// module.cpp: module loading over the dynamic loader: LoadLibraryA, FreeLibrary and
// GetProcAddress with Windows' reference counts and DllEntryPoint calls, GetModuleHandleA and
// GetModuleHandleExA. A module's handle is its load address.
#include <windows.h>
#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winapi/paths.h>

#include <algorithm>
#include <map>
#include <string>

#include "module_base.h"

namespace {

using EntryPoint = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// A module that LoadLibraryA (or a counting GetModuleHandleExA) holds.
struct Loaded {
    void* dl = nullptr;     // the loader's handle; dlclose'd once per reference
    int references = 0;     // LoadLibraryA and counting GetModuleHandleExA calls not yet freed
    bool attached = false;  // DllEntryPoint had DLL_PROCESS_ATTACH and is owed the detach
    bool pinned = false;    // stays loaded whatever FreeLibrary says
};

std::map<HMODULE, Loaded>& LoadedModules() {
    static std::map<HMODULE, Loaded> modules;
    return modules;
}

// Names that Windows programs load from the system; natively the subset itself serves them.
bool IsSystemModuleName(const std::string& name) {
    static const char* const kNames[] = {"kernel32.dll", "user32.dll",   "comdlg32.dll",
                                         "riched32.dll", "riched20.dll", "gdi32.dll"};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](const char* n) { return strcasecmp(n, name.c_str()) == 0; });
}

HMODULE SubsetModule() {
    return winapi::detail::ModuleFromAddress(reinterpret_cast<void*>(&LoadLibraryA));
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A module name as Windows completes it: ".dll" when it has no extension; a trailing '.' means
// "no extension" and is dropped.
std::string WithDefaultExtension(std::string name) {
    std::string base = BaseName(name);
    if (!base.empty() && base.back() == '.')
        name.pop_back();
    else if (base.find('.') == std::string::npos)
        name += ".dll";
    return name;
}

std::string Directory(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// `name` in `dir`, matched without regard to case (an exact match first); "" when absent.
std::string FindInDirectory(const std::string& dir, const std::string& name) {
    std::string exact = dir + "/" + name;
    if (IsFile(exact)) return exact;
    std::string found;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (strcasecmp(e->d_name, name.c_str()) == 0 && IsFile(dir + "/" + e->d_name) &&
                (found.empty() || BaseName(found) > e->d_name))
                found = dir + "/" + e->d_name;
        }
        closedir(d);
    }
    return found;
}

bool IsWindowsPath(const std::string& name) {
    return name.find('\\') != std::string::npos ||
           (name.size() >= 2 && name[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(name[0])));
}

HMODULE FindLoaded(const std::string& name);

// The file that LoadLibraryA loads for `name`: a Windows path through the path rule, a POSIX
// path as it is, and a bare name as the module of that name already loaded, wherever it came
// from, else from the main program's directory, then the current one.
std::string Locate(const std::string& name) {
    if (IsWindowsPath(name)) return winapi::ResolvePath(name);
    if (name.find('/') != std::string::npos) return name;
    if (HMODULE loaded = FindLoaded(name))
        if (std::string path = winapi::detail::ModulePath(loaded); !path.empty()) return path;
    std::string mainDir = Directory(winapi::detail::ModulePath(winapi::detail::MainModule()));
    if (std::string path = FindInDirectory(mainDir, name); !path.empty()) return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd))
        if (std::string path = FindInDirectory(cwd, name); !path.empty()) return path;
    return {};
}

HMODULE BaseOfHandle(void* dl) {
    link_map* map = nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    return winapi::detail::ModuleFromAddress(map->l_ld);
}

// The module's own DllEntryPoint (not one of a library it depends on), or null.
EntryPoint EntryOf(void* dl, HMODULE base) {
    void* symbol = dlsym(dl, "DllEntryPoint");
    if (!symbol || winapi::detail::ModuleFromAddress(symbol) != base) return nullptr;
    return reinterpret_cast<EntryPoint>(symbol);
}

// Finds a loaded object by its file name (or full path), without regard to case.
HMODULE FindLoaded(const std::string& name) {
    struct Search {
        std::string name;
        bool byPath;
        uintptr_t address = 0;
    } search{name, name.find('/') != std::string::npos};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.empty()) return 0;  // the main program (found below) or the vDSO
            if (s->byPath ? path == s->name
                          : strcasecmp(BaseName(path).c_str(), s->name.c_str()) == 0) {
                s->address = info->dlpi_addr;
                for (int i = 0; i < info->dlpi_phnum; ++i)
                    if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
                        s->address = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
                return 1;
            }
            return 0;
        },
        &search);
    if (search.address)
        return winapi::detail::ModuleFromAddress(reinterpret_cast<void*>(search.address));
    std::string mainPath = winapi::detail::ModulePath(winapi::detail::MainModule());
    if (search.byPath ? mainPath == name
                      : strcasecmp(BaseName(mainPath).c_str(), name.c_str()) == 0)
        return winapi::detail::MainModule();
    return nullptr;
}

// Takes one more reference on a module that is already loaded (GetModuleHandleExA).
void AddReference(HMODULE module, bool pin) {
    Loaded& m = LoadedModules()[module];
    std::string path = winapi::detail::ModulePath(module);
    int flags = RTLD_NOW | RTLD_NOLOAD | (pin ? RTLD_NODELETE : 0);
    void* dl = module == winapi::detail::MainModule() ? dlopen(nullptr, RTLD_NOW)
                                                      : dlopen(path.c_str(), flags);
    if (!m.dl)
        m.dl = dl;
    else if (dl)
        dlclose(dl);  // as in LoadLibraryA: one loader reference, ours counted here
    if (pin) m.pinned = true;
    ++m.references;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
    if (!lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string name = WithDefaultExtension(lpLibFileName);
    if (IsSystemModuleName(BaseName(name))) return SubsetModule();
    if (BaseName(name) == name && FindLoaded(name) == winapi::detail::MainModule())
        return winapi::detail::MainModule();
    std::string path = Locate(name);
    if (path.empty() || !IsFile(path)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    HMODULE base = BaseOfHandle(dl);
    auto& modules = LoadedModules();
    Loaded& m = modules[base];
    if (m.references++ > 0) {
        dlclose(dl);  // one loader reference per module is enough; ours are counted here
        return base;
    }
    m.dl = dl;
    if (EntryPoint entry = EntryOf(dl, base)) {
        if (!entry(reinterpret_cast<HINSTANCE>(base), DLL_PROCESS_ATTACH, nullptr)) {
            entry(reinterpret_cast<HINSTANCE>(base), DLL_PROCESS_DETACH, nullptr);
            modules.erase(base);
            dlclose(dl);
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
        m.attached = true;
    }
    return base;
}

BOOL FreeLibrary(HMODULE hLibModule) {
    auto& modules = LoadedModules();
    auto it = modules.find(hLibModule);
    if (it == modules.end()) {
        if (hLibModule && hLibModule == SubsetModule()) return TRUE;
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Loaded& m = it->second;
    if (--m.references > 0 || m.pinned) {
        m.references = std::max(m.references, 1);
        return TRUE;
    }
    Loaded gone = m;
    modules.erase(it);
    if (gone.attached)
        if (EntryPoint entry = EntryOf(gone.dl, hLibModule))
            entry(reinterpret_cast<HINSTANCE>(hLibModule), DLL_PROCESS_DETACH, nullptr);
    if (gone.dl) dlclose(gone.dl);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    if (!hModule || !lpProcName) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (IS_INTRESOURCE(lpProcName)) {  // natively modules export by name only
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* dl = nullptr;
    bool borrowed = false;
    if (auto it = LoadedModules().find(hModule); it != LoadedModules().end() && it->second.dl) {
        dl = it->second.dl;
    } else if (hModule == winapi::detail::MainModule()) {
        dl = dlopen(nullptr, RTLD_NOW);
        borrowed = true;
    } else if (std::string path = winapi::detail::ModulePath(hModule); !path.empty()) {
        dl = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        borrowed = true;
    }
    if (!dl) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(dl, lpProcName);
    // Only the module's own exports count, not those of the libraries it depends on.
    if (symbol && winapi::detail::ModuleFromAddress(symbol) != hModule) symbol = nullptr;
    if (borrowed) dlclose(dl);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    if (!lpModuleName) return winapi::detail::MainModule();
    std::string name = WithDefaultExtension(lpModuleName);
    if (IsSystemModuleName(BaseName(name))) return SubsetModule();
    if (IsWindowsPath(name)) name = winapi::ResolvePath(name);
    HMODULE module = name.empty() ? nullptr : FindLoaded(name);
    if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
    return module;
}

BOOL GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule) {
    if (!phModule || ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) &&
                      (dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HMODULE module = (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
                         ? winapi::detail::ModuleFromAddress(lpModuleName)
                         : GetModuleHandleA(lpModuleName);
    *phModule = module;
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (!(dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) && module != SubsetModule())
        AddReference(module, (dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) != 0);
    return TRUE;
}
