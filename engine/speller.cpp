// speller.cpp: the instance's settings, the check of one word and its outcome, the user's
// decisions carried out, and the counts.
#include "speller.h"

#include <algorithm>

#include "accented_name.h"
#include "casing.h"
#include "context_ranking.h"
#include "suggester.h"
#include "vtd_format.h"

namespace vspell {

// cacheSize_ already holds its default from the class, so the cache gets its size before the first
// lookup.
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
    ForgetPrevious();
    return true;
}

// Clears whatever Open returns, so that no verdict formed with the earlier custom words outlives
// the call.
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

// Zero leaves the limit alone, and a value above VS_MAX_SUGGESTIONS_LIMIT is stored as that
// maximum. Remembered lists were cut to the old limit and must go; verdicts do not depend on it,
// so cache_ stays.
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

void Speller::UseContextCounts(const ContextCounts* counts) {
    contextCounts_ = counts;
    suggestions_.clear();
}

std::vector<std::string> Speller::Suggestions(std::string_view word, std::string_view before,
                                              std::string_view after) const {
    SuggestOptions o;
    o.context = {Context(), before, after};
    // A message repeats its misspellings: the list for a word is worked out once per instance
    // (until a setting or a dictionary changes), in a context once per pair of neighbours
    // (their case does not count). The memo is bounded by starting afresh.
    std::string key(word);
    if (ContextSpeaks(o.context)) {
        key += '\0';
        key += Lowered(before);
        key += '\0';
        key += Lowered(after);
    }
    if (auto it = suggestions_.find(key); it != suggestions_.end()) return it->second;
    if (suggestions_.size() >= kSuggestionMemoSize) suggestions_.clear();
    o.costs.typing = options_ & VS_OPT_SUGGEST_TYPING;
    o.costs.soundAlike = options_ & VS_OPT_SUGGEST_SOUND;
    o.splitWords = options_ & VS_OPT_SUGGEST_SPLIT;
    o.limit = limit_;
    std::vector<std::string> out;
    const auto accepts = [this](std::string_view w) { return language_->Accepts(w); };
    for (auto& s : language_ ? Suggest(standard_, &custom_, word, o, accepts)
                             : Suggest(standard_, &custom_, word, o))
        out.push_back(std::move(s.text));
    suggestions_.emplace(std::move(key), out);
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
    const short code = Decide(word, prompter);
    // The outcome stands before the next word, unless the check was cancelled or failed.
    keep_ = code != VS_RESULT_STOP && code != VS_RESULT_NO_DIALOG;
    if (!keep_) {
        held_ = false;
    } else if (held_ && !LastWord(text_).empty()) {
        held_ = false;
    }
    return code;
}

std::string_view Speller::PreviousWord() const {
    if (!keep_) return {};
    return held_ ? std::string_view(previous_) : LastWord(text_);
}

void Speller::SetOutcome(std::string_view outcome) {
    // A word changed to nothing leaves the word before it in place: held apart, as text_
    // no longer holds it.
    if (LastWord(outcome).empty() && !held_) {
        previous_ = PreviousWord();
        held_ = true;
    }
    text_ = outcome;
}

// text_ holds the outcome of the last check, which stands before this word, until this
// check has its own outcome: the word before costs no copy of its own.
short Speller::Decide(const char* word, Prompter& prompter) {
    const std::string_view typed = word ? word : "";
    if (typed.empty()) {
        SetOutcome({});
        return code_ = VS_RESULT_NO_WORD;
    }
    ++counts_.checked;
    if (Accepts(typed)) {
        text_ = typed;
        return code_ = VS_RESULT_TEXT;
    }
    ++counts_.misspelled;
    if (ignored_.count(typed)) {
        ++counts_.ignored;
        text_ = typed;
        return code_ = VS_RESULT_IGNORED;
    }
    if (auto it = changes_.find(typed); it != changes_.end()) {
        ++counts_.changed;
        SetOutcome(it->second);
        return code_ = VS_RESULT_TEXT;
    }
    // The word asked about, kept apart from text_ (which the answer replaces); its buffer is
    // used again for the next word, so that asking allocates nothing in the common case.
    asked_ = typed;
    const std::string& asked = asked_;
    Decision d = prompter.Ask(*this, asked);
    switch (d.action) {
        case Decision::Ignore:
            ++counts_.ignored;
            text_ = asked;
            return code_ = VS_RESULT_IGNORED;
        case Decision::IgnoreAll:
            ++counts_.ignored;
            IgnoreAll(asked);
            text_ = asked;
            return code_ = VS_RESULT_IGNORED;
        case Decision::ChangeAll:
            ChangeAll(asked, d.text);
            [[fallthrough]];
        case Decision::Change:
            ++counts_.changed;
            SetOutcome(d.text);
            return code_ = VS_RESULT_TEXT;
        case Decision::Add:
            ++counts_.added;
            AddWord(asked, prompter);
            text_ = asked;
            return code_ = VS_RESULT_ADDED;
        case Decision::Cancel:
            text_ = asked;
            return code_ = VS_RESULT_STOP;
        case Decision::Failed:
            break;
    }
    text_ = asked;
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
