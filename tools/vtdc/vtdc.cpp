// vtdc.cpp: the dictionary compiler. Reads word lists, one word per line, and writes a .VTD
// dictionary: either Debian's SCOWL lists for one English (American, British, Canadian or
// Australian) up to a size class (each class a frequency tier), or plain lists given with a tier
// of their own, or both; and lists of spellings only offered as suggestions, never accepted
// (words of Debian's American list that the SCOWL selection leaves out, "fulfil", "amongst":
// offered when they are what the writer meant, without accepting the misspellings among them,
// "dependance", "useable"). Lists are UTF-8; words go into the file in Windows-1252, and a word
// with a character outside it is left out.
//
//   vtdc --scowl /usr/share/dict/scowl [--english american] --size 60 [--list WORDS:TIER]
//        [--suggest-only LIST] [--exclude LIST] [--context COUNTS] --out AMERICAN.VTD
//        --context: the counts of words and word pairs of tools/corpus/counts.py, stored for
//        the words the dictionary accepts (the others and their pairs left out)
//   vtdc --list words.txt[:TIER] ... --out MY.VTD
//   vtdc --hunspell /usr/share/hunspell/fr_FR --out FRENCH.VTD
//        one language's dictionary from a Hunspell dictionary (.aff and .dic): its stems, flag
//        sets and rules, which the engine applies when it checks; prints what it stored
//   vtdc --hunspell-stats /usr/share/hunspell/fr_FR.dic ...
//        reads each Hunspell dictionary (.aff and .dic) and prints its figures in a line
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "codepage_letters.h"
#include "context_section.h"
#include "hunspell_dictionary.h"
#include "hunspell_source.h"
#include "vtd_builder.h"
#include "vtd_format.h"

namespace {

// SCOWL size classes in order; a word's tier is the index of the smallest class that lists it.
const int kSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
// The SCOWL lists that make each English: the common words, those of the one English, and its
// variants careful writers use too (American "acknowledgement", "analogs"), their capitalised
// forms, proper names, contractions and abbreviations; Roman numerals ("ii", "xiv") and the
// words of computing ("grep", "newline").
struct English {
    const char* name;
    const char* spellings[3];
};
const English kEnglishes[] = {
    {"american", {"english", "american", "variant_1"}},
    {"british", {"english", "british", "british_variant_1"}},
    {"canadian", {"english", "canadian", "canadian_variant_1"}},
    {"australian", {"english", "australian", "australian_variant_1"}},
};
const char* kKinds[] = {"words", "upper", "proper-names", "contractions", "abbreviations"};
const char* kSpecial[] = {"special-roman-numerals", "special-hacker"};

// `utf8` in Windows-1252, or nothing when it is malformed or holds a character outside it.
std::optional<std::string> ToWindows1252(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned long cp = 0;
        const unsigned long n = DecodeUtf8Bytes(utf8.data(), utf8.size(), i, &cp);
        const int byte = n == 0 ? -1 : Windows1252ByteOf(cp);
        if (byte < 0) return std::nullopt;
        out += static_cast<char>(byte);
        i += n;
    }
    return out;
}

// Reads one list; a word that Windows-1252 cannot hold is left out. Returns false when the
// file cannot be read.
bool ReadList(const std::string& path, uint8_t tier, std::vector<vspell::BuildEntry>& out,
              bool suggestOnly = false) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#')  // a comment line of a list of our own
            continue;
        // The builder adds the part before an apostrophe.
        if (std::optional<std::string> word = ToWindows1252(line))
            out.push_back({std::move(*word), tier, false, suggestOnly});
    }
    return true;
}

int Usage() {
    std::cerr << "usage: vtdc --scowl DIR [--english american|british|canadian|australian]\n"
                 "            --size N [--list FILE[:TIER] ...] [--suggest-only FILE ...]\n"
                 "            [--exclude FILE ...] [--context COUNTS] --out FILE\n"
                 "       vtdc --list FILE[:TIER] ... [--suggest-only FILE ...] --out FILE\n"
                 "       vtdc --hunspell DIC --out FILE\n"
                 "       vtdc --hunspell-stats DIC ...\n";
    return 2;
}

// What the command line asks for.
struct Options {
    std::string scowl, hunspell, out, context;
    const English* english = &kEnglishes[0];
    int size = 60;
    std::vector<std::pair<std::string, int>> lists;  // a plain list and its tier
    std::vector<std::string> suggestOnly, excluded;
};

// `v` of --list: FILE, or FILE:TIER with a tier of digits.
std::pair<std::string, int> ParseList(std::string v) {
    size_t colon = v.rfind(':');
    int tier = 0;
    if (colon != std::string::npos && colon + 1 < v.size() &&
        v.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
        tier = std::atoi(v.c_str() + colon + 1);
        v.resize(colon);
    }
    return {v, tier};
}

