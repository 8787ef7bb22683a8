// context_harness.cpp: bench_context, the suggestions of bench/context/context.py's cases ranked
// by counts.py's text held in memory (TextContextCounts) over a .VTD, for a dictionary that
// carries no counts: reads "BEFORE<TAB>WORD<TAB>AFTER" lines (Windows-1252) and writes, per
// line, the suggestions with both neighbours, with the word before only and with none, tab
// between them, each ", "-separated ("*" when the word is accepted).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "speller.h"
#include "text_context_counts.h"

namespace {

std::string Joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_context DICTIONARY.VTD COUNTS.txt < cases\n");
        return 2;
    }
    vspell::Speller speller;
    if (!speller.OpenStandard(argv[1])) {
        std::fprintf(stderr, "bench_context: %s did not open\n", argv[1]);
        return 1;
    }
    const corpus::TextContextCounts counts = corpus::TextContextCounts::FromFile(argv[2]);
    speller.UseContextCounts(&counts);
    std::string line;
    while (std::getline(std::cin, line)) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        const std::string before = line.substr(0, a), word = line.substr(a + 1, b - a - 1),
                          after = line.substr(b + 1);
        if (speller.IsCorrect(word)) {
            std::cout << "*\t*\t*\n";
            continue;
        }
        std::cout << Joined(speller.Suggestions(word, before, after)) << '\t'
                  << Joined(speller.Suggestions(word, before)) << '\t'
                  << Joined(speller.Suggestions(word)) << '\n';
    }
    return 0;
}
