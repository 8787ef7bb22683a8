// file_io.h: the engine's file access, through the Win32 file API on both targets: a read-only
// mapping of a whole file, reading a whole file, and a durable append that never truncates.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vspell {

// A read-only view of a whole file. Empty (data() null) when the file cannot be opened or
// mapped, or is empty.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const char* path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    void Close();
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    void* mapping_ = nullptr;  // the file-mapping object's handle
};

// Reads the whole file into `out`. False (and `out` empty) when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string& out);

// Appends `line` and a CR LF to the file (created when absent), after a line break of its own
// when the file does not end in one, then flushes it to the disk. The file is never truncated
// or rewritten. False when any step fails.
bool AppendLineDurably(const char* path, std::string_view line);

}  // namespace vspell
