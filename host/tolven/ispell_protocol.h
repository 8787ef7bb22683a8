// ispell_protocol.h: the ispell pipe protocol ("ispell -a") that editors and mail programs
// speak, over any speller. After the banner, each input line is a control line or a data
// line; each word of a data line gets "*" (correct; nothing in terse mode), "& WORD N OFFSET:
// S1, S2, ..." or "# WORD OFFSET", and the line's answer ends with an empty line. Offsets count
// characters from 0 in the line as received (a leading '^' included), as ispell's do: in a line
// that is valid UTF-8 a character is a UTF-8 sequence (as Aspell and Hunspell count in UTF-8
// mode, and as Emacs expects), in any other line a byte (8-bit text).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolven {

// What the protocol needs from a speller.
class PipeSpeller {
  public:
    virtual ~PipeSpeller() = default;
    virtual bool IsCorrect(const std::string& word) = 0;
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
    // Adds the word to the custom dictionary file; false when it could not be written.
    virtual bool Add(const std::string& word) = 0;
    // Accepts the word for the rest of the session.
    virtual void Accept(const std::string& word) = 0;
};

class IspellProtocol {
  public:
    explicit IspellProtocol(PipeSpeller& speller) : speller_(speller) {}

    // The first line of output, without its line end.
    static std::string Banner();

    // Answers one input line (without its line end, a CR before the LF removed by the caller)
    // by appending to `out`. Control lines answer nothing:
    //   *WORD  add WORD to the custom dictionary      &WORD  add it in small letters
    //          (a word the custom dictionary cannot take is accepted for the session)
    //   @WORD  accept WORD for this session           #      save (Add already writes at once)
    //   !      terse mode on                           %      terse mode off
    //   +, -, ~...  TeX/nroff modes and file types: nothing to change for mail text
    //   ^TEXT  TEXT is a data line (so data may begin with any of these characters)
    // With `drain`, `out` is handed to it (to be written and emptied) whenever it has grown to
    // kDrainSize in the middle of a line, so that the answers to one long line go out as they
    // are found and take no more memory than that.
    void Answer(std::string_view line, std::string& out,
                const std::function<void(std::string&)>& drain = {});

    static constexpr std::size_t kDrainSize = std::size_t{1} << 16;

    bool terse() const { return terse_; }

  private:
    void AnswerData(std::string_view line, std::size_t skip, std::string& out,
                    const std::function<void(std::string&)>& drain);
    void AddOrAccept(const std::string& word);

    PipeSpeller& speller_;
    bool terse_ = false;
};

}  // namespace tolven
