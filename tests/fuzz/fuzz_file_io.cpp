// fuzz_file_io.cpp: the file layer of the stand-alone fuzz build, where the fuzzer hands the
// dictionary its bytes in memory: every file operation fails.
#include "file_io.h"

namespace vspell {

std::string DisplayPath(const std::string& path) {
    return path;
}
FileStatus detail::ReadRegularFile(const char*, size_t,
                                   const std::function<unsigned char*(size_t)>&, size_t& got,
                                   FileStamp&) {
    got = 0;
    return FileStatus::NotFound;
}
FileStatus PeekFile(const char*, FileStamp&, unsigned char*, size_t, size_t& got) {
    got = 0;
    return FileStatus::NotFound;
}
FileReader::~FileReader() = default;
void FileReader::LetGo() {
    handle_ = -1;  // never open: no file opens
}
FileStatus FileReader::Open(const char*) {
    return FileStatus::NotFound;
}
FileStatus FileReader::ReadAt(uint64_t, unsigned char*, size_t) const {
    return FileStatus::Failed;
}
FileStatus AppendLineDurably(const char*, std::string_view) {
    return FileStatus::Failed;
}

}  // namespace vspell
