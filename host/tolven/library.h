// library.h: one loaded module (TOLVEN32.dll or VSPELL32.dll) through the Win32 loader:
// LoadLibraryA when made, FreeLibrary when destroyed, and its exports by name. The program
// reaches the plug-in and the engine only this way, never by linking to them.
#pragma once

#include <windows.h>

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
        // Through void(*)(), the type that converts to every function type without a warning.
        return reinterpret_cast<F>(reinterpret_cast<void (*)()>(Lookup(symbol)));
    }

    const std::string& name() const { return name_; }
    HMODULE handle() const { return module_; }

  private:
    FARPROC Lookup(const char* symbol) const;

    std::string name_;
    HMODULE module_ = nullptr;
};

}  // namespace tolven
