// custom_dictionary.h: the user's own words: a plain text file, one word per line (lines end in
// CR, LF or CR LF; 8-bit), read once when opened and appended to, durably, by Add. Held in memory
// as one block of text and an open-addressing table, so that 100,000 words open in milliseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"

namespace vspell {

class CustomDictionary {
  public:
    // Reads the file at `path` and keeps the path for Add. A missing file is an empty list
    // (false is returned, the path is kept). Lines that are empty, longer than
    // vtd::kMaxWordLength, or hold a character that is neither a letter (A-Z, a-z, or a byte
    // from 0x80 up, a letter of the 8-bit code page) nor an apostrophe are skipped.
    bool Open(const char* path);
    // Adds `word` for this instance at once and appends it to the file, flushed to the disk;
    // false when the word is not storable or the file could not be written (the word is then
    // still accepted for the instance, and `why`, when given, says what failed).
    bool Add(std::string_view word, FileStatus* why = nullptr);
    // Whether `word` is one of the words (or the part before an apostrophe of one), under the
    // case rule of dictionary entries, or regardless of case.
    bool Contains(std::string_view word, bool ignoreCase = false) const;
    size_t size() const { return words_.size(); }
    std::string_view Word(size_t i) const {
        return {text_.data() + words_[i].offset, words_[i].length};
    }
    const std::string& Path() const { return path_; }

    static bool IsStorable(std::string_view word);

  private:
    struct Span {
        uint32_t offset;
        uint32_t length;
    };
    static constexpr size_t kMinSlots = 1024;
    void Insert(uint32_t offset, uint32_t length);
    void Grow();

    std::string path_;
    std::string text_;             // the file's bytes, then the words added since
    std::vector<Span> words_;      // every accepted form, in file order
    std::vector<uint64_t> table_;  // hash high half | 1 + index into words_; 0 empty; 2^k
};

}  // namespace vspell
