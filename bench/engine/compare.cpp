// compare.cpp: the side-by-side benchmark. Builds 1 M words of man-page text with 5 %
// misspellings (from a text file given, made by bench/run from the installed man pages) and the
// codespell pairs, runs every engine on the same data in one run, and prints the table of open
// time, check speed, suggestion accuracy and latency and peak memory, then the goals.
//
//   bench_engine --vtd bin/AMERICAN.VTD --text man.txt [--pairs dictionary.txt]
//                [--words /usr/share/dict/american-english] [--sample N] [--jobs J]
//                [--engines vspell,aspell,...] [--latency-sample N]
// Accuracy comes from every pair, shared out among the workers; latency from N pairs (1000)
// timed one after another in one process, so that the workers' contention does not count.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <vspell.h>

#include "engines.h"
#include "measure.h"

namespace {

using bench::Clock;
using bench::Pair;
using bench::Seconds;

struct Config {
    std::string vtd, text,
        pairs = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt";
    std::string words = "/usr/share/dict/american-english";
    size_t sample = 0;  // 0: every pair
    int jobs = 1;
    size_t latencySample = 1000;  // pairs timed one at a time in one process (0: time the workers)
    std::vector<std::string> engines;
    std::string probe;   // memory probe of one engine (child process)
    std::string misses;  // file to list the pairs whose correction is not first
    std::string self;
};

bool IsLetters(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// 1 M words of the text (letter runs, as the plug-in's scan gives them), 5 % of them with one
// slip (swap, drop, double, substitute), always the same for one text.
std::vector<std::string> MakeText(const std::string& path, size_t count, size_t& misspelled) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> words;
    std::string w;
    char c;
    auto flush = [&] {
        if (!w.empty()) words.push_back(w);
        w.clear();
    };
    while (words.size() < count && in.get(c)) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            w += c;
        else
            flush();
    }
    flush();
    if (words.empty()) return words;
    while (words.size() < count) words.push_back(words[words.size() % words.size()]);
    words.resize(count);
    std::mt19937 rng(12345);
    misspelled = 0;
    for (auto& word : words) {
        if (rng() % 100 >= 5 || word.size() < 3) continue;
        size_t i = rng() % (word.size() - 1);
        switch (rng() % 4) {
            case 0:
                std::swap(word[i], word[i + 1]);
                break;
            case 1:
                word.erase(i, 1);
                break;
            case 2:
                word.insert(i, 1, word[i]);
                break;
            default:
                word[i] = static_cast<char>('a' + rng() % 26);
                break;
        }
        ++misspelled;
    }
    return words;
}

std::vector<Pair> LoadPairs(const Config& cfg) {
    std::unordered_set<std::string> dict;
    std::ifstream wl(cfg.words);
    std::string line;
    while (std::getline(wl, line)) dict.insert(line);
    std::vector<Pair> pairs;
    std::ifstream in(cfg.pairs);
    while (std::getline(in, line)) {
        size_t arrow = line.find("->");
        if (arrow == std::string::npos) continue;
        std::string wrong = line.substr(0, arrow), rest = line.substr(arrow + 2);
        std::string right = rest.substr(0, rest.find(','));
        if (IsLetters(wrong) && IsLetters(right) && dict.count(right) && !dict.count(wrong))
            pairs.push_back({wrong, right});
    }
    if (cfg.sample && cfg.sample < pairs.size()) {
        std::vector<Pair> picked;
        for (size_t i = 0; i < cfg.sample; ++i)
            picked.push_back(pairs[i * pairs.size() / cfg.sample]);
        pairs.swap(picked);
    }
    return pairs;
}

struct Row {
    std::string name;
    double openMs = -1, checkWps = -1;
    double top1 = -1, top5 = -1, top10 = -1, medianMs = -1, p99Ms = -1, peakMb = -1;
    size_t accepted = 0;
};

// The peak memory of opening an engine and suggesting for 300 of the pairs, measured in a
// child process so that nothing the benchmark itself holds or has freed counts.
double PeakMemoryMb(const Config& cfg, const std::string& name, const std::vector<Pair>& pairs) {
    std::vector<std::string> words;
    for (size_t k = 0; k < 300 && !pairs.empty(); ++k)
        words.push_back(pairs[k * pairs.size() / 300].wrong);
    return bench::PeakMemoryMb(
        cfg.self + " --probe " + name + " --vtd '" + cfg.vtd + "' --words '" + cfg.words + "'",
        words);
}

