// accepting_engine.cpp: the engine behind the scan benchmark: every operation of vspell.h,
// linked into the benchmark itself, taking every word as correct and keeping nothing but the
// last word. It costs what the real engine's check of a cached word costs, so the benchmark
// times the plug-in's scan and the editor's requests.
#include <vspell.h>

#include <memory>
#include <string>
#include <vector>

struct VSSpeller {
    unsigned short options = VS_OPTIONS_DEFAULT;
    unsigned short limit = VS_DEFAULT_SUGGESTIONS_LIMIT;
    unsigned short cache = VS_DEFAULT_CACHE_SIZE;
    short code = VS_RESULT_NO_WORD;
    std::string text;
    unsigned long checked = 0;
};

namespace {
std::vector<std::unique_ptr<VSSpeller>>& Instances() {
    static std::vector<std::unique_ptr<VSSpeller>> instances;
    return instances;
}
}  // namespace

extern "C" {

SpellerHandle VSAPI VSInit(void) {
    Instances().push_back(std::make_unique<VSSpeller>());
    return Instances().back().get();
}
short VSAPI VSOpenStandard(SpellerHandle, const char*, short) {
    return 1;
}
short VSAPI VSOpenCustom(SpellerHandle, const char*, short) {
    return 1;
}
unsigned short VSAPI VSGetSpellOptions(SpellerHandle hvs) {
    return hvs->options;
}
void VSAPI VSEnableSpellOptions(SpellerHandle hvs, unsigned short options) {
    hvs->options = options;
}
unsigned short VSAPI VSGetSuggestionsLimit(SpellerHandle hvs) {
    return hvs->limit;
}
void VSAPI VSSetSuggestionsLimit(SpellerHandle hvs, unsigned short limit) {
    hvs->limit = limit;
}
unsigned short VSAPI VSGetCacheSize(SpellerHandle hvs) {
    return hvs->cache;
}
void VSAPI VSSetCacheSize(SpellerHandle hvs, unsigned short size) {
    hvs->cache = size;
}
void VSAPI VSClearCounts(SpellerHandle hvs) {
    hvs->checked = 0;
}
void VSAPI VSSetWordMisspelledTitle(SpellerHandle, const char*) {}
short VSAPI VSCheckText(SpellerHandle hvs, const char* word) {
    hvs->text.assign(word);
    ++hvs->checked;
    return hvs->code = VS_RESULT_TEXT;
}
short VSAPI VSGetResultCode(SpellerHandle hvs) {
    return hvs->code;
}
const char* VSAPI VSGetText(SpellerHandle hvs) {
    return hvs->text.c_str();
}
short VSAPI VSPopupOptions(SpellerHandle) {
    return 0;
}
void VSAPI VSShutdown(SpellerHandle hvs) {
    auto& instances = Instances();
    std::erase_if(instances, [hvs](const auto& p) { return p.get() == hvs; });
}
short VSAPI VSIsWordCorrect(SpellerHandle, const char* word) {
    return word && *word ? 1 : 0;
}
short VSAPI VSGetSuggestions(SpellerHandle, const char*, char* buffer, int size) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
}
short VSAPI VSAddWord(SpellerHandle, const char*) {
    return 1;
}
void VSAPI VSIgnoreAll(SpellerHandle, const char*) {}
void VSAPI VSChangeAll(SpellerHandle, const char*, const char*) {}
unsigned long VSAPI VSGetCount(SpellerHandle hvs, int) {
    return hvs->checked;
}

}  // extern "C"
