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
#include <sys/wait.h>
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

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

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

struct Pair {
    std::string wrong, right;
};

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

long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// The child's part of the memory measure, a process of its own that has allocated nothing
// yet: reads the misspellings from `cfg.pairs` (one a line), opens the engine, suggests for
// each, and reports the high-water mark above the resident size before opening, in kB.
int Probe(const Config& cfg) {
    std::vector<std::string> words;
    std::ifstream in(cfg.pairs);
    for (std::string w; std::getline(in, w);) words.push_back(w);
    auto engine = bench::MakeEngine(cfg.probe, cfg.vtd, cfg.words);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {  // the high-water mark restarts
        std::fputs("5", f);
        std::fclose(f);
    }
    long before = StatusKb("VmRSS:");
    if (!engine || !engine->Open()) return 1;
    for (const auto& w : words) engine->Suggest(w);
    long peak = StatusKb("VmHWM:");
    std::printf("%ld\n", peak - before);
    return 0;
}

// The peak memory of opening an engine and suggesting for 300 of the pairs, measured in a
// child process so that nothing the benchmark itself holds or has freed counts.
double PeakMemoryMb(const Config& cfg, const std::string& name, const std::vector<Pair>& pairs) {
    char list[] = "/tmp/vspell-bench-XXXXXX";
    int fd = mkstemp(list);
    if (fd < 0) return -1;
    {
        std::ofstream out(list);
        for (size_t k = 0; k < 300 && !pairs.empty(); ++k)
            out << pairs[k * pairs.size() / 300].wrong << "\n";
    }
    close(fd);
    std::string cmd = cfg.self + " --probe " + name + " --vtd '" + cfg.vtd + "' --pairs '" + list +
                      "' --words '" + cfg.words + "'";
    long kb = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        if (std::fscanf(p, "%ld", &kb) != 1) kb = -1;
        pclose(p);
    }
    unlink(list);
    return kb < 0 ? -1 : kb / 1024.0;
}

// Suggestion ranks (0 = first, 10 = not in the first ten) and latencies, over the pairs, shared
// out among `jobs` worker processes.
void RunSuggestions(bench::Engine& engine, const std::vector<Pair>& pairs, int jobs, Row& row,
                    const std::string& misses) {
    struct Result {
        uint32_t index;
        uint8_t rank;
        float ms;
    };
    std::vector<Result> results;
    std::vector<std::pair<pid_t, int>> workers;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "wb");
            for (size_t i = static_cast<size_t>(j); i < pairs.size();
                 i += static_cast<size_t>(jobs)) {
                auto t0 = Clock::now();
                std::vector<std::string> s = engine.Suggest(pairs[i].wrong);
                auto t1 = Clock::now();
                Result r{static_cast<uint32_t>(i), 10, static_cast<float>(Seconds(t0, t1) * 1e3)};
                for (size_t k = 0; k < s.size() && k < 10; ++k)
                    if (s[k] == pairs[i].right) {
                        r.rank = static_cast<uint8_t>(k);
                        break;
                    }
                std::fwrite(&r, sizeof r, 1, out);
                if (!misses.empty() && r.rank != 0) {
                    std::string line = pairs[i].wrong + " -> " + pairs[i].right + " [" +
                                       std::to_string(r.rank) + "]:";
                    for (size_t k = 0; k < s.size() && k < 5; ++k) line += " " + s[k];
                    line += "\n";
                    if (FILE* m = std::fopen(misses.c_str(), "a")) {
                        std::fputs(line.c_str(), m);
                        std::fclose(m);
                    }
                }
            }
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    for (auto [pid, fd] : workers) {
        Result r;
        FILE* in = fdopen(fd, "rb");
        while (std::fread(&r, sizeof r, 1, in) == 1) results.push_back(r);
        std::fclose(in);
        waitpid(pid, nullptr, 0);
    }
    if (results.empty()) return;
    size_t t1 = 0, t5 = 0, t10 = 0;
    std::vector<float> ms;
    for (const auto& r : results) {
        t1 += r.rank < 1;
        t5 += r.rank < 5;
        t10 += r.rank < 10;
        ms.push_back(r.ms);
    }
    std::sort(ms.begin(), ms.end());
    double n = static_cast<double>(results.size());
    row.top1 = 100.0 * t1 / n;
    row.top5 = 100.0 * t5 / n;
    row.top10 = 100.0 * t10 / n;
    row.medianMs = ms[ms.size() / 2];
    row.p99Ms = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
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

