// module_base.h (internal): how a native module is named by its instance handle: the address at
// which the dynamic loader mapped it (dladdr's dli_fbase), as a Windows module's handle is its
// load address. Shared by the resource registry and module loading.
#pragma once

#include <windows.h>

#include <string>

namespace winapi::detail {

// The module that holds `address`, or null for an address in no loaded module.
HMODULE ModuleFromAddress(const void* address);
// The main program.
HMODULE MainModule();
// The file a module was loaded from, as an absolute path where it can be found; empty for a
// handle that is no loaded module.
std::string ModulePath(HMODULE module);

}  // namespace winapi::detail
