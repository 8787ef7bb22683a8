// library.cpp: loading and unloading a module and looking up its exports, with messages that
// say which module or export is missing.
#include "library.h"

#include "failure.h"

namespace tolven {

Library::Library(const std::string& name) : name_(name) {
    module_ = LoadLibraryA(name.c_str());
    if (!module_)
        throw Failure("cannot load " + name + " (error " + std::to_string(GetLastError()) +
                      "); it belongs in the directory of the tolven program");
}

Library::~Library() {
    if (module_) FreeLibrary(module_);
}

void Library::ThrowMissing(const char* symbol) const {
    throw Failure(name_ + " does not export " + symbol);
}

}  // namespace tolven
