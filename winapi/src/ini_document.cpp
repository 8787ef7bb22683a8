// ini_document.cpp: splitting a profile file into lines and sections, the lookups, and the
// edits that rebuild the file from the untouched bytes around the lines they change.
#include "ini_document.h"

namespace winapi::ini {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only A to Z are folded, independent of the locale, so any byte above 127 must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// One pair of quotes comes off, and only when both ends hold the same character: "a" gives a,
// while a lone quote or a mixed pair such as "a' comes back unchanged.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A single pass fills lines_ and sections_. The names and values are views, so they are cut from
// bytes_ and not from the parameter, which has been moved from.
Document::Document(std::string bytes) : bytes_(std::move(bytes)) {
    const std::string_view all = bytes_;
    // The unnamed section goes in first so that sections_.back() is valid when the first header
    // closes it.
    sections_.push_back(Section{});
    size_t pos = 0;
    while (pos < all.size()) {
        Line line;
        line.begin = pos;
        size_t stop = all.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) stop = all.size();
        line.length = stop - pos;
        line.end = stop;
        // For "a=1\r\n" at offset 0, length is 3 and end is 5. A CR that is the file's last byte,
        // or that has no LF after it, counts as a one-byte line end.
        if (stop < all.size())
            line.end +=
                (all[stop] == '\r' && stop + 1 < all.size() && all[stop + 1] == '\n') ? 2 : 1;
        pos = line.end;

        std::string_view text = all.substr(line.begin, line.length);
        // Only the parsed text stops at the NUL; line.length still spans the whole line, so
        // copying an untouched line keeps the bytes behind it.
        text = text.substr(0, text.find('\0'));
        while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
        if (!text.empty() && text.front() == '[') {
            // A header without ']' is neither a header nor a key.
            size_t close = text.rfind(']');
            if (close != std::string_view::npos) {
                line.kind = Kind::Header;
                line.name = Trim(text.substr(1, close - 1));
                // The header's index closes the previous section, and the new one starts a line
                // later. With lines a=1, [s], b=2 the unnamed section covers [0, 1) and s has
                // header 1 and first 2; its last, 3, is set after the loop.
                sections_.back().last = lines_.size();
                sections_.push_back(Section{line.name, lines_.size(), lines_.size() + 1, 0});
            }
        } else if (!text.empty() && text.front() != ';') {
            // Splitting at the first '=' leaves later ones in the value: a=b=c gives name a and
            // value b=c.
            size_t equals = text.find('=');
            if (equals != std::string_view::npos) {
                line.kind = Kind::Key;
                line.name = Trim(text.substr(0, equals));
                line.value = Trim(text.substr(equals + 1));
            }
        }
        lines_.push_back(line);
    }
    sections_.back().last = lines_.size();
}

// The returned pointer points into sections_, which does not change after construction.
const Document::Section* Document::FindSection(std::string_view name) const {
    name = Trim(name);
    // sections_[0] holds the lines before the first header, which belong to no section.
    for (size_t i = 1; i < sections_.size(); ++i)
        if (SameName(sections_[i].name, name)) return &sections_[i];
    return nullptr;
}

const Document::Line* Document::FindKey(const Section& section, std::string_view key) const {
    key = Trim(key);
    for (size_t i = section.first; i < section.last; ++i)
        if (lines_[i].kind == Kind::Key && SameName(lines_[i].name, key)) return &lines_[i];
    return nullptr;
}

std::vector<std::string_view> Document::SectionNames() const {
    std::vector<std::string_view> names;
    for (size_t i = 1; i < sections_.size(); ++i)
        if (!sections_[i].name.empty())  // an empty name would end the list early
            names.push_back(sections_[i].name);
    return names;
}

// A repeated key is listed each time it occurs, although Value reaches only the first.
std::vector<std::string_view> Document::KeyNames(std::string_view section) const {
    std::vector<std::string_view> names;
    if (const Section* found = FindSection(section))
        for (size_t i = found->first; i < found->last; ++i)
            if (lines_[i].kind == Kind::Key && !lines_[i].name.empty())
                names.push_back(lines_[i].name);
    return names;
}

// The result is a view into bytes_, so it must not outlive the Document.
std::optional<std::string_view> Document::Value(std::string_view section,
                                                std::string_view key) const {
    const Section* found = FindSection(section);
    const Line* line = found ? FindKey(*found, key) : nullptr;
    if (!line) return std::nullopt;
    return Unquote(line->value);
}

// An index equal to lines_.size() stands for the end of the file, so from == to inserts without
// removing anything, and an empty text deletes.
std::string Document::Splice(size_t from, size_t to, std::string_view text) const {
    auto offset = [this](size_t index) {
        return index < lines_.size() ? lines_[index].begin : bytes_.size();
    };
    std::string out(bytes_, 0, offset(from));
    if (!text.empty() && from > 0 &&
        lines_[from - 1].end == lines_[from - 1].begin + lines_[from - 1].length)
        out += "\r\n";  // the last line had no line end
    out += text;
    out.append(bytes_, offset(to));
    return out;
}

std::optional<std::string> Document::WithValue(std::string_view section, std::string_view key,
                                               std::string_view value) const {
    section = Trim(section);
    key = Trim(key);
    const Section* found = FindSection(section);
    if (!found) {
        std::string text = "[" + std::string(section) + "]\r\n" + std::string(key) + "=" +
                           std::string(value) + "\r\n";
        return Splice(lines_.size(), lines_.size(), text);
    }
    if (const Line* line = FindKey(*found, key)) {
        // The comparison uses the stored text with its quotes, so writing x over "x" counts as a
        // change.
        if (line->value == value) return std::nullopt;
        size_t index = static_cast<size_t>(line - lines_.data());
        std::string text = std::string(line->name) + "=" + std::string(value);
        // Copies just the old line end, which is zero bytes for a last line without one. Setting 2
        // on "  Key = 1\n" gives "Key=2\n": the blanks around the name and value go.
        text.append(bytes_, line->begin + line->length, line->end - line->begin - line->length);
        return Splice(index, index + 1, text);
    }
    // A new key goes after the section's last key, before any blank lines or comments that
    // separate it from the next section.
    size_t after = found->first;
    for (size_t i = found->first; i < found->last; ++i)
        if (lines_[i].kind == Kind::Key) after = i + 1;
    return Splice(after, after, std::string(key) + "=" + std::string(value) + "\r\n");
}

// Only the first match goes, so a later duplicate of the key in that section becomes the one that
// Value finds.
std::optional<std::string> Document::WithoutKey(std::string_view section,
                                                std::string_view key) const {
    const Section* found = FindSection(section);
    const Line* line = found ? FindKey(*found, key) : nullptr;
    if (!line) return std::nullopt;
    size_t index = static_cast<size_t>(line - lines_.data());
    return Splice(index, index + 1, "");
}

std::optional<std::string> Document::WithoutSection(std::string_view section) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    return Splice(found->header, found->last, "");
}

}  // namespace winapi::ini
