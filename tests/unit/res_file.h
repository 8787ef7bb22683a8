// res_file.h: a compiled resource file (.res) read from disk, for the tests that check what
// windres wrote: its bytes, their entries, and a lookup by Win32 type and name.
#pragma once

#include <winapi/res_format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace test_support {

class ResFile {
  public:
    explicit ResFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        entries_ = winapi::ParseResFile(bytes_.data(), bytes_.size());
    }
    ResFile(const ResFile&) = delete;
    ResFile& operator=(const ResFile&) = delete;

    const std::vector<winapi::ResourceEntry>& Entries() const { return entries_; }

    // The first entry of this type and name (MAKEINTRESOURCE(n), "#n" or a name), or null.
    const winapi::ResourceEntry* Find(LPCSTR type, LPCSTR name) const {
        for (const winapi::ResourceEntry& e : entries_)
            if (e.type.Matches(type) && e.name.Matches(name)) return &e;
        return nullptr;
    }

  private:
    std::vector<unsigned char> bytes_;
    std::vector<winapi::ResourceEntry> entries_;
};

}  // namespace test_support
