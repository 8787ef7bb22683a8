// hunspell_source.cpp: a dictionary's file read whole and split into lines and fields.
#include "hunspell_source.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace vspell::hunspell {

SourceFile::SourceFile(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw FormatError(path_ + ": cannot be read");
    std::ostringstream whole;
    whole << in.rdbuf();
    text_ = std::move(whole).str();
    std::string_view rest = text_;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines_.push_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void SourceFile::Fail(std::size_t index, const std::string& why) const {
    throw FormatError(path_ + ":" + std::to_string(index + 1) + ": " + why);
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (true) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t", i);
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(i, end - i));
        i = end;
    }
    return fields;
}

unsigned ParseNumber(std::string_view field, const char* what) {
    unsigned value = 0;
    const char* end = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || stop != end)
        throw LineError(std::string(what) + " \"" + std::string(field) + "\" is no number");
    return value;
}

}  // namespace vspell::hunspell
