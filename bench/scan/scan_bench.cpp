// scan_bench.cpp: times the plug-in's word scan over 1 MB and 10 MB of real-looking text in the
// native editor model, with an engine that takes every word as correct (accepting_engine.cpp),
// and counts the editor requests per character. Prints the time per MB and the 10 MB / 1 MB
// ratio (linear scanning shows as a ratio near 10) against their goals.
#include <benchmark/benchmark.h>
#include <richedit.h>
#include <tolven.h>
#include <vspell.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

const char* const kWords[] = {
    "the",  "message", "editor",   "spelling", "dictionary", "word",       "isn't",    "check",
    "mail", "letter",  "tomorrow", "meeting",  "2nd",        "well-known", "caf\xe9",  "regards",
    "a",    "I",       "quickly",  "because",  "people",     "through",    "(quoted)", "\"said\""};

std::string MakeText(size_t bytes) {
    std::mt19937 rng(42);
    std::string text;
    text.reserve(bytes + 32);
    size_t lineLength = 0;
    while (text.size() < bytes) {
        const char* word = kWords[rng() % (sizeof kWords / sizeof kWords[0])];
        text += word;
        lineLength += strlen(word);
        if (rng() % 9 == 0) text += rng() % 2 ? "," : ".";
        if (lineLength > 66) {
            text += "\r\n";
            lineLength = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

long gRequests = 0;
WNDPROC gEditorProc = nullptr;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ++gRequests;
    return CallWindowProcA(gEditorProc, hwnd, msg, wParam, lParam);
}

struct Editor {
    HWND hwnd;
    explicit Editor(const std::string& text) {
        hwnd = CreateWindowExA(0, "RICHEDIT", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
        SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ~Editor() { DestroyWindow(hwnd); }
};

// The editor requests of one scan, counted by a subclass of the editor (as the Win32 host
// subclasses its control), in a run of its own outside the timed ones.
long CountRequests(HWND editor, SpellerHandle hvs) {
    gRequests = 0;
    gEditorProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
    SpellCheckEditControl(editor, hvs);
    SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gEditorProc));
    return gRequests;
}

double gSecondsPerMB[2];

// Times each scan; the figures are of the fastest, the one least disturbed by the rest of the
// machine.
void BM_Scan(benchmark::State& state) {
    const size_t megabytes = static_cast<size_t>(state.range(0));
    const std::string text = MakeText(megabytes << 20);
    Editor editor(text);
    SpellerHandle hvs = VSInit();
    const long requests = CountRequests(editor.hwnd, hvs);
    double fastest = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SpellCheckEditControl(editor.hwnd, hvs);
        fastest = std::min(
            fastest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    VSShutdown(hvs);
    state.counters["ms_per_MB"] = 1000.0 * fastest / megabytes;
    state.counters["requests_per_char"] = static_cast<double>(requests) / text.size();
    gSecondsPerMB[megabytes == 1 ? 0 : 1] = fastest / megabytes;
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

BENCHMARK(BM_Scan)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Scan)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

const char* Mark(bool met) {
    return met ? "goal met" : "goal missed";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (gSecondsPerMB[0] > 0 && gSecondsPerMB[1] > 0) {
        const double msPerMB = 1000.0 * gSecondsPerMB[1];
        const double ratio = 10.0 * gSecondsPerMB[1] / gSecondsPerMB[0];
        std::printf("scan: %.1f ms per MB over 10 MB (goal: 15 or less): %s\n", msPerMB,
                    Mark(msPerMB <= 15.0));
        std::printf("10 MB / 1 MB time ratio: %.2f (goal: 9 to 11, linear is 10): %s\n", ratio,
                    Mark(ratio >= 9.0 && ratio <= 11.0));
    }
    benchmark::Shutdown();
    return 0;
}
