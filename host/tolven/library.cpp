// library.cpp: loading and unloading a module and looking up its exports, with messages that
// say which module or export is missing.
#include "library.h"

#include "failure.h"
#include "install_layout.h"

namespace tolven {

Library::Library(const std::string& name) : name_(name) {
    std::filesystem::path directory = ModuleDirectory();
    module_ = LoadLibraryA((directory / name).c_str());
    if (!module_)
        throw Failure("cannot load " + name + " from " + directory.string() + " (error " +
                      std::to_string(GetLastError()) + ")");
}

Library::~Library() {
    if (module_) FreeLibrary(module_);
}

void Library::ThrowMissing(const char* symbol) const {
    throw Failure(name_ + " does not export " + symbol);
}

}  // namespace tolven
