// library.h: one loaded module (TOLVEN32.dll or VSPELL32.dll) through the Win32 loader:
// LoadLibraryA when made, FreeLibrary when destroyed, and its exports by name. The program
// reaches the plug-in and the engine only this way, never by linking to them.
#pragma once

#include <windows.h>
#include <module_export.h>

#include <string>

namespace tolven {

class Library {
  public:
    // Loads `name` from the program's module directory (ModuleDirectory()). Throws Failure,
    // naming the module, the directory and the loader's error, when it cannot be loaded.
    explicit Library(const std::string& name);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The export `symbol` as a function of type F. Throws Failure when the module lacks it.
    template <class F>
    F Entry(const char* symbol) const {
        F entry = tolven_host::ModuleExport<F>(module_, symbol);
        if (entry == nullptr) ThrowMissing(symbol);
        return entry;
    }

    const std::string& name() const { return name_; }
    HMODULE handle() const { return module_; }

  private:
    [[noreturn]] void ThrowMissing(const char* symbol) const;

    std::string name_;
    HMODULE module_ = nullptr;
};

}  // namespace tolven
