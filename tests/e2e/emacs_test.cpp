// emacs_test.cpp: Emacs' own ispell client against `tolven` set as its ispell program: flyspell
// in a batch Emacs marks the misspelled words of a buffer, and leaves a word alone once it is in
// the custom dictionary; ispell-buffer corrects each word where the answer's offset puts it, in
// UTF-8 text. Emacs comes from Debian (emacs-nox, installed by scripts/setup).
#include <filesystem>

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
  (let ((flyspell-large-region most-positive-fixnum)) (flyspell-buffer))
  (dolist (o (sort (overlays-in (point-min) (point-max))
                   (lambda (a b) (< (overlay-start a) (overlay-start b)))))
    (when (overlay-get o 'flyspell-overlay)
      (princ (format "%s\n" (buffer-substring (overlay-start o) (overlay-end o)))))))
)";

// Runs M-x ispell-buffer, taking the first suggestion for every word it stops at, and prints
// the buffer: Emacs finds each word by the offset in the answer, so a wrong offset shows as a
// wrong or missing correction (or as Emacs' "misalignment" error).
constexpr const char* kIspellBuffer = R"((require 'ispell)
(require 'cl-lib)
(setq ispell-program-name (getenv "TOLVEN"))
(with-temp-buffer
  (insert-file-contents (getenv "MESSAGE"))
  (text-mode)
  (cl-letf (((symbol-function 'ispell-command-loop)
             (lambda (miss _guess word _start _end) (or (car miss) word))))
    (ispell-buffer))
  (princ (buffer-string)))
)";

class EmacsTest : public Workspace {
  protected:
    ProcessResult Flyspell(const std::string& text) const { return Run(kFlyspell, text); }
    ProcessResult Run(const char* lisp, const std::string& text) const {
        std::filesystem::path script = Write("script.el", lisp);
        std::filesystem::path message = Write("message.txt", text);
        auto env = Env();
        env["TOLVEN"] = TolvenProgram();
        env["MESSAGE"] = message.string();
        return RunProcess({kEmacs, "-Q", "--batch", "-l", script.string()}, "", env);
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

TEST_F(EmacsTest, IspellBufferCorrectsTheWordsAtTheOffsetsGiven) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup installs emacs-nox)";
    ProcessResult r = Run(kIspellBuffer,
                          "\xe2\x82\xac 20 for teh book \xe2\x80\x94 please recieve it.\n"
                          "A second line, with a mesage.\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "\xe2\x82\xac 20 for the book \xe2\x80\x94 please receive it.\n"
              "A second line, with a message.\n")
        << r.err;
}

}  // namespace
}  // namespace e2e
