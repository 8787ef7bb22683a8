// file_io.cpp: what both targets' file layers share: the reasons of FileStatus in words and
// the reads into memory over the target's ReadRegularFile.
#include "file_io.h"

#include <cstdint>

namespace vspell {

// The switch has no default, so a compiler can warn when a new status lacks its words. Failed, and
// any value outside the enum, reach the last line.
const char* Describe(FileStatus status) {
    switch (status) {
        case FileStatus::Ok:
            return "no error";
        case FileStatus::NotFound:
            return "the file does not exist";
        case FileStatus::FolderMissing:
            return "its folder does not exist";
        case FileStatus::Directory:
            return "it is a folder, not a file";
        case FileStatus::NotRegular:
            return "it is not a regular file";
        case FileStatus::ReadOnly:
            return "the file is read-only";
        case FileStatus::AccessDenied:
            return "access is denied";
        case FileStatus::DiskFull:
            return "the disk is full";
        case FileStatus::TooLarge:
            return "the file is too large";
        case FileStatus::Damaged:
            return "the file is damaged";
        case FileStatus::Failed:
            break;
    }
    return "the system could not read or write it";
}

// Reads into locals and moves them into the members only on success, so a failed read leaves the
// earlier bytes, size and stamp together.
FileStatus FileBytes::Read(const char* path, size_t limit) {
    std::unique_ptr<unsigned char[]> bytes;
    size_t got = 0;
    FileStamp stamp;
    FileStatus status = detail::ReadRegularFile(
        path, limit,
        [&](size_t size) {
            // An empty file still gets a buffer, so data() is not null after a successful read.
            bytes = std::make_unique_for_overwrite<unsigned char[]>(size ? size : 1);
            return bytes.get();
        },
        got, stamp);
    if (status != FileStatus::Ok) return status;
    data_ = std::move(bytes);
    // May be less than stamp_.size when the file shrank during the read; the buffer past it is
    // uninitialised.
    size_ = got;
    stamp_ = stamp;
    return FileStatus::Ok;
}

FileStatus ReadWholeFile(const char* path, std::string& out) {
    out.clear();
    size_t got = 0;
    FileStamp stamp;
    FileStatus status = detail::ReadRegularFile(
        path, UINT32_MAX,
        [&](size_t size) {
            out.resize(size);
            return reinterpret_cast<unsigned char*>(out.data());
        },
        got, stamp);
    // Drops the zero bytes that resize() added but the read did not fill: if 60 of 100 bytes
    // arrive, 60 stay. A failure leaves nothing.
    out.resize(status == FileStatus::Ok ? got : 0);
    return status;
}

}  // namespace vspell
