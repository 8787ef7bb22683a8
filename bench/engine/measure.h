// measure.h: the measures the benchmarks take of one engine, the same for every language: the
// time to open its dictionary, words checked per second, the rank of the right word among its
// suggestions (shared out among worker processes), and its peak memory (in a process of its
// own).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A misspelling and the word meant, in the encoding of the engine they are put to.
struct Pair {
    std::string wrong, right;
};

// Where the right word stood among the suggestions, over a set of pairs.
struct Ranks {
    double top1 = -1, top5 = -1, top10 = -1;  // % of the pairs
    std::vector<float> ms;                    // each pair's time, sorted
};

// The suggestions for every pair, shared out among `jobs` worker processes. Where `misses` names
// a file, each pair whose right word is not first is appended to it with the first five.
Ranks SuggestionRanks(Engine& engine, const std::vector<Pair>& pairs, int jobs,
                      const std::string& misses = "");

// The best of `passes` passes of checking every word: words per second; `accepted` counts the
// words the engine took.
double CheckSpeed(Engine& engine, const std::vector<std::string>& words, size_t& accepted,
                  int passes = 2);

// Opens an engine from `make(round)` `rounds` times; the engine of the last open (null when one
// failed or `make` gave none), and the median time of the opens in `medianMs`.
std::unique_ptr<Engine> OpenTimed(const std::function<std::unique_ptr<Engine>(int)>& make,
                                  int rounds, double& medianMs);

// The child's part of the memory measure, a process of its own that has allocated nothing yet:
// opens `engine`, suggests for each word of `wordsFile` (one a line, in the engine's encoding)
// and prints the high-water mark above the resident size before opening, in kB.
int ProbeMemory(Engine& engine, const std::string& wordsFile);

// The parent's part: runs `probeCommand` with " --pairs FILE" added, FILE holding `words`, and
// reads what the child printed; in MB, or -1.
double PeakMemoryMb(const std::string& probeCommand, const std::vector<std::string>& words);

// VSPELL32 keeps the last dictionary it read for the next instance that opens the same
// unchanged file; so that each timed open reads and checks its file as the first open of a
// run does, each opens a copy of its own (all kept until the rounds end: a file made after
// one was removed could get its inode and look unchanged).
class FreshCopies {
  public:
    explicit FreshCopies(std::string vtd);
    ~FreshCopies();
    FreshCopies(const FreshCopies&) = delete;
    FreshCopies& operator=(const FreshCopies&) = delete;

    // The dictionary for round `round` of engine `name`: a copy of its own for VSPELL32.
    std::string For(const std::string& name, int round) const;

  private:
    std::string vtd_;
    std::filesystem::path dir_;
};

}  // namespace bench
