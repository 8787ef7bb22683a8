// languages.cpp: one language's measures of each engine in one run: false alarms on a correct
// text, planted misspellings flagged, the rank of the word meant among the suggestions, the time
// to open the dictionary, words checked per second and peak memory. languages.py makes the text
// and the misspellings and prints the tables; this program prints one JSON line per engine.
//
//   bench_languages --hunspell /usr/share/hunspell/fr_FR [--aspell fr] [--vtd bin/FRENCH.VTD]
//                   --words words.txt --slips slips.tsv [--count 600] [--jobs 4]
//                   [--engines vspell,hunspell,aspell] [--examples PREFIX]
// words.txt has one word of the text a line (UTF-8); slips.tsv a misspelling, the word meant
// and its kind a line. Only a misspelling that Hunspell rejects and whose word meant Hunspell
// accepts is kept, the first `count` of them in the file's order. With --examples, the words
// behind the figures go to files beside PREFIX: PREFIX-false-ENGINE.txt, the distinct words of
// the text the engine rejects and Hunspell accepts (most frequent first, with their counts),
// and PREFIX-top1-ENGINE.txt, each slip whose word is not the engine's first suggestion, with
// its rank (10: not in the first ten) and the first five offered.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines.h"
#include "measure.h"

namespace {

struct Config {
    bench::Dictionaries dictionaries;
    std::string words, slips, probe, self, examples;
    size_t count = 600;
    int jobs = 4;
    std::vector<std::string> engines{"vspell", "hunspell", "aspell"};
};

Config ParseConfig(int argc, char** argv) {
    Config cfg;
    cfg.self = argv[0];
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--hunspell")
            cfg.dictionaries.hunspell = v;
        else if (a == "--aspell")
            cfg.dictionaries.aspell = v;
        else if (a == "--vtd")
            cfg.dictionaries.vtd = v;
        else if (a == "--words")
            cfg.words = v;
        else if (a == "--slips" || a == "--pairs")  // --pairs: the probe's list of words
            cfg.slips = v;
        else if (a == "--count")
            cfg.count = std::stoul(v);
        else if (a == "--jobs")
            cfg.jobs = std::max(1, std::stoi(v));
        else if (a == "--examples")
            cfg.examples = v;
        else if (a == "--probe")
            cfg.probe = v;
        else if (a == "--engines") {
            cfg.engines.clear();
            std::stringstream ss(v);
            for (std::string e; std::getline(ss, e, ',');) cfg.engines.push_back(e);
        }
    }
    return cfg;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The misspellings of the file that Hunspell rejects and whose word meant it accepts, in UTF-8.
std::vector<bench::Pair> KeptSlips(const Config& cfg, size_t& candidates) {
    std::vector<bench::Pair> kept;
    candidates = 0;
    auto hunspell = bench::MakeEngine("hunspell", cfg.dictionaries);
    if (!hunspell || !hunspell->Open()) return kept;
    for (const std::string& line : ReadLines(cfg.slips)) {
        if (kept.size() >= cfg.count) break;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const size_t tab2 = line.find('\t', tab + 1);
        bench::Pair p{line.substr(0, tab), line.substr(tab + 1, tab2 - tab - 1)};
        ++candidates;
        const std::string wrong = hunspell->Encode(p.wrong), right = hunspell->Encode(p.right);
        if (wrong.empty() || right.empty()) continue;
        if (!hunspell->Check(wrong) && hunspell->Check(right)) kept.push_back(p);
    }
    return kept;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The words of the text an engine rejects, as the text writes them.
using Rejected = std::set<std::string>;

// The words of the text `engine` rejects and `hunspell` accepts, most frequent first, each with
// its count, to `path`.
void WriteFalseAlarms(const std::string& path, const std::vector<std::string>& text,
                      const Rejected& engine, const Rejected& hunspell) {
    std::map<std::string, size_t> counts;
    for (const auto& w : text)
        if (engine.count(w) && !hunspell.count(w)) ++counts[w];
    std::vector<std::pair<std::string, size_t>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        for (const auto& [word, n] : sorted) std::fprintf(f, "%zu\t%s\n", n, word.c_str());
        std::fclose(f);
    }
}

// Words checked per second, the best of two passes over the text, each by an engine opened for
// it: a spell check of a message starts with a new speller and so an empty word cache, and no
// pass is to find the verdicts of the one before it.
double ColdCheckSpeed(const Config& cfg, const std::string& name, const std::string& vtd,
                      const std::vector<std::string>& words, size_t& accepted) {
    double best = -1;
    for (int pass = 0; pass < 2; ++pass) {
        bench::Dictionaries d = cfg.dictionaries;
        d.vtd = vtd;
        auto engine = bench::MakeEngine(name, d);
        if (!engine || !engine->Open()) return -1;
        best = std::max(best, bench::CheckSpeed(*engine, words, accepted, 1));
    }
    return best;
}

// One engine's figures, as a JSON line; {"engine": name, "available": false} where its
// dictionary does not open. The words of the text it rejects go to `rejected`.
void MeasureEngine(const Config& cfg, const std::string& name, const bench::FreshCopies& copies,
                   const std::vector<std::string>& text, const std::vector<bench::Pair>& slips,
                   Rejected& rejected) {
    double openMs = -1;
    auto engine = bench::OpenTimed(
        [&](int round) {
            bench::Dictionaries d = cfg.dictionaries;
            d.vtd = copies.For(name, round);
            return bench::MakeEngine(name, d);
        },
        5, openMs);
    if (!engine) {
        std::printf("{\"engine\": %s, \"available\": false}\n", Quote(name).c_str());
        std::fflush(stdout);
        return;
    }
    // A word the engine's encoding cannot hold is one it cannot accept: it stays in the text
    // as the empty word, which no engine takes.
    std::vector<std::string> words;
    words.reserve(text.size());
    for (const auto& w : text) words.push_back(engine->Encode(w));
    size_t accepted = 0;
    const double wps = ColdCheckSpeed(cfg, name, copies.For(name, 5), words, accepted);
    if (engine->Check(""))
        accepted -= static_cast<size_t>(std::count(words.begin(), words.end(), ""));
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i].empty() || !engine->Check(words[i])) rejected.insert(text[i]);

    std::vector<bench::Pair> pairs;
    size_t flagged = 0;
    for (const auto& p : slips) {
        bench::Pair e{engine->Encode(p.wrong), engine->Encode(p.right)};
        flagged += e.wrong.empty() || !engine->Check(e.wrong);
        pairs.push_back(e);
    }
    std::string misses;
    if (!cfg.examples.empty()) {
        misses = cfg.examples + "-top1-" + name + ".txt";
        std::remove(misses.c_str());
    }
    const bench::Ranks ranks = bench::SuggestionRanks(*engine, pairs, cfg.jobs, misses);

    std::vector<std::string> probeWords;
    for (size_t k = 0; k < 300 && !pairs.empty(); ++k)
        probeWords.push_back(pairs[k * pairs.size() / 300].wrong);
    const double peakMb = bench::PeakMemoryMb(
        cfg.self + " --probe " + name + " --hunspell '" + cfg.dictionaries.hunspell +
            "' --aspell '" + cfg.dictionaries.aspell + "' --vtd '" + cfg.dictionaries.vtd + "'",
        probeWords);

    const double n = static_cast<double>(std::max<size_t>(1, text.size()));
    const double s = static_cast<double>(std::max<size_t>(1, slips.size()));
    std::printf(
        "{\"engine\": %s, \"name\": %s, \"available\": true, \"open_ms\": %.3f, "
        "\"words_per_s\": %.0f, \"false_per_10k\": %.2f, \"flagged_pct\": %.2f, \"top1\": "
        "%.2f, \"top5\": %.2f, \"suggest_median_ms\": %.3f, \"peak_mb\": %.2f}\n",
        Quote(name).c_str(), Quote(engine->Name()).c_str(), openMs, wps,
        10000.0 * static_cast<double>(text.size() - accepted) / n,
        100.0 * static_cast<double>(flagged) / s, ranks.top1, ranks.top5,
        ranks.ms.empty() ? -1.0 : ranks.ms[ranks.ms.size() / 2], peakMb);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const Config cfg = ParseConfig(argc, argv);
    if (!cfg.probe.empty()) {
        auto engine = bench::MakeEngine(cfg.probe, cfg.dictionaries);
        return engine ? bench::ProbeMemory(*engine, cfg.slips) : 1;
    }
    const std::vector<std::string> text = ReadLines(cfg.words);
    size_t candidates = 0;
    const std::vector<bench::Pair> slips = KeptSlips(cfg, candidates);
    std::printf("{\"words\": %zu, \"slip_candidates\": %zu, \"slips\": %zu}\n", text.size(),
                candidates, slips.size());
    std::fflush(stdout);
    const bench::FreshCopies copies(cfg.dictionaries.vtd);
    std::map<std::string, Rejected> rejected;
    for (const auto& name : cfg.engines)
        MeasureEngine(cfg, name, copies, text, slips, rejected[name]);
    if (!cfg.examples.empty() && rejected.count("hunspell"))
        for (const auto& [name, words] : rejected)
            if (name != "hunspell")
                WriteFalseAlarms(cfg.examples + "-false-" + name + ".txt", text, words,
                                 rejected["hunspell"]);
    return 0;
}
