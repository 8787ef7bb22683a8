// vtdc.cpp: the dictionary compiler. Reads word lists, one word per line, and writes a .VTD
// dictionary: either Debian's SCOWL lists for American English up to a size class (each class a
// frequency tier), or plain lists given with a tier of their own; and lists of spellings only
// offered as suggestions, never accepted (words of Debian's American list that the SCOWL
// selection leaves out, "fulfil", "amongst": offered when they are what the writer meant,
// without accepting the misspellings among them, "dependance", "useable").
//
//   vtdc --scowl /usr/share/dict/scowl --size 60 [--suggest-only LIST] --out AMERICAN.VTD
//   vtdc --list words.txt[:TIER] ... --out MY.VTD
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "vtd_builder.h"
#include "vtd_format.h"

namespace {

// SCOWL size classes in order; a word's tier is the index of the smallest class that lists it.
const int kSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
// The SCOWL lists that make American English: the common and American-only words and the
// American variants careful writers use too ("acknowledgement", "analogs"), their capitalised
// forms, proper names, contractions and abbreviations.
const char* kSpellings[] = {"english", "american", "variant_1"};
const char* kKinds[] = {"words", "upper", "proper-names", "contractions", "abbreviations"};

// Reads one list; words with any byte outside ASCII are left out (the engine sees 8-bit text
// with ASCII letters only). Returns false when the file cannot be read.
bool ReadList(const std::string& path, uint8_t tier, std::vector<vspell::BuildEntry>& out,
              bool suggestOnly = false) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool ascii = !line.empty();
        for (unsigned char c : line) ascii &= c < 0x80;
        if (!ascii)
            continue;
        // The builder adds the part before an apostrophe.
        out.push_back({line, tier, false, suggestOnly});
    }
    return true;
}

int Usage() {
    std::cerr << "usage: vtdc --scowl DIR --size N [--suggest-only FILE ...] --out FILE\n"
                 "       vtdc --list FILE[:TIER] ... [--suggest-only FILE ...] --out FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scowl, out;
    int size = 60;
    std::vector<std::pair<std::string, int>> lists;
    std::vector<std::string> suggestOnly;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc)
            return Usage();
        std::string v = argv[++i];
        if (a == "--scowl") {
            scowl = v;
        } else if (a == "--size") {
            size = std::atoi(v.c_str());
        } else if (a == "--suggest-only") {
            suggestOnly.push_back(v);
        } else if (a == "--out") {
            out = v;
        } else if (a == "--list") {
            size_t colon = v.rfind(':');
            int tier = 0;
            if (colon != std::string::npos && colon + 1 < v.size() &&
                v.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
                tier = std::atoi(v.c_str() + colon + 1);
                v.resize(colon);
            }
            lists.emplace_back(v, tier);
        } else {
            return Usage();
        }
    }
    if (out.empty() || (scowl.empty() && lists.empty()))
        return Usage();

    std::vector<vspell::BuildEntry> entries;
    int read = 0;
    if (!scowl.empty()) {
        for (int t = 0; t < 10 && kSizes[t] <= size; ++t)
            for (const char* spelling : kSpellings)
                for (const char* kind : kKinds) {
                    std::string path = scowl + "/" + spelling + "-" + kind + "." +
                                       std::to_string(kSizes[t]);
                    read += ReadList(path, static_cast<uint8_t>(t), entries);
                }
        if (read == 0) {
            std::cerr << "vtdc: no SCOWL lists in " << scowl << "\n";
            return 1;
        }
    }
    for (const auto& [path, tier] : lists)
        if (!ReadList(path, static_cast<uint8_t>(tier), entries)) {
            std::cerr << "vtdc: cannot read " << path << "\n";
            return 1;
        }
    for (const auto& path : suggestOnly)
        if (!ReadList(path, vspell::vtd::kSuggestOnlyRank, entries, true)) {
            std::cerr << "vtdc: cannot read " << path << "\n";
            return 1;
        }

    std::vector<unsigned char> bytes = vspell::BuildVtd(std::move(entries));
    if (bytes.empty()) {
        std::cerr << "vtdc: too many words for one .VTD file\n";
        return 1;
    }
    std::string tmp = out + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "vtdc: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << "vtdc: cannot rename " << tmp << " to " << out << "\n";
        return 1;
    }
    return 0;
}
