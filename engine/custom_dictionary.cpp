// custom_dictionary.cpp: reading the custom word list, the in-memory table, and Add.
#include "custom_dictionary.h"

#include <algorithm>

#include "casing.h"
#include "file_io.h"
#include "vtd_format.h"

namespace vspell {

bool CustomDictionary::IsStorable(std::string_view w) {
    // Bytes from 0x80 up are letters of the user's 8-bit code page ("Zorbl\xe4x").
    auto letter = [](char c) { return IsLetter(c) || static_cast<unsigned char>(c) >= 0x80; };
    if (w.empty() || w.size() > vtd::kMaxWordLength || !letter(w[0])) return false;
    for (char c : w)
        if (!letter(c) && c != '\'') return false;
    return true;
}

bool CustomDictionary::Open(const char* path) {
    // Read into a new list, so that running out of memory leaves this one as it was.
    CustomDictionary next;
    next.path_ = path ? path : "";
    std::string& text = next.text_;
    const bool read = ReadWholeFile(path, text) == FileStatus::Ok;
    // Room for every line at once, so that reading never rehashes.
    const size_t lines =
        static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return c == '\n' || c == '\r'; })) +
        1;
    size_t slots = kMinSlots;
    while (slots * 3 < lines * 4 + 4) slots *= 2;
    next.table_.assign(slots, 0);
    next.words_.reserve(lines);
    size_t pos = 0;
    // CR, LF and CR LF each end a line.
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        if (IsStorable(line))
            next.Insert(static_cast<uint32_t>(pos), static_cast<uint32_t>(line.size()));
        pos = end + 1;
        if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    *this = std::move(next);
    return read;
}

bool CustomDictionary::Add(std::string_view word, FileStatus* why) {
    if (why) *why = FileStatus::Ok;
    if (!IsStorable(word)) return false;
    const bool known = Contains(word);
    if (!known) {
        text_ += '\n';
        uint32_t offset = static_cast<uint32_t>(text_.size());
        text_.append(word);
        Insert(offset, static_cast<uint32_t>(word.size()));
    }
    if (known) return !path_.empty();
    const FileStatus status =
        path_.empty() ? FileStatus::NotFound : AppendLineDurably(path_.c_str(), word);
    if (why) *why = status;
    return status == FileStatus::Ok;
}

namespace {

// A table entry: the folded hash's high half beside 1 + the word's index; 0 is empty.
uint64_t Entry(uint64_t hash, size_t index) {
    return (hash & ~0xffffffffull) | (index + 1);
}
uint32_t IndexOf(uint64_t entry) {
    return static_cast<uint32_t>(entry) - 1;
}
bool SameHash(uint64_t entry, uint64_t hash) {
    return (entry >> 32) == (hash >> 32);
}

}  // namespace

void CustomDictionary::Insert(uint32_t offset, uint32_t length) {
    // The word itself, and for a word with an apostrophe also the part before it.
    std::string_view w(text_.data() + offset, length);
    size_t apostrophe = w.find('\'');
    if (apostrophe != std::string_view::npos && apostrophe > 0)
        Insert(offset, static_cast<uint32_t>(apostrophe));
    if ((words_.size() + 1) * 4 > table_.size() * 3) Grow();
    const uint64_t hash = vtd::FoldedHash(w.data(), w.size());
    const size_t mask = table_.size() - 1;
    size_t slot = static_cast<size_t>(hash) & mask;
    for (; table_[slot] != 0; slot = (slot + 1) & mask)
        if (SameHash(table_[slot], hash) && Word(IndexOf(table_[slot])) == w)
            return;                      // listed twice
    words_.push_back({offset, length});  // first: a failed push leaves the table as it was
    table_[slot] = Entry(hash, words_.size() - 1);
}

void CustomDictionary::Grow() {
    std::vector<uint64_t> bigger(table_.empty() ? kMinSlots : table_.size() * 2, 0);
    const size_t mask = bigger.size() - 1;
    for (uint64_t entry : table_) {
        if (entry == 0) continue;
        std::string_view w = Word(IndexOf(entry));
        size_t slot = static_cast<size_t>(vtd::FoldedHash(w.data(), w.size())) & mask;
        while (bigger[slot] != 0) slot = (slot + 1) & mask;
        bigger[slot] = entry;
    }
    table_.swap(bigger);
}

bool CustomDictionary::Contains(std::string_view word, bool ignoreCase) const {
    if (words_.empty() || word.empty() || word.size() > vtd::kMaxWordLength) return false;
    const uint64_t hash = vtd::FoldedHash(word.data(), word.size());
    const size_t mask = table_.size() - 1;
    for (size_t slot = static_cast<size_t>(hash) & mask; table_[slot] != 0;
         slot = (slot + 1) & mask) {
        if (!SameHash(table_[slot], hash)) continue;
        std::string_view entry = Word(IndexOf(table_[slot]));
        if (entry.size() != word.size()) continue;
        size_t i = 0;
        while (i < word.size() && ToLower(entry[i]) == ToLower(word[i])) ++i;
        if (i == word.size() && (ignoreCase || CaseAccepts(entry, word))) return true;
    }
    return false;
}

}  // namespace vspell
