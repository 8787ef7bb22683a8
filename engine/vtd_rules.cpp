// vtd_rules.cpp: the rules section's writer and reader, over one list of the fields of each
// record (RulesFields, EntryFields, PatternFields) that both walk, so that the two sides cannot
// disagree on an order.
#include "vtd_rules.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace vspell::vtd {
namespace {

using affix::AffixEntry;
using affix::AffixRules;
using affix::CompoundPattern;
using affix::CompoundRuleElement;
using affix::Flag;
using affix::StringPair;

template <class Io, class Entry>
void EntryFields(Io& io, Entry& e) {
    io(e.flag);
    io(e.crossProduct);
    io(e.strip);
    io(e.add);
    io(e.condition);
    io(e.continuation);
}

template <class Io, class Pattern>
void PatternFields(Io& io, Pattern& p) {
    io(p.endOfFirst);
    io(p.firstFlag);
    io(p.startOfSecond);
    io(p.secondFlag);
    io(p.replacement);
}

// A COMPOUNDRULE element: its flag, then how often it may stand (0 once, 1 at most once, 2 any
// number of times).
template <class Io, class Element>
void ElementFields(Io& io, Element& e) {
    io(e.flag);
    io(e.repeat);
}

template <class Io, class Rules>
void RulesFields(Io& io, Rules& r) {
    io(r.prefixes);
    io(r.suffixes);
    for (auto* flag :
         {&r.needAffix, &r.onlyInCompound, &r.forbiddenWord, &r.keepCase, &r.circumfix,
          &r.noSuggest, &r.forceUpperCase, &r.substandard, &r.compoundFlag, &r.compoundBegin,
          &r.compoundMiddle, &r.compoundEnd, &r.compoundPermit, &r.compoundForbid, &r.compoundRoot})
        io(*flag);
    io(r.compoundMin);
    io(r.compoundWordMax);
    for (auto* on : {&r.checkCompoundDup, &r.checkCompoundRep, &r.checkCompoundCase,
                     &r.checkCompoundTriple, &r.simplifiedTriple, &r.checkSharps, &r.fullStrip})
        io(*on);
    io(r.compoundPatterns);
    io(r.compoundRules);
    io(r.compoundRuleFlags);
    io(r.inputConversions);
    io(r.outputConversions);
    io(r.ignore);
    io(r.wordChars);
    io(r.breaks);
    io(r.tryChars);
    io(r.keyboard);
    io(r.replacements);
    io(r.maps);
    io(r.phone);
    io(r.maxNgramSuggestions);
}

class Writer {
  public:
    explicit Writer(std::vector<unsigned char>& out) : out_(out) {}

    void operator()(uint64_t n) {
        for (; n >= 0x80; n >>= 7) out_.push_back(static_cast<unsigned char>(n | 0x80));
        out_.push_back(static_cast<unsigned char>(n));
    }
    void operator()(unsigned n) { (*this)(uint64_t{n}); }
    void operator()(Flag f) {
        out_.push_back(static_cast<unsigned char>(f));
        out_.push_back(static_cast<unsigned char>(f >> 8));
    }
    void operator()(bool on) { out_.push_back(on ? 1 : 0); }
    void operator()(const std::string& s) {
        (*this)(uint64_t{s.size()});
        out_.insert(out_.end(), s.begin(), s.end());
    }
    void operator()(const StringPair& p) {
        (*this)(p.first);
        (*this)(p.second);
    }
    void operator()(const AffixEntry& e) { EntryFields(*this, e); }
    void operator()(const CompoundPattern& p) { PatternFields(*this, p); }
    void operator()(CompoundRuleElement::Repeat repeat) {
        out_.push_back(static_cast<unsigned char>(repeat));
    }
    void operator()(const CompoundRuleElement& e) { ElementFields(*this, e); }
    template <class T>
    void operator()(const std::vector<T>& items) {
        (*this)(uint64_t{items.size()});
        for (const T& item : items) (*this)(item);
    }

  private:
    std::vector<unsigned char>& out_;
};

class Reader {
  public:
    Reader(const unsigned char* data, size_t size) : at_(data), end_(data + size) {}

    // Whether every field was read and no byte is left over.
    bool Whole() const { return ok_ && at_ == end_; }

    void operator()(uint64_t& n) {
        n = 0;
        for (int shift = 0; ok_; shift += 7) {
            if (at_ == end_ || shift > 28) {
                ok_ = false;
                return;
            }
            const unsigned char byte = *at_++;
            n |= uint64_t{byte & 0x7fu} << shift;
            if (!(byte & 0x80)) break;
        }
        if (n > UINT32_MAX) ok_ = false;
    }
    void operator()(unsigned& n) {
        uint64_t v = 0;
        (*this)(v);
        n = static_cast<unsigned>(v);
    }
    void operator()(Flag& f) {
        if (!Take(2)) return;
        f = static_cast<Flag>(at_[-2] | at_[-1] << 8);
    }
    void operator()(bool& on) {
        if (!Take(1)) return;
        ok_ = at_[-1] <= 1;
        on = at_[-1] == 1;
    }
    void operator()(std::string& s) {
        uint64_t length = 0;
        (*this)(length);
        if (!ok_ || !Take(length)) return;
        s.assign(reinterpret_cast<const char*>(at_ - length), length);
    }
    void operator()(StringPair& p) {
        (*this)(p.first);
        (*this)(p.second);
    }
    void operator()(AffixEntry& e) { EntryFields(*this, e); }
    void operator()(CompoundPattern& p) { PatternFields(*this, p); }
    void operator()(CompoundRuleElement::Repeat& repeat) {
        if (!Take(1)) return;
        ok_ = at_[-1] <= static_cast<unsigned char>(CompoundRuleElement::Repeat::Any);
        repeat = static_cast<CompoundRuleElement::Repeat>(at_[-1]);
    }
    void operator()(CompoundRuleElement& e) { ElementFields(*this, e); }
    template <class T>
    void operator()(std::vector<T>& items) {
        uint64_t count = 0;
        (*this)(count);
        // Every item takes a byte at least: a count beyond the bytes left is no section's.
        if (!ok_ || count > static_cast<uint64_t>(end_ - at_)) {
            ok_ = false;
            return;
        }
        items.assign(count, T{});
        for (T& item : items) {
            (*this)(item);
            if (!ok_) return;
        }
        if constexpr (std::is_same_v<T, Flag>)  // a flag set: sorted, without repeats or 0
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i] == affix::kNoFlag || (i > 0 && items[i - 1] >= items[i])) ok_ = false;
    }

  private:
    bool Take(uint64_t n) {
        if (!ok_ || n > static_cast<uint64_t>(end_ - at_)) return ok_ = false;
        at_ += n;
        return true;
    }

    const unsigned char* at_;
    const unsigned char* end_;
    bool ok_ = true;
};

}  // namespace

void AppendRules(const AffixRules& rules, std::vector<unsigned char>& out) {
    Writer writer(out);
    RulesFields(writer, rules);
}

bool ReadRules(const unsigned char* data, size_t size, AffixRules& rules) {
    Reader reader(data, size);
    RulesFields(reader, rules);
    return reader.Whole();
}

}  // namespace vspell::vtd
