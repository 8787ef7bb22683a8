// file_io.cpp: MappedFile, ReadWholeFile and AppendLineDurably over CreateFileA,
// CreateFileMappingA/MapViewOfFile, ReadFile, SetFilePointer, WriteFile and FlushFileBuffers.
#include "file_io.h"

#include <windows.h>

#include <utility>

namespace vspell {
namespace {

// Closes a file handle when it goes out of scope.
struct FileHandle {
    HANDLE h;
    explicit FileHandle(HANDLE handle) : h(handle) {}
    ~FileHandle() {
        if (ok())
            CloseHandle(h);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool ok() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};

bool WriteAll(HANDLE h, const char* data, size_t size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

MappedFile::MappedFile(const char* path) {
    if (!path)
        return;
    FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok())
        return;
    DWORD high = 0;
    DWORD low = GetFileSize(file.h, &high);
    if (low == INVALID_FILE_SIZE || high != 0 || low == 0)
        return;
    HANDLE mapping = CreateFileMappingA(file.h, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping)
        return;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (!view) {
        CloseHandle(mapping);
        return;
    }
    mapping_ = mapping;
    data_ = static_cast<const unsigned char*>(view);
    size_ = low;
}

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapping_ = std::exchange(other.mapping_, nullptr);
    }
    return *this;
}

void MappedFile::Close() {
    if (data_)
        UnmapViewOfFile(data_);
    if (mapping_)
        CloseHandle(mapping_);
    data_ = nullptr;
    mapping_ = nullptr;
    size_ = 0;
}

bool ReadWholeFile(const char* path, std::string& out) {
    out.clear();
    if (!path)
        return false;
    FileHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok())
        return false;
    DWORD high = 0;
    DWORD size = GetFileSize(file.h, &high);
    if (size == INVALID_FILE_SIZE || high != 0)
        return false;
    out.resize(size);
    size_t got = 0;
    while (got < out.size()) {
        DWORD n = 0;
        if (!ReadFile(file.h, out.data() + got, static_cast<DWORD>(out.size() - got), &n,
                      nullptr) ||
            n == 0)
            break;
        got += n;
    }
    out.resize(got);
    return true;
}

bool AppendLineDurably(const char* path, std::string_view line) {
    if (!path)
        return false;
    FileHandle file(CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok())
        return false;
    std::string text;
    DWORD high = 0;
    DWORD size = GetFileSize(file.h, &high);
    if (size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        return false;
    if (size > 0 || high > 0) {
        // Start on a line of our own when the last line has no break.
        char last = '\n';
        DWORD n = 0;
        LONG back = -1;
        if (SetFilePointer(file.h, back, nullptr, FILE_END) == INVALID_SET_FILE_POINTER ||
            !ReadFile(file.h, &last, 1, &n, nullptr))
            return false;
        if (n == 1 && last != '\n')
            text = "\r\n";
    }
    text.append(line);
    text += "\r\n";
    if (SetFilePointer(file.h, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
        return false;
    return WriteAll(file.h, text.data(), text.size()) && FlushFileBuffers(file.h);
}

}  // namespace vspell
