// install_layout.cpp: the build tree has the plug-in beside the program; an installed program
// finds its modules and dictionaries by the paths from its bin directory that the build gives
// it (TOLVEN_MODULE_DIR, TOLVEN_DICTIONARY_DIR), so a prefix can be moved as a whole.
#include "install_layout.h"

#include <plugin_entries.h>

#include <system_error>

#ifndef TOLVEN_MODULE_DIR
#define TOLVEN_MODULE_DIR "../lib/tolven"
#endif
#ifndef TOLVEN_DICTIONARY_DIR
#define TOLVEN_DICTIONARY_DIR "../share/tolven"
#endif

namespace tolven {
namespace fs = std::filesystem;
namespace {

bool InBuildTree() {
    std::error_code error;
    return fs::exists(ProgramDirectory() / tolven_host::kPluginModule, error);
}

fs::path FromProgram(const char* relative) {
    if (InBuildTree()) return ProgramDirectory();
    return (ProgramDirectory() / relative).lexically_normal();
}

}  // namespace

fs::path ProgramDirectory() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : exe.parent_path();
}

fs::path ModuleDirectory() {
    return FromProgram(TOLVEN_MODULE_DIR);
}

fs::path DictionaryDirectory() {
    return FromProgram(TOLVEN_DICTIONARY_DIR);
}

}  // namespace tolven
