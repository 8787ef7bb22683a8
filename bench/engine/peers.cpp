// peers.cpp: the engines of the benchmark: VSPELL32 through its C operations, Hunspell, Nuspell
// and Aspell through their own APIs, and a flat hash set of the word list as the floor.
#include <vspell.h>

#include <fstream>
#include <unordered_set>

#include "engines.h"

#ifdef HAVE_HUNSPELL
#include <hunspell.h>
#endif
#ifdef HAVE_NUSPELL
#include <nuspell/dictionary.hxx>
#include <nuspell/finder.hxx>
#endif
#ifdef HAVE_ASPELL
#include <aspell.h>
#endif

namespace bench {
namespace {

// One handle is created by Open and kept until the destructor. Check and Suggest pass it straight
// on, so Open must have run first. The cache flag makes two benchmark rows out of this one class.
class VSpell : public Engine {
  public:
    VSpell(std::string path, bool cache) : path_(std::move(path)), cache_(cache) {}
    ~VSpell() override {
        // The handle is still null when an engine is destroyed without having been opened.
        if (h_) VSShutdown(h_);
    }
    std::string Name() const override {
        // The comparison finds its rows by how these names begin ("VSPELL32", "VSPELL32 without"),
        // so a changed beginning drops the row from the goals.
        return cache_ ? "VSPELL32 (this engine)" : "VSPELL32 without its word cache";
    }
    bool Open() override {
        h_ = VSInit();
        // Every word goes to the dictionary: no option bit lets a word pass unseen.
        VSEnableSpellOptions(h_, VS_OPTIONS_DEFAULT & ~(VS_OPT_IGNORE_CAPS | VS_OPT_IGNORE_MIXED |
                                                        VS_OPT_IGNORE_SINGLE));
        // Set before the first check, so no word of the timed passes is answered from the cache.
        if (!cache_) VSSetCacheSize(h_, 0);
        // On failure the handle stays set, and the destructor still shuts it down.
        return VSOpenStandard(h_, path_.c_str(), 1) != 0;
    }
    // False for the uncached variant makes the benchmark skip its suggestion, latency and memory
    // measurements.
    bool CanSuggest() const override { return cache_; }  // the same suggestions either way
    bool Check(const std::string& w) override { return VSIsWordCorrect(h_, w.c_str()) != 0; }
    std::vector<std::string> Suggest(const std::string& w) override {
        char buf[4096];
        std::vector<std::string> out;
        int n = VSGetSuggestions(h_, w.c_str(), buf, sizeof buf);
        const char* p = buf;
        // The buffer holds n strings back to back, each ended by a NUL. With "the\0then\0" and n =
        // 2, the first copy has size 3, so p moves 4 bytes to "then". A count of zero or less
        // gives an empty list.
        for (int i = 0; i < n; ++i) {
            out.emplace_back(p);
            p += out.back().size() + 1;
        }
        return out;
    }

  private:
    std::string path_;
    bool cache_;
    SpellerHandle h_ = nullptr;
};

class FlatHash : public Engine {
  public:
    explicit FlatHash(std::string list) : list_(std::move(list)) {}
    std::string Name() const override { return "a flat hash lookup (the floor)"; }
    bool Open() override {
        std::ifstream in(list_);
        std::string line;
        while (std::getline(in, line)) {
            words_.insert(line);
            // A word that starts with a lowercase ASCII letter is stored capitalized too, as at
            // the start of a sentence: "word" also adds "Word" ('w' is 119, minus 32 is 87, 'W').
            // "WORD" is accepted only if the list has it.
            if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') {
                line[0] = static_cast<char>(line[0] - 32);
                words_.insert(line);
            }
        }
        // A missing or empty list leaves the set empty and counts as not available.
        return !words_.empty();
    }
    bool Check(const std::string& w) override { return words_.count(w) != 0; }
    std::vector<std::string> Suggest(const std::string&) override { return {}; }
    bool CanSuggest() const override { return false; }

