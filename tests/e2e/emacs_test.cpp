// emacs_test.cpp: Emacs' own ispell client against `tolven` set as its ispell program: flyspell
// in a batch Emacs marks the misspelled words of a buffer, and leaves a word alone once it is in
// the custom dictionary. Emacs comes from Debian (emacs-nox, installed by scripts/setup).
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

class EmacsTest : public Workspace {
  protected:
    ProcessResult Flyspell(const std::string& text) const {
        std::filesystem::path script = Write("flyspell.el", kFlyspell);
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

}  // namespace
}  // namespace e2e
