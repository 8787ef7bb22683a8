// speller.h: one speller instance: its dictionaries, option bits, suggestions limit and word
// cache, the words it ignores and changes for the rest of the instance, its counts, the word
// before the one being checked (its context), and the check of one word, which asks a Prompter
// (the misspelled-word dialog) about an unknown word.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <vspell.h>

#include "custom_dictionary.h"
#include "dictionary.h"
#include "language_check.h"
#include "word_cache.h"

namespace vspell {

class Speller;

// What the user decided about a misspelled word.
struct Decision {
    enum Action { Ignore, IgnoreAll, Change, ChangeAll, Add, Cancel, Failed } action = Failed;
    std::string text;  // the replacement, for Change and Change All
};

// Puts a misspelled word to the user; may change the instance's settings (Options...). Tells
// the user what went wrong (a word that could not be saved).
class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual Decision Ask(Speller& speller, const std::string& word) = 0;
    virtual void Tell(const std::string& caption, const std::string& text) = 0;
};

class Speller {
  public:
    Speller();

    // Opens the standard dictionary; on failure the instance keeps the one it had and `why`
    // (when given) says what was wrong with the file.
    bool OpenStandard(const char* path, FileStatus* why = nullptr);
    bool OpenCustom(const char* path);

    unsigned short Options() const { return options_; }
    void SetOptions(unsigned short options);
    unsigned short SuggestionsLimit() const { return limit_; }
    void SetSuggestionsLimit(unsigned short limit);
    unsigned short CacheSize() const { return cacheSize_; }
    void SetCacheSize(unsigned short size);
    const std::string& Title() const { return title_; }
    void SetTitle(const char* title) { title_ = title ? title : ""; }

    // Whether the word is correct: option bits, dictionaries, Ignore All.
    bool IsCorrect(std::string_view word);
    // Whether the option bits or a dictionary (standard or custom, under the case rule) accept
    // the word; the verdict goes through the word cache.
    bool Accepts(std::string_view word);
    // Suggestions for `word`, ranked by its neighbours `before` and `after` too where the
    // dictionary's counts know them (empty: no neighbour on that side).
    std::vector<std::string> Suggestions(std::string_view word, std::string_view before = {},
                                         std::string_view after = {}) const;
    // Suggestions for a word at the place of the current check: after the word last checked.
    std::vector<std::string> SuggestionsInCheck(std::string_view word) const {
        return Suggestions(word, PreviousWord());
    }
    // The last word of the current check as it now stands in the text (its replacement when
    // one was made); empty when a check has just begun.
    std::string_view PreviousWord() const;
    // Ranks by `counts` in place of the standard dictionary's own (null: the dictionary's).
    void UseContextCounts(const ContextCounts* counts);

    // Checks one word; an unknown word without a Change All goes to `prompter`. The outcome is
    // ResultCode() and Text().
    short Check(const char* word, Prompter& prompter);
    short ResultCode() const { return code_; }
    // Records that the check of a word could not be completed: the word stays as it is.
    short Abandon() noexcept {
        text_.clear();
        ForgetPrevious();
        return code_ = VS_RESULT_NO_DIALOG;
    }
    const std::string& Text() const { return text_; }

    // Adds the word to the custom dictionary; it is accepted for the rest of the instance even
    // when its file cannot be written, and the first such failure of the instance is told to
    // the user through `prompter` (the file and the reason). False when not written.
    bool AddWord(std::string_view word, Prompter& prompter);
    void IgnoreAll(std::string_view word) { ignored_.emplace(word); }
    void ChangeAll(std::string_view word, std::string_view replacement) {
        changes_[std::string(word)] = std::string(replacement);
    }
    unsigned long Count(int which) const;
    // A new check begins: the counts start at zero, and no word stands before the next one.
    void ClearCounts() {
        counts_ = {};
        ForgetPrevious();
    }

    const Dictionary& Standard() const { return standard_; }

  private:
    bool IgnoredByOptions(std::string_view word) const;
    const ContextCounts* Context() const {
        return contextCounts_ ? contextCounts_ : standard_.Context();
    }
    // No word stands before the next one checked.
    void ForgetPrevious() { keep_ = held_ = false; }
    // The outcome of a check that may stand for no word (a Change to nothing).
    void SetOutcome(std::string_view outcome);
    // The check of one word, before it is kept as the previous one.
    short Decide(const char* word, Prompter& prompter);
    // Whether the standard dictionary accepts the word: by its language's rules, or in an
    // English dictionary by lookup (a name also with accents added, accented_name.h); with
    // `ignoreCase` in any case.
    bool InStandard(std::string_view word, bool ignoreCase) const;

    Dictionary standard_;
    // The rules' check of a language's dictionary, made when it opens; null for English.
    std::unique_ptr<LanguageCheck> language_;
    CustomDictionary custom_;
    WordCache cache_;
    unsigned short options_ = VS_OPTIONS_DEFAULT;
    unsigned short limit_ = VS_DEFAULT_SUGGESTIONS_LIMIT;
    unsigned short cacheSize_ = VS_DEFAULT_CACHE_SIZE;
    std::string title_ = "Spelling";
    std::set<std::string, std::less<>> ignored_;               // Ignore All, exact spelling
    std::map<std::string, std::string, std::less<>> changes_;  // Change All
    // Suggestion lists already worked out, by word; cleared when settings or dictionaries change.
    static constexpr size_t kSuggestionMemoSize = 4096;
    mutable std::map<std::string, std::vector<std::string>, std::less<>> suggestions_;
    bool addFailureTold_ = false;  // set once the user has heard that words cannot be saved
    short code_ = VS_RESULT_NO_WORD;
    std::string text_;
    std::string asked_;  // the word put to the prompter by Check
    // Whether the outcome of the last check (text_, or previous_ when held_) stands before the
    // next word; held_ when that outcome had no word and the word before it is kept here.
    bool keep_ = false;
    bool held_ = false;
    std::string previous_;
    const ContextCounts* contextCounts_ = nullptr;
    struct Counts {
        unsigned long checked = 0, misspelled = 0, changed = 0, ignored = 0, added = 0;
    } counts_;
};

}  // namespace vspell
