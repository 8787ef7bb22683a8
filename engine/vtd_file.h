// vtd_file.h: one .VTD file's bytes as the engine holds them: all of it read when it opens (a
// version 2, 3 or 4 file), or in a version 5 file the checked part that every check of a word
// reads, and the other parts read when they are first asked for, each checked against its own
// checksum. Shared, never written but to fill a part in once, by the instances that open the
// same unchanged file (kept_dictionary.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "file_io.h"

namespace vspell {

class VtdFile {
  public:
    // Bytes held elsewhere, the whole file, which must outlive this (Dictionary::Attach).
    static std::shared_ptr<VtdFile> Wrap(const unsigned char* data, size_t size);

    // Reads the file at `path`: its checked part when its header is a version 5 one (and keeps
    // a FileReader of it for the other parts), else all of it. Files over `limit` bytes are
    // TooLarge.
    FileStatus Read(const char* path, size_t limit);

    // The bytes read when the file opened, from its first byte on.
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    // The size of the whole file.
    uint64_t FileSize() const { return fileSize_; }
    // The file's stamp as it was read (nothing for wrapped bytes).
    const FileStamp& Stamp() const { return stamp_; }

    // The parts a version 5 file reads when first needed.
    enum class PartId { Suggestions, Context };
    // The `size` bytes at `offset` of the file, whose PartChecksum must be `checksum`: read the
    // first time they are asked for (or taken from the bytes already read), checked once, then
    // kept. Null when they cannot be read or their checksum differs; asked again, the answer is
    // the same. The caller names the part; each part is asked for with the same place.
    const unsigned char* Part(PartId part, uint32_t offset, uint32_t size, uint32_t checksum) const;

  private:
    struct Loaded {
        bool tried = false;
        const unsigned char* at = nullptr;
        std::unique_ptr<unsigned char[]> bytes;
    };

    // Reads and checks one part (under lock_).
    const unsigned char* Load(Loaded& loaded, uint32_t offset, uint32_t size,
                              uint32_t checksum) const;

    std::unique_ptr<unsigned char[]> owned_;
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    uint64_t fileSize_ = 0;
    FileStamp stamp_;
    // Held open while parts are still to be read: closed once each part the file has was tried.
    mutable std::unique_ptr<FileReader> reader_;
    mutable int unread_ = 0;
    mutable std::mutex lock_;
    mutable Loaded parts_[2];
};

}  // namespace vspell
