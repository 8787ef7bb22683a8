// peers.cpp: the engines of the benchmarks: VSPELL32 through its C operations, Hunspell, Nuspell
// and Aspell through their own APIs, and a flat hash set of the word list as the floor; each
// with one language's dictionary, and each word in the encoding its engine works in.
#include <codepage_letters.h>
#include <iconv.h>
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

// UTF-8 to Windows-1252, the engine's code page; empty when a character has no byte there.
std::string Utf8ToWindows1252(const std::string& utf8) {
    std::string out;
    const auto n = static_cast<unsigned long>(utf8.size());
    for (unsigned long pos = 0; pos < n;) {
        unsigned long cp = 0;
        unsigned long len = DecodeUtf8Bytes(utf8.data(), n, pos, &cp);
        int byte = len ? Windows1252ByteOf(cp) : -1;
        if (byte < 0) return {};
        out += static_cast<char>(byte);
        pos += len;
    }
    return out;
}

std::string Windows1252WordToUtf8(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) out.append(buf, static_cast<size_t>(::Windows1252ToUtf8(c, buf)));
    return out;
}

// One direction of iconv between two encodings; a word it cannot convert whole gives "".
class Iconv {
  public:
    Iconv(const std::string& to, const std::string& from)
        : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Iconv() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    std::string operator()(const std::string& in) const {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return in;
        std::string out(in.size() * 4 + 4, '\0');
        char* src = const_cast<char*>(in.data());
        char* dst = out.data();
        size_t left = in.size(), room = out.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1)) return {};
        out.resize(out.size() - room);
        return out;
    }

  private:
    iconv_t cd_;
};

class VSpell : public Engine {
  public:
    VSpell(std::string path, bool cache) : path_(std::move(path)), cache_(cache) {}
    ~VSpell() override {
        if (h_) VSShutdown(h_);
    }
    std::string Name() const override {
        return cache_ ? "VSPELL32 (this engine)" : "VSPELL32 without its word cache";
    }
    bool Open() override {
        h_ = VSInit();
        // Every word goes to the dictionary: no option bit lets a word pass unseen.
        VSEnableSpellOptions(h_, VS_OPTIONS_DEFAULT & ~(VS_OPT_IGNORE_CAPS | VS_OPT_IGNORE_MIXED |
                                                        VS_OPT_IGNORE_SINGLE));
        if (!cache_) VSSetCacheSize(h_, 0);
        return VSOpenStandard(h_, path_.c_str(), 1) != 0;
    }
    bool CanSuggest() const override { return cache_; }  // the same suggestions either way
    std::string Encode(const std::string& utf8) const override { return Utf8ToWindows1252(utf8); }
    std::string Decode(const std::string& word) const override {
        return Windows1252WordToUtf8(word);
    }
    bool Check(const std::string& w) override { return VSIsWordCorrect(h_, w.c_str()) != 0; }
    std::vector<std::string> Suggest(const std::string& w) override {
        char buf[4096];
        std::vector<std::string> out;
        int n = VSGetSuggestions(h_, w.c_str(), buf, sizeof buf);
        const char* p = buf;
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
    explicit HunspellEngine(std::string base) : base_(std::move(base)) {}
    ~HunspellEngine() override {
        if (h_) Hunspell_destroy(h_);
    }
    std::string Name() const override { return "Hunspell"; }
    bool Open() override {
        const std::string aff = base_ + ".aff", dic = base_ + ".dic";
        if (!std::ifstream(aff) || !std::ifstream(dic)) return false;
        h_ = Hunspell_create(aff.c_str(), dic.c_str());
        if (!h_) return false;
        const std::string encoding = Hunspell_get_dic_encoding(h_);
        if (encoding != "UTF-8") {
            toDictionary_ = std::make_unique<Iconv>(encoding, "UTF-8");
            toUtf8_ = std::make_unique<Iconv>("UTF-8", encoding);
        }
        return true;
    }
    std::string Encode(const std::string& utf8) const override {
        return toDictionary_ ? (*toDictionary_)(utf8) : utf8;
    }
    std::string Decode(const std::string& word) const override {
        return toUtf8_ ? (*toUtf8_)(word) : word;
    }
    bool Check(const std::string& w) override { return Hunspell_spell(h_, w.c_str()) != 0; }
    std::vector<std::string> Suggest(const std::string& w) override {
        char** list = nullptr;
        int n = Hunspell_suggest(h_, &list, w.c_str());
        std::vector<std::string> out(list, list + n);
        Hunspell_free_list(h_, &list, n);
        return out;
    }

  private:
    std::string base_;
    Hunhandle* h_ = nullptr;
    std::unique_ptr<Iconv> toDictionary_, toUtf8_;
};
#endif

#ifdef HAVE_NUSPELL
class NuspellEngine : public Engine {
  public:
    explicit NuspellEngine(std::string base) : base_(std::move(base)) {}
    std::string Name() const override { return "Nuspell"; }
    bool Open() override {
        try {
            dict_.load_aff_dic(base_ + ".aff");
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
    std::string base_;
    nuspell::Dictionary dict_;
};
#endif

#ifdef HAVE_ASPELL
class AspellEngine : public Engine {
  public:
    explicit AspellEngine(std::string lang) : lang_(std::move(lang)) {}
    ~AspellEngine() override {
        if (speller_) delete_aspell_speller(speller_);
    }
    std::string Name() const override { return "Aspell"; }
    bool Open() override {
        AspellConfig* config = new_aspell_config();
        aspell_config_replace(config, "lang", lang_.c_str());
        aspell_config_replace(config, "encoding", "utf-8");
        AspellCanHaveError* r = new_aspell_speller(config);
        delete_aspell_config(config);
        if (aspell_error_number(r) != 0) {
            delete_aspell_can_have_error(r);
            return false;
        }
        speller_ = to_aspell_speller(r);
        return true;
    }
    bool Check(const std::string& w) override {
        return aspell_speller_check(speller_, w.c_str(), static_cast<int>(w.size())) == 1;
    }
    std::vector<std::string> Suggest(const std::string& w) override {
        std::vector<std::string> out;
        const AspellWordList* list =
            aspell_speller_suggest(speller_, w.c_str(), static_cast<int>(w.size()));
        AspellStringEnumeration* e = aspell_word_list_elements(list);
        while (const char* s = aspell_string_enumeration_next(e)) out.emplace_back(s);
        delete_aspell_string_enumeration(e);
        return out;
    }

  private:
    std::string lang_;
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

std::unique_ptr<Engine> MakeEngine(const std::string& name, const Dictionaries& d) {
    if (name == "vspell" || name == "vspell-nocache")
        return std::make_unique<VSpell>(d.vtd, name == "vspell");
    if (name == "hash") return std::make_unique<FlatHash>(d.wordList);
#ifdef HAVE_HUNSPELL
    if (name == "hunspell") return std::make_unique<HunspellEngine>(d.hunspell);
#endif
#ifdef HAVE_NUSPELL
    if (name == "nuspell") return std::make_unique<NuspellEngine>(d.hunspell);
#endif
#ifdef HAVE_ASPELL
    if (name == "aspell") return std::make_unique<AspellEngine>(d.aspell);
#endif
    return nullptr;
}

}  // namespace bench
