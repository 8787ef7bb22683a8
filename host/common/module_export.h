// module_export.h: a loaded module's export looked up by name and given the function type the
// caller expects. One place for the cast that GetProcAddress's FARPROC needs, used by both
// hosts and by every test that loads a module itself.
#pragma once

#include <windows.h>

namespace tolven_host {

// The export `name` of `module` as a function of type F (a function pointer type), or null when
// the module has no such export. Goes through void(*)(), which converts to every function
// pointer type without a warning.
template <class F>
F ModuleExport(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace tolven_host
