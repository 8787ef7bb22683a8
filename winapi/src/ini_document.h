// ini_document.h (internal): a profile (INI) file as its lines, byte for byte: which line is a
// section header, a key or anything else; the lookups of the profile services; and edits that
// change only the lines they concern and keep every other byte of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winapi::ini {

// Spaces and tabs are the blanks trimmed around names and values.
std::string_view Trim(std::string_view text);

// The reading rules:
//  - a line ends at CR LF, LF or a lone CR; the last line may have no end;
//  - after blanks, '[' up to the line's last ']' is a section header, its name trimmed;
//  - after blanks, ';' starts a comment;
//  - otherwise a line with '=' is a key: the trimmed text before the first '=' is its name, the
//    trimmed text after it its value; every other line is skipped;
//  - names and values end at a NUL byte, which a C string cannot carry;
//  - lines before the first header belong to a section with the empty name;
//  - names match without regard to ASCII case; of two equal sections or keys the first wins.
class Document {
  public:
    explicit Document(std::string bytes);
    Document(const Document&) = delete;  // the views below point into bytes_
    Document& operator=(const Document&) = delete;

    const std::string& bytes() const { return bytes_; }

    // The names of the section headers, in file order, duplicates included.
    std::vector<std::string_view> SectionNames() const;
    // The names of the keys of the section, in file order; empty when the section is absent.
    std::vector<std::string_view> KeyNames(std::string_view section) const;
    // The stored value of the key with its enclosing quotes removed ("x" or 'x'), or nullopt
    // when the section or the key is absent.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // The edits return the new bytes of the file, or nullopt when nothing changes. New lines end
    // in CR LF; a replaced key line keeps its line end and the spelling of its name.
    std::optional<std::string> WithValue(std::string_view section, std::string_view key,
                                         std::string_view value) const;
    std::optional<std::string> WithoutKey(std::string_view section, std::string_view key) const;
    // Removes the section's header and every line up to the next header.
    std::optional<std::string> WithoutSection(std::string_view section) const;

  private:
    enum class Kind { Other, Header, Key };
    struct Line {
        size_t begin = 0;   // offset of the line's first byte
        size_t length = 0;  // bytes before the line end
        size_t end = 0;     // offset after the line end
        Kind kind = Kind::Other;
        std::string_view name;   // a header's or a key's name
        std::string_view value;  // a key's value, quotes included
    };
    struct Section {
        std::string_view name;
        size_t header = 0;  // index of the header line (the unnamed section has none)
        size_t first = 0;   // index of the first line after the header
        size_t last = 0;    // index one past the section's last line
    };

    const Section* FindSection(std::string_view name) const;
    const Line* FindKey(const Section& section, std::string_view key) const;
    // The bytes with lines [from, to) replaced by `text`; a line before the insertion that has
    // no line end gets one.
    std::string Splice(size_t from, size_t to, std::string_view text) const;

    std::string bytes_;
    std::vector<Line> lines_;
    std::vector<Section> sections_;  // sections_[0] is the unnamed one before the first header
};

}  // namespace winapi::ini
