// measure.cpp: the measures of one engine that every benchmark takes the same way (measure.h).
#include "measure.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace bench {
namespace {

long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

}  // namespace

Ranks SuggestionRanks(Engine& engine, const std::vector<Pair>& pairs, int jobs,
                      const std::string& misses) {
    struct Result {
        uint32_t index;
        uint8_t rank;  // 0 = first, 10 = not in the first ten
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
                    std::string line = engine.Decode(pairs[i].wrong) + " -> " +
                                       engine.Decode(pairs[i].right) + " [" +
                                       std::to_string(r.rank) + "]:";
                    for (size_t k = 0; k < s.size() && k < 5; ++k)
                        line += " " + engine.Decode(s[k]);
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
    Ranks ranks;
    if (results.empty()) return ranks;
    size_t t1 = 0, t5 = 0, t10 = 0;
    for (const auto& r : results) {
        t1 += r.rank < 1;
        t5 += r.rank < 5;
        t10 += r.rank < 10;
        ranks.ms.push_back(r.ms);
    }
    std::sort(ranks.ms.begin(), ranks.ms.end());
    double n = static_cast<double>(results.size());
    ranks.top1 = 100.0 * static_cast<double>(t1) / n;
    ranks.top5 = 100.0 * static_cast<double>(t5) / n;
    ranks.top10 = 100.0 * static_cast<double>(t10) / n;
    return ranks;
}

double CheckSpeed(Engine& engine, const std::vector<std::string>& words, size_t& accepted,
                  int passes) {
    double best = 1e9;
    for (int pass = 0; pass < passes; ++pass) {
        accepted = 0;
        auto t0 = Clock::now();
        for (const auto& w : words) accepted += engine.Check(w);
        best = std::min(best, Seconds(t0, Clock::now()));
    }
    return best > 0 ? static_cast<double>(words.size()) / best : -1;
}

std::unique_ptr<Engine> OpenTimed(const std::function<std::unique_ptr<Engine>(int)>& make,
                                  int rounds, double& medianMs) {
    std::vector<double> opens;
    std::unique_ptr<Engine> engine;
    medianMs = -1;
    for (int k = 0; k < rounds; ++k) {
        engine = make(k);
        if (!engine) return nullptr;
        auto t0 = Clock::now();
        bool ok = engine->Open();
        auto t1 = Clock::now();
        if (!ok) return nullptr;
        opens.push_back(Seconds(t0, t1) * 1e3);
    }
    if (opens.empty()) return nullptr;
    std::sort(opens.begin(), opens.end());
    medianMs = opens[opens.size() / 2];
    return engine;
}

int ProbeMemory(Engine& engine, const std::string& wordsFile) {
    std::vector<std::string> words;
    std::ifstream in(wordsFile);
    for (std::string w; std::getline(in, w);) words.push_back(w);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {  // the high-water mark restarts
        std::fputs("5", f);
        std::fclose(f);
    }
    long before = StatusKb("VmRSS:");
    if (!engine.Open()) return 1;
    for (const auto& w : words) engine.Suggest(w);
    long peak = StatusKb("VmHWM:");
    std::printf("%ld\n", peak - before);
    return 0;
}

double PeakMemoryMb(const std::string& probeCommand, const std::vector<std::string>& words) {
    char list[] = "/tmp/vspell-bench-XXXXXX";
    int fd = mkstemp(list);
    if (fd < 0) return -1;
    {
        std::ofstream out(list);
        for (const auto& w : words) out << w << "\n";
    }
    close(fd);
    const std::string cmd = probeCommand + " --pairs '" + list + "'";
    long kb = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        if (std::fscanf(p, "%ld", &kb) != 1) kb = -1;
        pclose(p);
    }
    unlink(list);
    return kb < 0 ? -1 : static_cast<double>(kb) / 1024.0;
}

FreshCopies::FreshCopies(std::string vtd)
    : vtd_(std::move(vtd)),
      dir_(std::filesystem::temp_directory_path() / ("bench-open-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
}

FreshCopies::~FreshCopies() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string FreshCopies::For(const std::string& name, int round) const {
    if (name.rfind("vspell", 0) != 0 || !std::filesystem::exists(vtd_)) return vtd_;
    const std::filesystem::path copy = dir_ / (name + "-" + std::to_string(round) + ".VTD");
    std::filesystem::copy_file(vtd_, copy, std::filesystem::copy_options::overwrite_existing);
    return copy.string();
}

}  // namespace bench
