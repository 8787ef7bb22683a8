// engines.h: the spell checkers the benchmarks compare, behind one small interface: open the
// dictionary, check a word, suggest for a word, each in the engine's own encoding.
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
    // A UTF-8 word in the encoding Check and Suggest take (after Open); empty when the engine's
    // encoding cannot hold it. Decode turns a suggestion back into UTF-8.
    virtual std::string Encode(const std::string& utf8) const { return utf8; }
    virtual std::string Decode(const std::string& word) const { return word; }
};

// The dictionaries of one language, each engine's own: the .VTD for VSPELL32, the .aff and .dic
// path without its extension for Hunspell and Nuspell, Aspell's language name, and the word
// list of the flat hash. The defaults are American English's.
struct Dictionaries {
    std::string vtd;
    std::string hunspell = "/usr/share/hunspell/en_US";
    std::string aspell = "en_US";
    std::string wordList = "/usr/share/dict/american-english";
};

// The engines known by name: "vspell", "vspell-nocache" (checking only, with the word cache
// off), "aspell", "nuspell", "hunspell", "hash"; null for a name not built in.
std::unique_ptr<Engine> MakeEngine(const std::string& name, const Dictionaries& dictionaries);
std::vector<std::string> EngineNames();

}  // namespace bench