  private:
    std::string list_;
    std::unordered_set<std::string> words_;
};

#ifdef HAVE_HUNSPELL
class HunspellEngine : public Engine {
  public:
    ~HunspellEngine() override {
        if (h_) Hunspell_destroy(h_);
    }
    std::string Name() const override { return "Hunspell"; }
    bool Open() override {
        h_ = Hunspell_create("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
        return h_ != nullptr;
    }
    bool Check(const std::string& w) override { return Hunspell_spell(h_, w.c_str()) != 0; }
    std::vector<std::string> Suggest(const std::string& w) override {
        char** list = nullptr;
        int n = Hunspell_suggest(h_, &list, w.c_str());
        // Copies the strings before the list is freed; with n = 0 the range is empty.
        std::vector<std::string> out(list, list + n);
        Hunspell_free_list(h_, &list, n);
        return out;
    }

  private:
    Hunhandle* h_ = nullptr;
};
#endif

#ifdef HAVE_NUSPELL
class NuspellEngine : public Engine {
  public:
    std::string Name() const override { return "Nuspell"; }
    bool Open() override {
        try {
            // Takes the .aff path and loads the .dic beside it; a failure is thrown, and becomes
            // false here.
            dict_.load_aff_dic("/usr/share/hunspell/en_US.aff");
            return true;
        } catch (...) {
            return false;
        }
    }
    bool Check(const std::string& w) override { return dict_.spell(w); }
    std::vector<std::string> Suggest(const std::string& w) override {
        std::vector<std::string> out;
        dict_.suggest(w, out);
        return out;
    }

  private:
    nuspell::Dictionary dict_;
};
#endif

#ifdef HAVE_ASPELL
class AspellEngine : public Engine {
  public:
    ~AspellEngine() override {
        if (speller_) delete_aspell_speller(speller_);
    }
    std::string Name() const override { return "Aspell"; }
    bool Open() override {
        AspellConfig* config = new_aspell_config();
        aspell_config_replace(config, "lang", "en_US");
        aspell_config_replace(config, "encoding", "utf-8");
        AspellCanHaveError* r = new_aspell_speller(config);
        delete_aspell_config(config);
        if (aspell_error_number(r) != 0) {
            // On failure the result is only an error holder and is freed here, while speller_
            // stays null for the destructor.
            delete_aspell_can_have_error(r);
            return false;
        }
        // The conversion returns the same object as a speller, so r must not be deleted after it;
        // the destructor frees it.
        speller_ = to_aspell_speller(r);
        return true;
    }
    bool Check(const std::string& w) override {
        // Aspell returns 1 for correct, 0 for misspelled and -1 for an error, so an error must not
        // count as accepted.
        return aspell_speller_check(speller_, w.c_str(), static_cast<int>(w.size())) == 1;
    }
    std::vector<std::string> Suggest(const std::string& w) override {
        std::vector<std::string> out;
        const AspellWordList* list =
            aspell_speller_suggest(speller_, w.c_str(), static_cast<int>(w.size()));
        AspellStringEnumeration* e = aspell_word_list_elements(list);
        while (const char* s = aspell_string_enumeration_next(e)) out.emplace_back(s);
        // Only the enumeration is ours to delete; the word list belongs to the speller.
        delete_aspell_string_enumeration(e);
        return out;
    }

  private:
    AspellSpeller* speller_ = nullptr;
};
#endif

}  // namespace

std::vector<std::string> EngineNames() {
    // "vspell" comes first because the comparison takes the first row starting with "VSPELL32",
    // which the uncached row's name does as well.
    std::vector<std::string> names{"vspell", "vspell-nocache"};
#ifdef HAVE_ASPELL
    names.push_back("aspell");
#endif
#ifdef HAVE_NUSPELL
    names.push_back("nuspell");
#endif
#ifdef HAVE_HUNSPELL
    names.push_back("hunspell");
#endif
    names.push_back("hash");
    return names;
}

std::unique_ptr<Engine> MakeEngine(const std::string& name, const std::string& vtdPath,
                                   const std::string& wordList) {
    // Both names build the same class; only "vspell" turns the cache on. The engine is returned
    // unopened, so the caller can time Open by itself.
    if (name == "vspell" || name == "vspell-nocache")
        return std::make_unique<VSpell>(vtdPath, name == "vspell");
    if (name == "hash") return std::make_unique<FlatHash>(wordList);
#ifdef HAVE_HUNSPELL
    if (name == "hunspell") return std::make_unique<HunspellEngine>();
#endif
#ifdef HAVE_NUSPELL
    if (name == "nuspell") return std::make_unique<NuspellEngine>();
#endif
#ifdef HAVE_ASPELL
    if (name == "aspell") return std::make_unique<AspellEngine>();
#endif
    return nullptr;
}

}  // namespace bench
