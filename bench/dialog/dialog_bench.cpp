// dialog_bench.cpp: the cost of one misspelled word in `tolven list`: VSPELL32's misspelled-word
// dialog made from its template, answered with Ignore as it opens by the list presenter (which
// records the word from the editor's selection), and destroyed, all in the native subset.
#include <windows.h>
#include <benchmark/benchmark.h>
#include <richedit.h>
#include <vspell.h>

#include <cstdio>
#include <cstdlib>

#include "list_presenter.h"

namespace {

void BM_MisspelledWordDialog(benchmark::State& state) {
    SpellerHandle hvs = VSInit();
    if (!VSOpenStandard(hvs, TOLVEN_DICTIONARY, 1)) {
        state.SkipWithError("no dictionary at " TOLVEN_DICTIONARY);
        VSShutdown(hvs);
        return;
    }
    HWND editor = CreateWindowExA(0, "RICHEDIT", "a qwzxv b", 0, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    SendMessageA(editor, EM_SETSEL, 2, 7);
    tolven::ListPresenter list(editor);
    ui::ScopedPresenter installed(list);
    for (auto _ : state) {
        if (VSCheckText(hvs, "qwzxv") != VS_RESULT_IGNORED) {
            state.SkipWithError("the word was not answered with Ignore");
            break;
        }
        if (list.TakeFindings().size() != 1) {
            state.SkipWithError("the word was not recorded");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    DestroyWindow(editor);
    VSShutdown(hvs);
}

BENCHMARK(BM_MisspelledWordDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