// VSPELL32 keeps the last dictionary it read for the next instance that opens the same
// unchanged file; so that each timed open reads and checks its file as the first open of a
// run does, each opens a copy of its own (all kept until the rounds end: a file made after
// one was removed could get its inode and look unchanged).
class FreshCopies {
  public:
    explicit FreshCopies(const std::string& vtd)
        : vtd_(vtd),
          dir_(std::filesystem::temp_directory_path() /
               ("bench-open-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~FreshCopies() { std::filesystem::remove_all(dir_); }
    FreshCopies(const FreshCopies&) = delete;
    FreshCopies& operator=(const FreshCopies&) = delete;

    // The dictionary for round `round` of engine `name`: a copy of its own for VSPELL32.
    std::string For(const std::string& name, int round) const {
        if (name.rfind("vspell", 0) != 0) return vtd_;
        const std::filesystem::path copy = dir_ / (name + "-" + std::to_string(round) + ".VTD");
        std::filesystem::copy_file(vtd_, copy, std::filesystem::copy_options::overwrite_existing);
        return copy.string();
    }

  private:
    std::string vtd_;
    std::filesystem::path dir_;
};

// Opens engine `name` five times (the hash once) and keeps the median open time in `row`; the
// engine of the last open, or null when it is not available.
std::unique_ptr<bench::Engine> OpenTimed(const Config& cfg, const FreshCopies& copies,
                                         const std::string& name, Row& row) {
    std::vector<double> opens;
    std::unique_ptr<bench::Engine> engine;
    for (int k = 0; k < (name == "hash" ? 1 : 5); ++k) {
        engine = bench::MakeEngine(name, copies.For(name, k), cfg.words);
        if (!engine) break;
        auto t0 = Clock::now();
        bool ok = engine->Open();
        auto t1 = Clock::now();
        if (!ok) {
            engine.reset();
            break;
        }
        opens.push_back(Seconds(t0, t1) * 1e3);
    }
    if (!engine) return nullptr;
    std::sort(opens.begin(), opens.end());
    if (name != "hash") row.openMs = opens[opens.size() / 2];
    return engine;
}

// The best of two passes of checking every word of the text: words per second and how many
// were accepted.
void MeasureCheck(bench::Engine& engine, const std::vector<std::string>& text, Row& row) {
    double best = 1e9;
    for (int pass = 0; pass < 2; ++pass) {
        size_t accepted = 0;
        auto t0 = Clock::now();
        for (const auto& w : text) accepted += engine.Check(w);
        best = std::min(best, Seconds(t0, Clock::now()));
        row.accepted = accepted;
    }
    row.checkWps = static_cast<double>(text.size()) / best;
}

// Every engine of the run measured on the same data; an engine that is not available is said
// and left out.
std::vector<Row> MeasureEngines(const Config& cfg, const std::vector<std::string>& text,
                                const std::vector<Pair>& pairs) {
    const FreshCopies copies(cfg.vtd);
    std::vector<Row> rows;
    for (const auto& name : cfg.engines) {
        Row row;
        std::unique_ptr<bench::Engine> engine = OpenTimed(cfg, copies, name, row);
        if (!engine) {
            std::fprintf(stderr, "%s: not available\n", name.c_str());
            continue;
        }
        row.name = engine->Name();
        if (!text.empty()) MeasureCheck(*engine, text, row);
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
    if (!cfg.probe.empty()) return Probe(cfg);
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
