// ispell_protocol.h: the ispell pipe protocol ("ispell -a") that editors and mail programs
// speak, over any speller, and ispell's list mode ("ispell -l"). After the banner, each input
// line is a control line or a data line; each word of a data line gets "*" (correct; nothing in
// terse mode), "& WORD N OFFSET: S1, S2, ..." or "# WORD OFFSET", and the line's answer ends
// with an empty line. The run has one encoding (ISO-8859-1 unless told, as Emacs sends text to
// a program it takes for ispell): input and answers are in it, and offsets count its
// characters from 0 in the line as received (a leading '^' included), as the editor counts
// them. Words go to the speller in Windows-1252, the engine's code page, and its suggestions
// come back in the run's encoding (one that the encoding cannot write is left out).
#pragma once

#include "pipe_words.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pipe_encoding.h"

namespace tolven {

// What the protocol needs from a speller; words in Windows-1252.
class PipeSpeller {
  public:
    virtual ~PipeSpeller() = default;
    virtual bool IsCorrect(const std::string& word) = 0;
    // Suggestions for `word` between the words `before` and `after` of its line (empty when
    // there is none on that side, or something other than blanks stands between).
    virtual std::vector<std::string> Suggest(const std::string& word, const std::string& before,
                                             const std::string& after) = 0;
    // Adds the word to the custom dictionary file; false when it could not be written.
    virtual bool Add(const std::string& word) = 0;
    // Accepts the word for the rest of the session.
    virtual void Accept(const std::string& word) = 0;
};

// How a run reads its text.
struct PipeSettings {
    PipeEncoding encoding = PipeEncoding::kLatin1;
    PipeTextMode textMode = PipeTextMode::kPlain;  // the mode at the start, and after '-'
    std::size_t shortestChecked = 1;               // shorter words are correct (ispell's -W)
};

class IspellProtocol {
  public:
    IspellProtocol(PipeSpeller& speller, const PipeSettings& settings)
        : speller_(speller), settings_(settings), mode_(settings.textMode) {}

    // The first line of output, without its line end.
    static std::string Banner();

    // Answers one input line (without its line end, a CR before the LF removed by the caller)
    // by appending to `out`. Control lines answer nothing:
    //   *WORD  add WORD for the session, to be saved  &WORD  the same in small letters
    //   #      save the words added so far in the custom dictionary (without it, none is)
    //   @WORD  accept WORD for this session
    //   !      terse mode on                           %      terse mode off
    //   +      TeX mode                                -      back to the run's first mode
    //   ~...   the file type: nothing to change
    //   ^TEXT  TEXT is a data line (so data may begin with any of these characters)
    // With `drain`, `out` is handed to it (to be written and emptied) whenever it has grown to
    // kDrainSize in the middle of a line, so that the answers to one long line go out as they
    // are found and take no more memory than that.
    void Answer(std::string_view line, std::string& out,
                const std::function<void(std::string&)>& drain = {});

    // List mode: appends each misspelled word of the line (all of it data) and a line end.
    void List(std::string_view line, std::string& out,
              const std::function<void(std::string&)>& drain = {});

    static constexpr std::size_t kDrainSize = std::size_t{1} << 16;

    bool terse() const { return terse_; }

  private:
    struct Word {
        std::string text;        // as received, in the run's encoding
        std::string engineWord;  // in Windows-1252; empty when it has no form there
        std::size_t offset;      // in characters
        std::size_t characters;
        bool joined;  // only blanks stand between it and the word before it on the line
    };
    template <class Visit>
    void ForEachWord(std::string_view line, std::size_t skip, Visit&& visit);
    bool IsCorrect(const Word& word);
    // Appends the answer for one word of a data line, `before` and `after` its neighbours.
    void AnswerWord(const Word& word, const std::string& before, const std::string& after,
                    std::string& out);
    void AnswerData(std::string_view line, std::size_t skip, std::string& out,
                    const std::function<void(std::string&)>& drain);
    void AddForSession(const std::string& word, bool lowered);
    void Accept(const std::string& word);
    void Save();

    PipeSpeller& speller_;
    PipeSettings settings_;
    PipeTextMode mode_;
    bool terse_ = false;
    std::set<std::string> accepted_;  // accepted words that Windows-1252 cannot write
    std::vector<std::string> added_;  // added since the last save, in Windows-1252
};

}  // namespace tolven
