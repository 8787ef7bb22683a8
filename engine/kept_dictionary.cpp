// kept_dictionary.cpp: the one dictionary kept for the process, under a mutex (instances may
// open dictionaries on several threads); the file is looked at outside it.
#include "kept_dictionary.h"

#include <cstring>
#include <mutex>

#include "vtd_format.h"

namespace vspell {
namespace {

struct Kept {
    std::mutex lock;
    std::shared_ptr<const VtdFile> bytes;
};

Kept& TheKept() {
    static Kept kept;
    return kept;
}

}  // namespace

std::shared_ptr<const VtdFile> KeptDictionary(const char* path) {
    std::shared_ptr<const VtdFile> bytes;
    {
        std::lock_guard<std::mutex> hold(TheKept().lock);
        bytes = TheKept().bytes;
    }
    if (!bytes || bytes->size() < vtd::kHeaderSize) return nullptr;
    FileStamp now;
    unsigned char head[vtd::kHeaderSize];
    size_t got = 0;
    if (PeekFile(path, now, head, sizeof head, got) != FileStatus::Ok || got != sizeof head ||
        now != bytes->Stamp() || std::memcmp(head, bytes->data(), sizeof head) != 0)
        return nullptr;
    return bytes;
}

void KeepDictionary(std::shared_ptr<const VtdFile> bytes) {
    std::shared_ptr<const VtdFile> replaced;  // freed outside the lock
    std::lock_guard<std::mutex> hold(TheKept().lock);
    replaced = std::move(TheKept().bytes);
    TheKept().bytes = std::move(bytes);
}

}  // namespace vspell
