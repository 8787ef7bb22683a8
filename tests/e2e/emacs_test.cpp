// emacs_test.cpp: Emacs' own ispell client, at its default settings, against `tolven` set as its
// ispell program: flyspell in a batch Emacs marks the misspelled words of a buffer (through
// `tolven -a`, and through `tolven -l` for a buffer over flyspell-large-region's 1,000
// characters), and leaves a word alone once it is in the custom dictionary; ispell-buffer
// corrects each word where the answer's offset puts it, in the ISO-8859-1 that Emacs sends to
// an ispell by default and in UTF-8 with the README's setting. Emacs comes from Debian
// (emacs-nox, installed by scripts/setup).
#include <filesystem>
#include <sstream>

#include "workspace.h"

namespace e2e {
namespace {

constexpr const char* kEmacs = "/usr/bin/emacs";

// Marks the buffer's text with flyspell and prints each marked word on a line of its own.
constexpr const char* kFlyspell = R"((require 'flyspell)
(setq ispell-program-name (getenv "TOLVEN"))
(setq flyspell-issue-message-flag nil)
(with-temp-buffer
  (insert-file-contents (getenv "MESSAGE"))
  (text-mode)
  (flyspell-mode 1)
  (flyspell-buffer)
  (dolist (o (sort (overlays-in (point-min) (point-max))
                   (lambda (a b) (< (overlay-start a) (overlay-start b)))))
    (when (overlay-get o 'flyspell-overlay)
      (princ (format "%s\n" (buffer-substring (overlay-start o) (overlay-end o)))))))
)";

// Runs M-x ispell-buffer on the message read in the coding system CODING, taking the first
// suggestion for each word of PLANTED that it stops at and keeping any other, and writes the
// buffer to RESULT in CODING: Emacs finds each word by the offset in the answer, so a wrong
// offset shows as a wrong or missing correction (or as Emacs' "misalignment" error). SETUP is
// evaluated first.
constexpr const char* kIspellBuffer = R"el((require 'ispell)
(require 'cl-lib)
(setq ispell-program-name (getenv "TOLVEN"))
(eval (car (read-from-string (concat "(progn " (getenv "SETUP") ")"))))
(with-temp-buffer
  (let ((coding-system-for-read (intern (getenv "CODING"))))
    (insert-file-contents (getenv "MESSAGE")))
  (text-mode)
  (cl-letf (((symbol-function 'ispell-command-loop)
             (lambda (miss _guess word _start _end)
               (and (member word (split-string (getenv "PLANTED"))) (car miss)))))
    (ispell-buffer))
  (let ((coding-system-for-write (intern (getenv "CODING"))))
    (write-region nil nil (getenv "RESULT"))))
)el";

// The README's line for UTF-8 between Emacs and tolven.
constexpr const char* kUtf8Setting =
    R"((add-to-list 'ispell-local-dictionary-alist '(nil "[[:alpha:]]" "[^[:alpha:]]" "[']" nil ("-B" "--encoding=utf-8") nil utf-8)))";

class EmacsTest : public Workspace {
  protected:
    ProcessResult Flyspell(const std::string& text) const { return Run(kFlyspell, text); }
    ProcessResult Run(const char* lisp, const std::string& text,
                      std::map<std::string, std::string> more = {}) const {
        std::filesystem::path script = Write("script.el", lisp);
        std::filesystem::path message = Write("message.txt", text);
        auto env = Env();
        env["TOLVEN"] = TolvenProgram();
        env["MESSAGE"] = message.string();
        env.merge(more);
        return RunProcess({kEmacs, "-Q", "--batch", "-l", script.string()}, "", env);
    }
    // ispell-buffer on `text` read and written in `coding`; the result's bytes.
    std::string IspellBuffer(const std::string& text, const std::string& coding,
                             const std::string& setup = "") const {
        std::filesystem::path result = root_ / "result.txt";
        ProcessResult r = Run(kIspellBuffer, text,
                              {{"CODING", coding},
                               {"SETUP", setup},
                               {"PLANTED", "teh wrod mesage recieve"},
                               {"RESULT", result.string()}});
        EXPECT_EQ(r.status, 0) << r.err;
        return Read(result);
    }
};

TEST_F(EmacsTest, FlyspellMarksTheMisspelledWords) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup installs emacs-nox)";
    ProcessResult r = Flyspell("Thanks for teh mesage about the project, Zorblax.\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "teh\nmesage\nZorblax\n") << r.err;

    ASSERT_EQ(Tolven({"pipe"}, "*Zorblax\n").status, 0);
    r = Flyspell("Thanks for teh mesage about the project, Zorblax.\n");
    EXPECT_EQ(r.out, "teh\nmesage\n") << r.err;
}

// flyspell-buffer on a message over flyspell-large-region (1,000 characters) runs
// `tolven -l -B` on the whole region, then checks each word it printed.
TEST_F(EmacsTest, FlyspellMarksThePlantedMisspellingsOfALongMessage) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup installs emacs-nox)";
    const char* planted[] = {"recieve", "mesage", "teh", "wrod", "adress", "untill"};
    std::string message = "Hello Sam,\n\n";
    std::string expected;
    for (int i = 0; i < 60; ++i) {
        message += "> Thank you for the letter about the garden and the new house.\n";
        message += "We will write again when the weather is better, and ";
        message += i % 10 == 0 ? std::string(planted[i / 10]) + " soon.\n" : "soon.\n";
        if (i % 10 == 0) expected += std::string(planted[i / 10]) + "\n";
    }
    message += "\n-- \nSam\n";
    ASSERT_GT(message.size(), 4000u);
    ProcessResult r = Flyspell(message);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected) << r.err;
}