// The options, or nothing when the command line is no valid one.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        std::string v = argv[++i];
        if (a == "--scowl") {
            o.scowl = v;
        } else if (a == "--hunspell") {
            o.hunspell = v;
        } else if (a == "--english") {
            o.english = nullptr;
            for (const English& e : kEnglishes)
                if (v == e.name) o.english = &e;
            if (!o.english) return std::nullopt;
        } else if (a == "--size") {
            o.size = std::atoi(v.c_str());
        } else if (a == "--suggest-only") {
            o.suggestOnly.push_back(v);
        } else if (a == "--exclude") {
            o.excluded.push_back(v);
        } else if (a == "--context") {
            o.context = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--list") {
            o.lists.push_back(ParseList(v));
        } else {
            return std::nullopt;
        }
    }
    if (o.out.empty()) return std::nullopt;
    // A Hunspell dictionary is a language's whole: it takes no word lists beside it.
    const bool lists = !o.scowl.empty() || !o.lists.empty();
    if (o.hunspell.empty()
            ? !lists
            : lists || !o.suggestOnly.empty() || !o.excluded.empty() || !o.context.empty())
        return std::nullopt;
    return o;
}

// The SCOWL lists of the one English up to the size class; false, told, when there are none.
bool ReadScowl(const Options& o, std::vector<vspell::BuildEntry>& entries) {
    int read = 0;
    for (int t = 0; t < 10 && kSizes[t] <= o.size; ++t) {
        const std::string suffix = "." + std::to_string(kSizes[t]);
        const auto tier = static_cast<uint8_t>(t);
        for (const char* spelling : o.english->spellings)
            for (const char* kind : kKinds)
                read += ReadList(o.scowl + "/" + spelling + "-" + kind + suffix, tier, entries);
        for (const char* special : kSpecial)
            read += ReadList(o.scowl + "/" + special + suffix, tier, entries);
    }
    if (read == 0) std::cerr << "vtdc: no SCOWL lists in " << o.scowl << "\n";
    return read != 0;
}

// One list that must be there; false, told, when it cannot be read.
bool ReadNamedList(const std::string& path, uint8_t tier, std::vector<vspell::BuildEntry>& out,
                   bool suggestOnly = false) {
    if (ReadList(path, tier, out, suggestOnly)) return true;
    std::cerr << "vtdc: cannot read " << path << "\n";
    return false;
}

// Leaves out the words of the --exclude lists, spellings that are better flagged, and their
// possessives, which hold the same parts; false, told, when a list cannot be read.
bool LeaveOutExcluded(const Options& o, std::vector<vspell::BuildEntry>& entries) {
    std::set<std::string> leftOut;
    for (const auto& path : o.excluded) {
        std::vector<vspell::BuildEntry> words;
        if (!ReadNamedList(path, 0, words)) return false;
        for (auto& w : words) {
            leftOut.insert(w.word + "'s");
            leftOut.insert(std::move(w.word));
        }
    }
    std::erase_if(entries, [&](const vspell::BuildEntry& e) { return leftOut.count(e.word) != 0; });
    return true;
}

// Writes `bytes` to a temporary file beside `out`, then renames it, so that a failed run never
// leaves half a dictionary; false, told, on failure.
bool WriteWhole(const std::string& out, const std::vector<unsigned char>& bytes) {
    std::string tmp = out + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "vtdc: cannot write " << tmp << "\n";
            return false;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << "vtdc: cannot rename " << tmp << " to " << out << "\n";
        return false;
    }
    return true;
}

// Reads each Hunspell dictionary and prints its figures and how long it took to read, a line
// each; false, told, when one cannot be read.
bool PrintHunspellStats(int count, char** paths) {
    for (int i = 0; i < count; ++i) {
        try {
            const auto start = std::chrono::steady_clock::now();
            vspell::hunspell::ReadNotes notes;
            const auto dictionary = vspell::hunspell::ReadHunspellDictionary(paths[i], &notes);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            std::cout << vspell::hunspell::StatsLine(dictionary, notes) << ", read in "
                      << ms.count() << " ms\n";
        } catch (const vspell::hunspell::FormatError& e) {
            std::cerr << "vtdc: " << e.what() << "\n";
            return false;
        }
    }
    return true;
}

// Every stem of a Hunspell dictionary ranks alike, for it says nothing of how often a word is
// used: as a common word, the tier the custom dictionary's words rank as.
constexpr uint8_t kHunspellTier = 3;

