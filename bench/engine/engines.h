// engines.h: the spell checkers the benchmark compares, behind one small interface: open the
// dictionary, check a word, suggest for a word.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bench {

class Engine {
  public:
    virtual ~Engine() = default;
    virtual std::string Name() const = 0;
    // Opens the dictionary; false when it is not there.
    virtual bool Open() = 0;
    virtual bool Check(const std::string& word) = 0;
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
    virtual bool CanSuggest() const { return true; }
};

// The engines known by name: "vspell", "vspell-nocache" (checking only, with the word cache
// off), "aspell", "nuspell", "hunspell", "hash"; null for a
// name not built in. `vtdPath` is AMERICAN.VTD for vspell; `wordList` the list the hash loads.
std::unique_ptr<Engine> MakeEngine(const std::string& name, const std::string& vtdPath,
                                   const std::string& wordList);
std::vector<std::string> EngineNames();

}  // namespace bench