TEST_F(EmacsTest, IspellBufferCorrectsTheWordsAtTheOffsetsGiven) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup installs emacs-nox)";
    EXPECT_EQ(IspellBuffer("20 for teh book - please recieve it.\n"
                           "A second line, with a mesage.\n",
                           "utf-8"),
              "20 for the book - please receive it.\n"
              "A second line, with a message.\n");
}

// A buffer of Latin-1 lines and lines whose Latin-1 bytes happen to be valid UTF-8 ("cafÃ©"):
// Emacs sends each as ISO-8859-1 and counts its characters, one a byte.
TEST_F(EmacsTest, IspellBufferStaysAlignedOnLatin1AndUtf8Lines) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup installs emacs-nox)";
    EXPECT_EQ(IspellBuffer("caf\xc3\xa9 wrod and teh na\xefve\n"
                           "na\xefve teh, caf\xe9 wrod\n"
                           "\xc3\xa9\xc3\xa9\xc3\xa9 \xa0teh \xc3\xa0 mesage\n",
                           "latin-1"),
              "caf\xc3\xa9 word and the na\xefve\n"
              "na\xefve the, caf\xe9 word\n"
              "\xc3\xa9\xc3\xa9\xc3\xa9 \xa0the \xc3\xa0 message\n");
}

// With the README's setting, Emacs and tolven speak UTF-8: accented words are checked whole,
// and offsets count characters beyond Latin-1.
TEST_F(EmacsTest, IspellBufferInUtf8WithTheReadmeSetting) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup installs emacs-nox)";
    EXPECT_EQ(IspellBuffer("\xe2\x82\xac 20 for teh caf\xc3\xa9 \xe2\x80\x94 please recieve it.\n"
                           "\xe2\x80\x9cna\xc3\xafve\xe2\x80\x9d wrod, fianc\xc3\xa9"
                           "e mesage\n",
                           "utf-8", kUtf8Setting),
              "\xe2\x82\xac 20 for the caf\xc3\xa9 \xe2\x80\x94 please receive it.\n"
              "\xe2\x80\x9cna\xc3\xafve\xe2\x80\x9d word, fianc\xc3\xa9"
              "e message\n");
}

}  // namespace
}  // namespace e2e
