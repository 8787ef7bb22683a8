// scripted_engine.h: a stand-in for VSPELL32 in the plug-in's tests. It exports the engine's
// operations; a test sets its answers per word (result code and text), the results of the open
// operations and the settings of new instances, and reads the log of every call, in order.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scripted {

struct Answer {
    short code = 0;    // what VSGetResultCode gives
    std::string text;  // what VSGetText gives (for code 0)
};

struct Script {
    // Answers by word; a word without one is correct (code 0, its own text).
    std::map<std::string, Answer> answers;
    // Consulted before `answers` when set.
    std::function<Answer(const std::string& word)> answer;
    // Results of the successive VSOpenStandard calls of an instance; 1 when the list is used up.
    std::vector<short> openStandardResults;
    // Settings of a new instance.
    unsigned short options = 0x0007;
    unsigned short suggestionsLimit = 10;
    unsigned short cacheSize = 64;
    // Runs inside VSPopupOptions and inside VSCheckText (the engine's dialogs).
    std::function<void(void* handle)> onPopupOptions;
    std::function<void(const std::string& word)> onCheck;
};

// Clears the log and the instances and installs a new script.
void Reset(Script script = {});
Script& CurrentScript();
// Clears the log alone.
void ClearLog();

// Every call in order, one line each: "VSInit", "VSOpenStandard C:\X\AMERICAN.VTD 1", ...
const std::vector<std::string>& Log();
// The log without the per-word lines (VSCheckText, VSGetResultCode, VSGetText).
std::vector<std::string> ConfigLog();
// The words given to VSCheckText, in order.
std::vector<std::string> CheckedWords();
// Instances made by VSInit and not yet shut down.
int LiveInstances();

// The settings of the instance behind a handle (for tests that change them in a dialog).
void SetInstanceSettings(void* handle, unsigned short options, unsigned short limit,
                         unsigned short cache);

}  // namespace scripted
