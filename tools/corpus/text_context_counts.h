// text_context_counts.h: TextContextCounts, the counts of words and word pairs held in memory as
// counts.py writes them ("COUNT<TAB>" of all the running words first, then "COUNT<TAB>WORD" and
// "COUNT<TAB>FIRST SECOND", Windows-1252): the tests' fixtures and the benchmarks' stand-in for a
// dictionary's own counts. No product code uses it.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "casing.h"
#include "context_counts.h"

namespace corpus {

class TextContextCounts : public vspell::ContextCounts {
  public:
    // Reads counts.py's lines; a line that is none of its three forms is passed over.
    explicit TextContextCounts(std::istream& in) {
        std::string line;
        bool first = true;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const uint32_t count = static_cast<uint32_t>(std::stoul("0" + line.substr(0, tab)));
            std::string text = line.substr(tab + 1);
            if (first && text.empty()) {
                total_ = count;
                first = false;
                continue;
            }
            first = false;
            const size_t space = text.find(' ');
            if (space == std::string::npos) {
                words_[text] = count;
                continue;
            }
            std::string a = text.substr(0, space), b = text.substr(space + 1);
            pairs_[text] = count;
            followers_[a].emplace_back(b, count);
            predecessors_[b].emplace_back(a, count);
        }
    }
    static TextContextCounts FromText(const std::string& text) {
        std::istringstream in(text);
        return TextContextCounts(in);
    }
    static TextContextCounts FromFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return TextContextCounts(in);
    }

    uint64_t TotalWords() const override { return total_; }
    uint32_t WordCount(std::string_view word) const override {
        auto it = words_.find(vspell::Lowered(word));
        return it == words_.end() ? 0 : it->second;
    }
    uint32_t PairCount(std::string_view first, std::string_view second) const override {
        auto it = pairs_.find(vspell::Lowered(first) + ' ' + vspell::Lowered(second));
        return it == pairs_.end() ? 0 : it->second;
    }
    void ForEachFollower(std::string_view first,
                         vspell::FunctionRef<void(std::string_view, uint32_t)> f) const override {
        Each(followers_, first, f);
    }
    void ForEachPredecessor(
        std::string_view second,
        vspell::FunctionRef<void(std::string_view, uint32_t)> f) const override {
        Each(predecessors_, second, f);
    }

  private:
    using Neighbours =
        std::unordered_map<std::string, std::vector<std::pair<std::string, uint32_t>>>;
    static void Each(const Neighbours& map, std::string_view word,
                     vspell::FunctionRef<void(std::string_view, uint32_t)> f) {
        auto it = map.find(vspell::Lowered(word));
        if (it == map.end()) return;
        for (const auto& [w, n] : it->second) f(w, n);
    }

    uint64_t total_ = 0;
    std::unordered_map<std::string, uint32_t> words_, pairs_;
    Neighbours followers_, predecessors_;
};

}  // namespace corpus
