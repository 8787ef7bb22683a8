// replay_main.cpp: runs the fuzz target without libFuzzer: over each file named on the command
// line (a regression run of a corpus), or, with --write-seeds DIR, writes the seed corpus: a few
// small valid dictionaries (English ones, one with counts of words and word pairs, and a
// language's stems with their rules) and their damaged forms.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "vtd_builder.h"

// Feeds dictionary images to the fuzz target in one process, without mutating them. Both modes of
// main draw on Seeds(): one writes its images out as files, the other runs them through the target
// ahead of the files given as arguments. No result is checked, so a failure shows only when the
// process dies inside the target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::vector<unsigned char>> Seeds() {
    std::vector<std::vector<unsigned char>> seeds;
    seeds.push_back(vspell::BuildVtd({{"the", 0}}));
    seeds.push_back(vspell::BuildVtd({{"the", 0},
                                      {"Paris", 2},
                                      {"isn't", 1},
                                      {"iPod", 5},
                                      {"cat", 0},
                                      {"in", 0},
                                      {"receive", 3}}));
    std::vector<vspell::BuildEntry> many;
    for (int i = 0; i < 300; ++i)
        many.push_back({"w" + std::to_string(i * 7919), static_cast<uint8_t>(i % 10)});
    for (auto& e : many)
        for (char& c : e.word)
            if (c >= '0' && c <= '9') c = static_cast<char>('a' + (c - '0'));
    seeds.push_back(vspell::BuildVtd(many));
    auto cut = seeds[1];
    cut.resize(cut.size() / 2);
    seeds.push_back(cut);
    // With counts of words and word pairs, whole and cut into the counts.
    const std::optional<vspell::ContextInput> counts = vspell::ParseCounts(
        "100\t\n9\tthe\n3\tcat\n4\tin\n2\treceive\n5\tparis\n2\tthe cat\n3\tcat in\n"
        "2\tin the\n2\tin paris\n");
    seeds.push_back(vspell::BuildVtd(
        {{"the", 0}, {"cat", 0}, {"in", 0}, {"receive", 3}, {"Paris", 2}}, &*counts));
    cut = seeds.back();
    cut.resize(cut.size() - 40);
    seeds.push_back(cut);

    vspell::affix::HunspellDictionary language;
    vspell::affix::AffixRules& r = language.rules;
    r.language = "de_DE";
    r.prefixes = {{1, true, "", "un", ".", {}}};
    r.suffixes = {{2, true, "e", "en", "[^\xe4]e", {3}}, {3, false, "", "s", ".", {}}};
    r.needAffix = 4;
    r.onlyInCompound = 5;
    r.compoundFlag = 6;
    r.checkCompoundCase = true;
    r.compoundPatterns = {{"s", 0, "s", 6, ""}};
    r.compoundRules = {"A*B"};
    r.inputConversions = {{"\x92", "'"}};
    r.replacements = {{"f", "ph"}};
    r.maps = {"a\xe4"};
    r.tryChars = "enrstia";
    language.stems = {{"Haus", {2, 6}},
                      {"Haus", {3}},
                      {"Ecke", {4, 2}},
                      {"the", {}},
                      {"Schiff", {5}},
                      {"\xe9"
                       "cole",
                       {1}}};
    seeds.push_back(vspell::BuildVtd(language, 4));
    cut = seeds.back();
    cut.resize(cut.size() - 8);  // into the rules
    seeds.push_back(cut);
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        int i = 0;
        for (const auto& s : Seeds()) {
            // The directory must already exist, as ofstream creates only the file.
            std::ofstream out(std::string(argv[2]) + "/seed" + std::to_string(i++) + ".vtd",
                              std::ios::binary);
            out.write(reinterpret_cast<const char*>(s.data()),
                      static_cast<std::streamsize>(s.size()));
        }
        return 0;
    }
    int runs = 0;
    for (const auto& s : Seeds()) {
        LLVMFuzzerTestOneInput(s.data(), s.size());
        ++runs;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        // The braces keep this a variable; with parentheses it would parse as a function
        // declaration.
        std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++runs;
    }
    // Reached only once every call has returned; without arguments the count is 4, the seeds
    // alone.
    std::printf("vtd replay: %d inputs, no crash\n", runs);
    return 0;
}