// "1918 left out outside Windows-1252", and the other reasons a stem was left out where any was.
std::string LeftOut(const vspell::affix::HunspellDictionary& d,
                    const vspell::hunspell::ReadNotes& notes, const vspell::StemReport& report) {
    std::string line = std::to_string(d.stemsOutsideCodePage) + " left out outside Windows-1252";
    if (notes.stemsWithBadFlags != 0)
        line += ", " + std::to_string(notes.stemsWithBadFlags) + " with flags of no notation";
    if (report.leftOut != 0)
        line += ", " + std::to_string(report.leftOut) + " too long or with a space";
    if (d.affixesOutsideCodePage != 0)
        line += "; " + std::to_string(d.affixesOutsideCodePage) +
                " affix lines left out outside Windows-1252";
    return line;
}

// Compiles the Hunspell dictionary of `o.hunspell` into `o.out` and prints one line of what
// went in: "FRENCH.VTD (fr_FR): 80303 stems, 1918 left out outside Windows-1252, 4412 flag
// sets, 3.4 MB (3565824 bytes)". False, told, when it cannot be read, does not fit or cannot
// be written.
bool CompileHunspell(const Options& o) {
    vspell::hunspell::ReadNotes notes;
    vspell::affix::HunspellDictionary dictionary;
    try {
        dictionary = vspell::hunspell::ReadHunspellDictionary(o.hunspell, &notes);
    } catch (const vspell::hunspell::FormatError& e) {
        std::cerr << "vtdc: " << e.what() << "\n";
        return false;
    }
    vspell::StemReport report;
    const std::vector<unsigned char> bytes = vspell::BuildVtd(dictionary, kHunspellTier, &report);
    if (bytes.empty()) {
        std::cerr << "vtdc: " << o.hunspell << ": the stems do not fit one .VTD file, or the "
                  << "language \"" << dictionary.rules.language << "\" is no code of up to "
                  << vspell::vtd::kLanguageCodeSize - 1 << " printable characters\n";
        return false;
    }
    if (!WriteWhole(o.out, bytes)) return false;
    const std::string file = o.out.substr(o.out.find_last_of('/') + 1);
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, "%.1f MB", static_cast<double>(bytes.size()) / 1e6);
    std::cout << file << " (" << notes.name << "): " << report.stems << " stems, "
              << LeftOut(dictionary, notes, report) << ", " << report.flagSets << " flag sets, "
              << megabytes << " (" << bytes.size() << " bytes)\n";
    return true;
}

// The counts file of --context; nothing, told, when it cannot be read or is no counts file.
std::optional<vspell::ContextInput> ReadCounts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::cerr << "vtdc: cannot read " << path << "\n";
        return std::nullopt;
    }
    std::optional<vspell::ContextInput> input = vspell::ParseCounts(text);
    if (!input) std::cerr << "vtdc: " << path << " is no file of counts\n";
    return input;
}

// "AMERICAN.VTD: counts of 28140 words and 98012 pairs (0.9 MB)".
void PrintContext(const std::string& out, const std::vector<unsigned char>& bytes) {
    vspell::vtd::PartsHeader ph;
    std::memcpy(&ph, bytes.data() + vspell::vtd::kHeaderSizeV3, sizeof ph);
    const auto section =
        vspell::ContextSection::Read(bytes.data() + ph.contextOffset, ph.contextSize);
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, "%.1f MB", ph.contextSize / 1e6);
    std::cout << out.substr(out.find_last_of('/') + 1) << ": counts of "
              << (section ? section->Words() : 0) << " words and "
              << (section ? section->Pairs() : 0) << " pairs (" << megabytes << ")\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--hunspell-stats")
        return argc > 2 && PrintHunspellStats(argc - 2, argv + 2) ? 0 : argc > 2 ? 1 : Usage();
    std::optional<Options> o = ParseOptions(argc, argv);
    if (!o) return Usage();
    if (!o->hunspell.empty()) return CompileHunspell(*o) ? 0 : 1;

    std::vector<vspell::BuildEntry> entries;
    if (!o->scowl.empty() && !ReadScowl(*o, entries)) return 1;
    for (const auto& [path, tier] : o->lists)
        if (!ReadNamedList(path, static_cast<uint8_t>(tier), entries)) return 1;
    for (const auto& path : o->suggestOnly)
        if (!ReadNamedList(path, vspell::vtd::kSuggestOnlyRank, entries, true)) return 1;
    if (!LeaveOutExcluded(*o, entries)) return 1;

    std::optional<vspell::ContextInput> context;
    if (!o->context.empty() && !(context = ReadCounts(o->context))) return 1;
    std::vector<unsigned char> bytes =
        vspell::BuildVtd(std::move(entries), context ? &*context : nullptr);
    if (bytes.empty()) {
        std::cerr << "vtdc: too many words for one .VTD file\n";
        return 1;
    }
    if (!WriteWhole(o->out, bytes)) return 1;
    if (context) PrintContext(o->out, bytes);
    return 0;
}
