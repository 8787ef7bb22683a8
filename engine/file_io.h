// file_io.h: the engine's file access: reading a whole regular file into memory (a private copy,
// so that a file replaced or cut short later cannot fault the process) and the durable append
// of one line that never truncates, safe against other processes appending at the same time.
// One implementation per target: POSIX natively (file_io_posix.cpp, through the Windows path
// rule), the Win32 file API on win32 (file_io_win32.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vspell.h"

namespace vspell {

// Why a file operation failed.
enum class FileStatus {
    Ok,
    NotFound,       // no such file
    FolderMissing,  // its folder does not exist
    Directory,      // the path names a folder
    NotRegular,     // a pipe, a device or the like, never opened for reading or writing
    ReadOnly,       // a read-only file, or one on a read-only file system
    AccessDenied,   // not allowed for this user
    DiskFull,       // no room left, or over the size limit
    TooLarge,       // more than the engine reads
    Damaged,        // read, but not a file of the expected kind (the dictionary's verdict)
    Failed,         // any other error of the system
};

// The reason in words, for a message: "the file is read-only".
const char* Describe(FileStatus status);

// `path` as a message names it: on win32 as it is; natively with the file's place on this
// machine after it ("C:\custom.vtc (/home/u/.local/share/tolven/custom.vtc)").
std::string DisplayPath(const std::string& path);

// What tells one state of a file from another without reading it: which file it is (device and
// file number natively, volume serial number and file index on win32), its size and its times
// (natively the last change of the data and of the file's status, to the nanosecond the file
// system keeps; on win32 the last write). Equal stamps do not prove equal contents: file times
// are coarse, two writes within one tick of the clock can leave the same stamp.
struct FileStamp {
    uint64_t device = 0, file = 0, size = 0;
    int64_t modified = 0, modifiedNs = 0, changed = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file's bytes, read once; empty (data() null) when nothing was read.
class FileBytes {
  public:
    const unsigned char* data() const { return data_.get(); }
    size_t size() const { return size_; }
    // The file's stamp as it was opened for the read.
    const FileStamp& Stamp() const { return stamp_; }

    // Reads the whole regular file at `path`. Never blocks on a FIFO or a device, which are
    // refused (NotRegular). Files over `limit` bytes are refused (TooLarge).
    FileStatus Read(const char* path, size_t limit);

  private:
    std::unique_ptr<unsigned char[]> data_;
    size_t size_ = 0;
    FileStamp stamp_;
};

// A regular file to be read at any offset for as long as this lives: a dictionary's parts that
// are read only when first needed. What was opened is what is read, or nothing: natively the
// descriptor is held, so that a file replaced (renamed over) or removed meanwhile is read on as
// it was; on win32, where an open file can be neither replaced nor removed, the handle is let go
// (LetGo) and each later read opens the file again by its path, and fails unless it is still the
// same file with the same stamp. A file rewritten in place is told by the checksums of what is
// read.
class FileReader {
  public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens the regular file at `path` (never waiting on a FIFO or a device, which are refused
    // as NotRegular); its stamp is then the file's as it was opened.
    FileStatus Open(const char* path);
    const FileStamp& Stamp() const { return stamp_; }
    // Reads `size` bytes at `offset` into `out`; Failed when fewer are there, or when the file
    // was let go and is no longer the one that was opened.
    FileStatus ReadAt(uint64_t offset, unsigned char* out, size_t size) const;
    // The reads that follow may come much later: on win32 the handle is closed (natively the
    // descriptor stays).
    void LetGo();

  private:
    intptr_t handle_ = -1;  // a descriptor natively, a HANDLE on win32
    std::string path_;      // to open it again on win32
    FileStamp stamp_;
};

// The stamp of the regular file at `path` as it is now, and its first `size` bytes in `head`
// (`got` of them: fewer when the file is shorter). Never blocks, as FileBytes::Read.
FileStatus PeekFile(const char* path, FileStamp& stamp, unsigned char* head, size_t size,
                    size_t& got);

// Reads the whole file into `out` (a missing file is NotFound, `out` then empty).
FileStatus ReadWholeFile(const char* path, std::string& out);

// The one byte that appenders lock, on both targets (vspell.h): far past any real file's end,
// so that the lock (mandatory on Windows) never keeps a reader from the words. Wine's server
// holds a LockFileEx range as a POSIX record lock of the same range, so the native engine's
// record lock of this byte and the win32 engine's LockFileEx of it under Wine exclude each other.
inline constexpr uint64_t kAppendLockOffset = VS_CUSTOM_APPEND_LOCK_OFFSET;

// Appends `line` and a CR LF to the file (created when absent), after a CR LF of its own when
// the file does not end in a line break (CR or LF), then flushes it to the disk. The look at
// the last byte and the write happen under an exclusive lock of kAppendLockOffset and the
// write goes to the end of the file in one call, so that appends of other processes never mix
// with it. A failed or short write cuts the file back to its old size. The file is never
// rewritten.
FileStatus AppendLineDurably(const char* path, std::string_view line);

namespace detail {
// The target's read of a whole regular file, without blocking on a FIFO or a device: fills the
// buffer that `room(size)` gives with the file's `size` bytes; `got` is how many arrived (fewer
// when the file was cut short meanwhile); `stamp` is the file's as it was opened.
FileStatus ReadRegularFile(const char* path, size_t limit,
                           const std::function<unsigned char*(size_t)>& room, size_t& got,
                           FileStamp& stamp);
}  // namespace detail

}  // namespace vspell
