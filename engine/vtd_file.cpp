// vtd_file.cpp: reading a .VTD file whole or by its parts, and the parts read when first asked
// for, under a lock (instances on several threads may share the file).
#include "vtd_file.h"

#include <cstring>

#include "vtd_format.h"

namespace vspell {

std::shared_ptr<VtdFile> VtdFile::Wrap(const unsigned char* data, size_t size) {
    auto file = std::make_shared<VtdFile>();
    file->data_ = data;
    file->size_ = size;
    file->fileSize_ = size;
    return file;
}

FileStatus VtdFile::Read(const char* path, size_t limit) {
    auto reader = std::make_unique<FileReader>();
    if (FileStatus status = reader->Open(path); status != FileStatus::Ok) return status;
    const uint64_t fileSize = reader->Stamp().size;
    if (fileSize > limit) return FileStatus::TooLarge;
    // A version 5 header says how much of the file opening needs; anything else is read whole
    // and judged by the dictionary.
    size_t want = static_cast<size_t>(fileSize);
    unsigned char head[vtd::kHeaderSizeV5];
    if (fileSize >= sizeof head && reader->ReadAt(0, head, sizeof head) == FileStatus::Ok) {
        vtd::Header h;
        vtd::PartsHeader ph;
        std::memcpy(&h, head, sizeof h);
        std::memcpy(&ph, head + vtd::kHeaderSizeV3, sizeof ph);
        if (std::memcmp(h.magic, vtd::kMagic, sizeof h.magic) == 0 && h.version == vtd::kVersion &&
            h.headerSize == vtd::kHeaderSizeV5 && h.fileSize == fileSize &&
            ph.checkedSize >= sizeof head && ph.checkedSize <= fileSize) {
            want = ph.checkedSize;
            unread_ = ph.contextSize != 0 ? 2 : 1;
        }
    }
    auto bytes = std::make_unique_for_overwrite<unsigned char[]>(want ? want : 1);
    if (reader->ReadAt(0, bytes.get(), want) != FileStatus::Ok) return FileStatus::Damaged;
    owned_ = std::move(bytes);
    data_ = owned_.get();
    size_ = want;
    fileSize_ = fileSize;
    stamp_ = reader->Stamp();
    if (want < fileSize) {
        reader->LetGo();
        reader_ = std::move(reader);
    }
    return FileStatus::Ok;
}

const unsigned char* VtdFile::Part(PartId part, uint32_t offset, uint32_t size,
                                   uint32_t checksum) const {
    std::lock_guard<std::mutex> hold(lock_);
    Loaded& loaded = parts_[static_cast<int>(part)];
    if (loaded.tried) return loaded.at;
    loaded.tried = true;
    const unsigned char* at = Load(loaded, offset, size, checksum);
    if (--unread_ <= 0) reader_.reset();  // nothing more to read from the file
    return at;
}

const unsigned char* VtdFile::Load(Loaded& loaded, uint32_t offset, uint32_t size,
                                   uint32_t checksum) const {
    if (uint64_t{offset} + size > fileSize_) return nullptr;
    const unsigned char* at = nullptr;
    if (uint64_t{offset} + size <= size_) {
        at = data_ + offset;
    } else {
        auto bytes = std::make_unique_for_overwrite<unsigned char[]>(size ? size : 1);
        if (!reader_ || reader_->ReadAt(offset, bytes.get(), size) != FileStatus::Ok)
            return nullptr;
        loaded.bytes = std::move(bytes);
        at = loaded.bytes.get();
    }
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (vtd::PartChecksum(at, size) != checksum) {
        loaded.bytes.reset();
        return nullptr;
    }
#else
    (void)checksum;
#endif
    loaded.at = at;
    return at;
}

}  // namespace vspell
