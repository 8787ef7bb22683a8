// fuzz_file_io.cpp: the file layer of the stand-alone fuzz build, where the fuzzer hands the
// dictionary its bytes in memory: every file operation fails.
#include "file_io.h"

namespace vspell {

MappedFile::MappedFile(const char*) {}
MappedFile::~MappedFile() { Close(); }
MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }
MappedFile& MappedFile::operator=(MappedFile&&) noexcept { return *this; }
void MappedFile::Close() {}
bool ReadWholeFile(const char*, std::string& out) {
    out.clear();
    return false;
}
bool AppendLineDurably(const char*, std::string_view) { return false; }

}  // namespace vspell
