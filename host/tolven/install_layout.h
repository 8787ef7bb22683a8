// install_layout.h: where the program finds the modules it loads (TOLVEN32.dll, VSPELL32.dll)
// and the dictionaries it links into the data directory: beside the program in a build tree,
// and under the prefix it is installed in (PREFIX/lib/tolven, PREFIX/share/tolven) otherwise.
#pragma once

#include <filesystem>

namespace tolven {

// The directory that holds the running program.
std::filesystem::path ProgramDirectory();

// The directory that holds TOLVEN32.dll and VSPELL32.dll.
std::filesystem::path ModuleDirectory();

// The directory that holds the dictionaries that come with the program (AMERICAN.VTD).
std::filesystem::path DictionaryDirectory();

}  // namespace tolven