// Suggestion ranks and latencies over the pairs, shared out among `jobs` worker processes.
void RunSuggestions(bench::Engine& engine, const std::vector<Pair>& pairs, int jobs, Row& row,
                    const std::string& misses) {
    const bench::Ranks ranks = bench::SuggestionRanks(engine, pairs, jobs, misses);
    if (ranks.ms.empty()) return;
    row.top1 = ranks.top1;
    row.top5 = ranks.top5;
    row.top10 = ranks.top10;
    row.medianMs = ranks.ms[ranks.ms.size() / 2];
    row.p99Ms = ranks.ms[std::min(ranks.ms.size() - 1, ranks.ms.size() * 99 / 100)];
}

// Latency alone, in this process with nothing else running: `count` pairs spread over the set.
void MeasureLatency(bench::Engine& engine, const std::vector<Pair>& pairs, size_t count, Row& row) {
    std::vector<double> ms;
    count = std::min(count, pairs.size());
    for (size_t k = 0; k < count; ++k) {
        const Pair& p = pairs[k * pairs.size() / count];
        auto t0 = Clock::now();
        engine.Suggest(p.wrong);
        ms.push_back(Seconds(t0, Clock::now()) * 1e3);
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    row.medianMs = ms[ms.size() / 2];
    row.p99Ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

std::string Fmt(double v, const char* f, const char* unit = "") {
    if (v < 0) return "—";
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return std::string(buf) + unit;
}

std::string Wps(double v) {
    if (v < 0) return "—";
    char buf[64];
    if (v >= 1e6)
        std::snprintf(buf, sizeof buf, "%.2f M", v / 1e6);
    else
        std::snprintf(buf, sizeof buf, "%.0f k", v / 1e3);
    return buf;
}

// The command line into `cfg` (its defaults where an option is not given).
void ParseConfig(int argc, char** argv, Config& cfg) {
    cfg.self = argv[0];
    cfg.jobs = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--vtd")
            cfg.vtd = v;
        else if (a == "--text")
            cfg.text = v;
        else if (a == "--pairs")
            cfg.pairs = v;
        else if (a == "--words")
            cfg.words = v;
        else if (a == "--sample")
            cfg.sample = std::stoul(v);
        else if (a == "--jobs")
            cfg.jobs = std::max(1, std::stoi(v));
        else if (a == "--latency-sample")
            cfg.latencySample = std::stoul(v);
        else if (a == "--probe")
            cfg.probe = v;
        else if (a == "--misses")
            cfg.misses = v;
        else if (a == "--engines") {
            std::stringstream ss(v);
            std::string e;
            while (std::getline(ss, e, ',')) cfg.engines.push_back(e);
        }
    }
}

bench::Dictionaries DictionariesOf(const Config& cfg, const std::string& vtd) {
    bench::Dictionaries d;
    d.vtd = vtd;
    d.wordList = cfg.words;
    return d;
}

// Opens engine `name` five times (the hash once) and keeps the median open time in `row`; the
// engine of the last open, or null when it is not available.
std::unique_ptr<bench::Engine> OpenTimed(const Config& cfg, const bench::FreshCopies& copies,
                                         const std::string& name, Row& row) {
    double ms = -1;
    auto engine = bench::OpenTimed(
        [&](int round) {
            return bench::MakeEngine(name, DictionariesOf(cfg, copies.For(name, round)));
        },
        name == "hash" ? 1 : 5, ms);
    if (engine && name != "hash") row.openMs = ms;
    return engine;
}

// Every engine of the run measured on the same data; an engine that is not available is said
// and left out.
std::vector<Row> MeasureEngines(const Config& cfg, const std::vector<std::string>& text,
                                const std::vector<Pair>& pairs) {
    const bench::FreshCopies copies(cfg.vtd);
    std::vector<Row> rows;
    for (const auto& name : cfg.engines) {
        Row row;
        std::unique_ptr<bench::Engine> engine = OpenTimed(cfg, copies, name, row);
        if (!engine) {
            std::fprintf(stderr, "%s: not available\n", name.c_str());
            continue;
        }
        row.name = engine->Name();
        if (!text.empty()) row.checkWps = bench::CheckSpeed(*engine, text, row.accepted);
        if (engine->CanSuggest() && !pairs.empty()) {
            RunSuggestions(*engine, pairs, cfg.jobs, row, name == "vspell" ? cfg.misses : "");
            if (cfg.latencySample > 0) MeasureLatency(*engine, pairs, cfg.latencySample, row);
            row.peakMb = PeakMemoryMb(cfg, name, pairs);
        }
        std::fprintf(stderr, "%s done\n", row.name.c_str());
        rows.push_back(row);
    }
    return rows;
}

void PrintTable(const std::vector<Row>& rows, size_t words, size_t misspelled) {
    std::printf(
        "| | open the dictionary | check, words/s | suggestions top-1 / top-5 / top-10 | "
        "suggest latency median / p99 | peak memory |\n|---|---|---|---|---|---|\n");
    for (const auto& r : rows)
        std::printf("| %s | %s | %s | %s / %s / %s %% | %s / %s ms | %s |\n", r.name.c_str(),
                    Fmt(r.openMs, "%.2f", " ms").c_str(), Wps(r.checkWps).c_str(),
                    Fmt(r.top1, "%.1f").c_str(), Fmt(r.top5, "%.1f").c_str(),
                    Fmt(r.top10, "%.1f").c_str(), Fmt(r.medianMs, "%.3f").c_str(),
                    Fmt(r.p99Ms, "%.2f").c_str(), Fmt(r.peakMb, "%.1f", " MB").c_str());
    std::printf("\naccepted words of the text (of %zu, %zu misspelled):", words, misspelled);
    for (const auto& r : rows) std::printf(" %s %zu;", r.name.c_str(), r.accepted);
    std::printf("\n");
}

// The goals, this engine's row against the peers' rows of the same run.
void PrintGoals(const std::vector<Row>& rows) {
    auto find = [&](const std::string& prefix) -> const Row* {
        for (const auto& r : rows)
            if (r.name.rfind(prefix, 0) == 0) return &r;
        return nullptr;
    };
    const Row* me = find("VSPELL32");
    const Row* aspell = find("Aspell");
    const Row* hunspell = find("Hunspell");
    const Row* hash = find("a flat hash");
    const Row* nocache = find("VSPELL32 without");
    if (!me) return;
    std::printf("\nGoals (this engine against the peers of this run):\n");
    auto goal = [](const char* what, bool met, const std::string& detail) {
        std::printf("- [%s] %s: %s\n", met ? "met" : "NOT met", what, detail.c_str());
    };
    char buf[256];
    if (aspell) {
        std::snprintf(buf, sizeof buf, "%.2f ms vs Aspell %.2f ms (ratio %.2f)", me->openMs,
                      aspell->openMs, me->openMs / aspell->openMs);
        goal("open no slower than Aspell", me->openMs <= aspell->openMs, buf);
        std::snprintf(buf, sizeof buf, "%.2fx Aspell's words/s", me->checkWps / aspell->checkWps);
        goal("check >= 2x Aspell", me->checkWps >= 2 * aspell->checkWps, buf);
    }
    if (hash) {
        std::snprintf(buf, sizeof buf, "the hash is %.2fx faster", hash->checkWps / me->checkWps);
        goal("check within 2x of a flat hash", hash->checkWps <= 2 * me->checkWps, buf);
    }
    if (nocache && nocache->checkWps > 0)
        std::printf("- word cache (%u entries): %.2fx the words/s without it\n",
                    static_cast<unsigned>(VS_DEFAULT_CACHE_SIZE), me->checkWps / nocache->checkWps);
    std::snprintf(buf, sizeof buf, "top-1 %.1f %%, top-5 %.1f %%", me->top1, me->top5);
    goal("top-1 >= 90 %, top-5 >= 98 %", me->top1 >= 90 && me->top5 >= 98, buf);
    std::snprintf(buf, sizeof buf, "median %.3f ms, p99 %.2f ms", me->medianMs, me->p99Ms);
    goal("median < 0.2 ms, p99 < 2 ms", me->medianMs < 0.2 && me->p99Ms < 2, buf);
    if (hunspell) {
        std::snprintf(buf, sizeof buf, "%.1f MB vs Hunspell %.1f MB", me->peakMb, hunspell->peakMb);
        goal("peak memory <= Hunspell's", me->peakMb <= hunspell->peakMb, buf);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Config cfg;
    ParseConfig(argc, argv, cfg);
    if (!cfg.probe.empty()) {
        auto engine = bench::MakeEngine(cfg.probe, DictionariesOf(cfg, cfg.vtd));
        return engine ? bench::ProbeMemory(*engine, cfg.pairs) : 1;
    }
    if (cfg.engines.empty()) cfg.engines = bench::EngineNames();

    size_t misspelled = 0;
    std::vector<std::string> text;
    if (!cfg.text.empty()) text = MakeText(cfg.text, 1000000, misspelled);
    std::vector<Pair> pairs = LoadPairs(cfg);
    std::printf(
        "text: %zu words, %zu misspelled; codespell pairs: %zu; workers: %d; latency "
        "timed on %zu pairs one at a time\n\n",
        text.size(), misspelled, pairs.size(), cfg.jobs, std::min(cfg.latencySample, pairs.size()));

    const std::vector<Row> rows = MeasureEngines(cfg, text, pairs);
    PrintTable(rows, text.size(), misspelled);
    PrintGoals(rows);
    return 0;
}
