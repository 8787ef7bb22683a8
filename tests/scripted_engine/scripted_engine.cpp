// scripted_engine.cpp: the scripted engine's operations: each logs its call and answers from
// the current script, so that tests see the order of engine calls and the values passed.
#include "scripted_engine.h"

#include <vspell.h>

#include <memory>
#include <set>

// Answers the engine's exported calls from one process-wide state that holds the script, the log
// and the live instances. VSInit copies the script's settings into a new instance and hands out
// its address as the handle; later calls work on that instance, while open results and word
// answers are looked up in the script at the moment of the call. VSCheckText leaves its answer in
// the instance for VSGetResultCode and VSGetText to fetch. Reset destroys the instances, so a
// handle from before it must not be used again.
struct VSSpeller {
    unsigned short options;
    unsigned short limit;
    unsigned short cache;
    size_t opens = 0;
    short code = VS_RESULT_NO_WORD;
    std::string text;
};

namespace scripted {
namespace {
struct State {
    Script script;
    std::vector<std::string> log;
    // Owns the instances; a handle is the raw pointer held by one of these entries.
    std::set<std::unique_ptr<VSSpeller>> instances;
};
State& TheState() {
    static State state;
    return state;
}
void Note(std::string line) {
    TheState().log.push_back(std::move(line));
}
}  // namespace

void Reset(Script script) {
    auto& s = TheState();
    s.script = std::move(script);
    s.log.clear();
    s.instances.clear();
}

Script& CurrentScript() {
    return TheState().script;
}
void ClearLog() {
    TheState().log.clear();
}
// Gives the live log, not a snapshot: a caller that wants to leave out later calls, such as
// VSShutdown, copies it first.
const std::vector<std::string>& Log() {
    return TheState().log;
}

std::vector<std::string> ConfigLog() {
    std::vector<std::string> lines;
    // VSCheckText is matched as a prefix because its line carries the word; the other two are
    // logged bare and compared whole.
    for (const auto& line : Log())
        if (line.rfind("VSCheckText", 0) != 0 && line != "VSGetResultCode" && line != "VSGetText")
            lines.push_back(line);
    return lines;
}

std::vector<std::string> CheckedWords() {
    std::vector<std::string> words;
    // The 12 is the length of "VSCheckText " with its space, so "VSCheckText teh" gives "teh".
    for (const auto& line : Log())
        if (line.rfind("VSCheckText ", 0) == 0) words.push_back(line.substr(12));
    return words;
}

int LiveInstances() {
    return static_cast<int>(TheState().instances.size());
}

void SetInstanceSettings(void* handle, unsigned short options, unsigned short limit,
                         unsigned short cache) {
    auto* h = static_cast<VSSpeller*>(handle);
    h->options = options;
    h->limit = limit;
    h->cache = cache;
}

}  // namespace scripted

using scripted::Note;
using scripted::TheState;

extern "C" {

SpellerHandle VSAPI VSInit(void) {
    Note("VSInit");
    auto& s = TheState();
    auto h = std::make_unique<VSSpeller>();
    h->options = s.script.options;
    h->limit = s.script.suggestionsLimit;
    h->cache = s.script.cacheSize;
    SpellerHandle handle = h.get();
    s.instances.insert(std::move(h));
    return handle;
}

short VSAPI VSOpenStandard(SpellerHandle hvs, const char* path, short flag) {
    Note("VSOpenStandard " + std::string(path) + " " + std::to_string(flag));
    const auto& results = TheState().script.openStandardResults;
    // Counted per instance: with results {0, 1} the first open fails, the second succeeds and any
    // later one gives 1.
    size_t n = hvs->opens++;
    return n < results.size() ? results[n] : 1;
}

short VSAPI VSOpenCustom(SpellerHandle, const char* path, short flag) {
    Note("VSOpenCustom " + std::string(path) + " " + std::to_string(flag));
    return 1;
}

unsigned short VSAPI VSGetSpellOptions(SpellerHandle hvs) {
    Note("VSGetSpellOptions");
    return hvs->options;
}

void VSAPI VSEnableSpellOptions(SpellerHandle hvs, unsigned short options) {
    Note("VSEnableSpellOptions " + std::to_string(options));
    hvs->options = options;
}

unsigned short VSAPI VSGetSuggestionsLimit(SpellerHandle hvs) {
    Note("VSGetSuggestionsLimit");
    return hvs->limit;
}

void VSAPI VSSetSuggestionsLimit(SpellerHandle hvs, unsigned short limit) {
    Note("VSSetSuggestionsLimit " + std::to_string(limit));
    hvs->limit = limit;
}

unsigned short VSAPI VSGetCacheSize(SpellerHandle hvs) {
    Note("VSGetCacheSize");
    return hvs->cache;
}

void VSAPI VSSetCacheSize(SpellerHandle hvs, unsigned short size) {
    Note("VSSetCacheSize " + std::to_string(size));
    hvs->cache = size;
}

void VSAPI VSClearCounts(SpellerHandle) {
    Note("VSClearCounts");
}

void VSAPI VSSetWordMisspelledTitle(SpellerHandle, const char* title) {
    Note("VSSetWordMisspelledTitle " + std::string(title));
}

short VSAPI VSCheckText(SpellerHandle hvs, const char* word) {
    Note("VSCheckText " + std::string(word));
    auto& script = TheState().script;
    // Runs before the answer is chosen, so the hook can still change the script's answer for this
    // very word.
    if (script.onCheck) script.onCheck(word);
    scripted::Answer answer{0, word};
    if (script.answer) {
        answer = script.answer(word);
    } else if (auto it = script.answers.find(word); it != script.answers.end()) {
        answer = it->second;
    }
    hvs->code = answer.code;
    hvs->text = answer.text;
    return 0;
}

short VSAPI VSGetResultCode(SpellerHandle hvs) {
    Note("VSGetResultCode");
    return hvs->code;
}

const char* VSAPI VSGetText(SpellerHandle hvs) {
    Note("VSGetText");
    // The pointer stays good only until the next VSCheckText on this instance or the end of the
    // instance.
    return hvs->text.c_str();
}

short VSAPI VSPopupOptions(SpellerHandle hvs) {
    Note("VSPopupOptions");
    // The hook gets the handle, so it can call SetInstanceSettings and the getters then give the
    // new values, as after a real dialog.
    if (TheState().script.onPopupOptions) TheState().script.onPopupOptions(hvs);
    return 1;
}

void VSAPI VSShutdown(SpellerHandle hvs) {
    Note("VSShutdown");
    auto& instances = TheState().instances;
    // The set is ordered by owning pointers, so a raw handle is found by a scan; an unknown handle
    // is logged and otherwise ignored.
    for (auto it = instances.begin(); it != instances.end(); ++it) {
        if (it->get() == hvs) {
            instances.erase(it);
            return;
        }
    }
}

}  // extern "C"
