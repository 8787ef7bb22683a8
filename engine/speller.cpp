// speller.cpp: the instance's settings, the check of one word and its outcome, the user's
// decisions carried out, and the counts.
#include "speller.h"

#include <algorithm>

#include "accented_name.h"
#include "casing.h"
#include "suggester.h"
#include "vtd_format.h"

namespace vspell {

Speller::Speller() {
    cache_.Resize(cacheSize_);
}

bool Speller::OpenStandard(const char* path, FileStatus* why) {
    if (!standard_.Open(path, why)) return false;  // the dictionary and its check stay
    // The check holds on to the rules that the file just opened replaced.
    language_.reset();
    if (!standard_.Language().empty()) language_ = std::make_unique<LanguageCheck>(standard_);
    cache_.Clear();
    suggestions_.clear();
    return true;
}

bool Speller::OpenCustom(const char* path) {
    bool read = custom_.Open(path);
    cache_.Clear();
    suggestions_.clear();
    return read;
}

void Speller::SetOptions(unsigned short options) {
    if (options != options_) {
        cache_.Clear();  // the cache holds verdicts under the option bits
        suggestions_.clear();
    }
    options_ = options;
}

void Speller::SetSuggestionsLimit(unsigned short limit) {
    if (limit != 0 && limit != limit_) {
        limit_ = std::min<unsigned short>(limit, VS_MAX_SUGGESTIONS_LIMIT);
        suggestions_.clear();
    }
}

void Speller::SetCacheSize(unsigned short size) {
    cacheSize_ = size;
    cache_.Resize(size);
}

bool Speller::IgnoredByOptions(std::string_view word) const {
    if (!(options_ & (VS_OPT_IGNORE_SINGLE | VS_OPT_IGNORE_CAPS | VS_OPT_IGNORE_MIXED)))
        return false;
    size_t letters = 0;
    for (char c : word) letters += IsLetter(c);
    if ((options_ & VS_OPT_IGNORE_SINGLE) && letters == 1) return true;
    const Shape shape = ShapeOf(word);
    if ((options_ & VS_OPT_IGNORE_CAPS) && shape == Shape::AllCaps) return true;
    // A mixed-case word that is a dictionary word in another case ("definItely", "linuX") is
    // a slip of the Shift key, not a name such as "iPhone" or "ThinkGeek": it is checked.
    return (options_ & VS_OPT_IGNORE_MIXED) && shape == Shape::Mixed && !InStandard(word, true);
}

bool Speller::InStandard(std::string_view word, bool ignoreCase) const {
    if (!language_)
        return standard_.Find(word, ignoreCase).found ||
               IsAccentedName(standard_, word, ignoreCase);
    return ignoreCase ? language_->AcceptsInAnyCase(word) : language_->Accepts(word);
}

bool Speller::Accepts(std::string_view word) {
    const WordCache::Key key(word);
    if (auto hit = cache_.Get(key)) return *hit;
    const bool ignoreCase = options_ & VS_OPT_IGNORE_CASE;
    const bool accepted = IgnoredByOptions(word) || InStandard(word, ignoreCase) ||
                          custom_.Contains(word, ignoreCase);
    cache_.Put(key, accepted);
    return accepted;
}

bool Speller::IsCorrect(std::string_view word) {
    return !word.empty() && (Accepts(word) || ignored_.count(word) != 0);
}

std::vector<std::string> Speller::Suggestions(std::string_view word) const {
    // A message repeats its misspellings: the list for a word is worked out once per instance
    // (until a setting or a dictionary changes). The memo is bounded by starting afresh.
    if (auto it = suggestions_.find(word); it != suggestions_.end()) return it->second;
    if (suggestions_.size() >= kSuggestionMemoSize) suggestions_.clear();
    SuggestOptions o;
    o.costs.typing = options_ & VS_OPT_SUGGEST_TYPING;
    o.costs.soundAlike = options_ & VS_OPT_SUGGEST_SOUND;
    o.splitWords = options_ & VS_OPT_SUGGEST_SPLIT;
    o.limit = limit_;
    std::vector<std::string> out;
    const auto accepts = [this](std::string_view w) { return language_->Accepts(w); };
    for (auto& s : language_ ? Suggest(standard_, &custom_, word, o, accepts)
                             : Suggest(standard_, &custom_, word, o))
        out.push_back(std::move(s.text));
    suggestions_.emplace(std::string(word), out);
    return out;
}

bool Speller::AddWord(std::string_view word, Prompter& prompter) {
    if (!CustomDictionary::IsStorable(word)) return false;
    FileStatus why = FileStatus::Ok;
    const bool written = custom_.Add(word, &why);
    cache_.Clear();
    suggestions_.clear();
    if (why != FileStatus::Ok && !addFailureTold_) {
        addFailureTold_ = true;
        const std::string where = custom_.Path().empty()
                                      ? std::string(": no custom dictionary is open")
                                      : " in " + DisplayPath(custom_.Path()) + ": " + Describe(why);
        prompter.Tell("Word Not Saved", "Added words cannot be saved" + where +
                                            ".\nThey are accepted until this session ends.");
    }
    return written;
}

short Speller::Check(const char* word, Prompter& prompter) {
    text_ = word ? word : "";
    if (text_.empty()) return code_ = VS_RESULT_NO_WORD;
    ++counts_.checked;
    if (Accepts(text_)) return code_ = VS_RESULT_TEXT;
    ++counts_.misspelled;
    if (ignored_.count(text_)) {
        ++counts_.ignored;
        return code_ = VS_RESULT_IGNORED;
    }
    if (auto it = changes_.find(text_); it != changes_.end()) {
        ++counts_.changed;
        text_ = it->second;
        return code_ = VS_RESULT_TEXT;
    }
    // The word asked about, kept apart from text_ (which the answer replaces); its buffer is
    // used again for the next word, so that asking allocates nothing in the common case.
    asked_ = text_;
    const std::string& asked = asked_;
    Decision d = prompter.Ask(*this, asked);
    text_ = asked;
    switch (d.action) {
        case Decision::Ignore:
            ++counts_.ignored;
            return code_ = VS_RESULT_IGNORED;
        case Decision::IgnoreAll:
            ++counts_.ignored;
            IgnoreAll(asked);
            return code_ = VS_RESULT_IGNORED;
        case Decision::ChangeAll:
            ChangeAll(asked, d.text);
            [[fallthrough]];
        case Decision::Change:
            ++counts_.changed;
            text_ = d.text;
            return code_ = VS_RESULT_TEXT;
        case Decision::Add:
            ++counts_.added;
            AddWord(asked, prompter);
            return code_ = VS_RESULT_ADDED;
        case Decision::Cancel:
            return code_ = VS_RESULT_STOP;
        case Decision::Failed:
            break;
    }
    return code_ = VS_RESULT_NO_DIALOG;
}

unsigned long Speller::Count(int which) const {
    switch (which) {
        case VS_COUNT_CHECKED:
            return counts_.checked;
        case VS_COUNT_MISSPELLED:
            return counts_.misspelled;
        case VS_COUNT_CHANGED:
            return counts_.changed;
        case VS_COUNT_IGNORED:
            return counts_.ignored;
        case VS_COUNT_ADDED:
            return counts_.added;
        default:
            return 0;
    }
}

}  // namespace vspell
