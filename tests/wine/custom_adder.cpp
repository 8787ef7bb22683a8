// custom_adder.cpp: a Win32 program that adds words to a custom dictionary through the real
// VSPELL32.dll, as the engine's Add button does, so that a test can have the win32 engine
// under Wine and the native one add to one file at the same time. Usage: custom_adder PATH
// PREFIX COUNT adds PREFIX followed by the letters of 0 .. COUNT-1 (a, b, ..., ba, ...); the
// exit status is 0 when every word was written.
#include <vspell.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The word for `n`: `prefix` and n's digits in base 26 as small letters, lowest first.
std::string WordFor(const std::string& prefix, int n) {
    std::string word = prefix;
    do {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: custom_adder PATH PREFIX COUNT\n");
        return 2;
    }
    SpellerHandle hvs = VSInit();
    if (!hvs) return 1;
    VSOpenCustom(hvs, argv[1], 1);
    int failed = 0;
    for (int n = 0, count = std::atoi(argv[3]); n < count; ++n)
        if (VSAddWord(hvs, WordFor(argv[2], n).c_str()) == 0) ++failed;
    VSShutdown(hvs);
    if (failed) std::fprintf(stderr, "custom_adder: %d words not written\n", failed);
    return failed ? 1 : 0;
}
