// emacs_test.cpp: Emacs' own ispell client, at its default settings, against `tolven` set as its
// ispell program: flyspell in a batch Emacs marks the misspelled words of a buffer (through
// `tolven -a`, and through `tolven -l` for a buffer over flyspell-large-region's 1,000
// characters), and leaves a word alone once it is in the custom dictionary; ispell-buffer
// corrects each word where the answer's offset puts it, in the ISO-8859-1 that Emacs sends to
// an ispell by default and in UTF-8 with an entry of the user's own. With tolven.el loaded as
// README says: ispell-word, ispell-buffer, flyspell-mode, flyspell-buffer and each of tolven's
// dictionaries keep accented words whole, a letter in another language is checked with its
// dictionary under Emacs' own name for it ("francais"), and a word inserted with `i` is saved
// only when the user says so. Emacs comes from Debian (emacs-nox, installed by scripts/setup).
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "shipped_dictionaries.h"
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

// A user's own entry for UTF-8 between Emacs and tolven, without tolven.el.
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
        GTEST_SKIP() << "Emacs is not installed (scripts/setup test installs emacs-nox)";
    ProcessResult r = Flyspell("Thanks for teh mesage about the project, Zorblax.\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "teh\nmesage\nZorblax\n") << r.err;

    ASSERT_EQ(Tolven({"pipe"}, "*Zorblax\n#\n").status, 0);
    r = Flyspell("Thanks for teh mesage about the project, Zorblax.\n");
    EXPECT_EQ(r.out, "teh\nmesage\n") << r.err;
}

// flyspell-buffer on a message over flyspell-large-region (1,000 characters) runs
// `tolven -l -B` on the whole region, then checks each word it printed.
TEST_F(EmacsTest, FlyspellMarksThePlantedMisspellingsOfALongMessage) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup test installs emacs-nox)";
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
        GTEST_SKIP() << "Emacs is not installed (scripts/setup test installs emacs-nox)";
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
        GTEST_SKIP() << "Emacs is not installed (scripts/setup test installs emacs-nox)";
    EXPECT_EQ(IspellBuffer("caf\xc3\xa9 wrod and teh na\xefve\n"
                           "na\xefve teh, caf\xe9 wrod\n"
                           "\xc3\xa9\xc3\xa9\xc3\xa9 \xa0teh \xc3\xa0 mesage\n",
                           "latin-1"),
              "caf\xc3\xa9 word and the na\xefve\n"
              "na\xefve the, caf\xe9 word\n"
              "\xc3\xa9\xc3\xa9\xc3\xa9 \xa0the \xc3\xa0 message\n");
}

// With an entry of the user's own for UTF-8, Emacs and tolven speak UTF-8: accented words are
// checked whole, and offsets count characters beyond Latin-1.
TEST_F(EmacsTest, IspellBufferInUtf8WithAnEntryOfTheUsersOwn) {
    if (!std::filesystem::exists(kEmacs))
        GTEST_SKIP() << "Emacs is not installed (scripts/setup test installs emacs-nox)";
    EXPECT_EQ(IspellBuffer("\xe2\x82\xac 20 for teh caf\xc3\xa9 \xe2\x80\x94 please recieve it.\n"
                           "\xe2\x80\x9cna\xc3\xafve\xe2\x80\x9d wrod, fianc\xc3\xa9"
                           "e mesage\n",
                           "utf-8", kUtf8Setting),
              "\xe2\x82\xac 20 for the caf\xc3\xa9 \xe2\x80\x94 please receive it.\n"
              "\xe2\x80\x9cna\xc3\xafve\xe2\x80\x9d word, fianc\xc3\xa9"
              "e message\n");
}

// The build tree's copy of tolven.el, where an installed one lies beside the installed program.
std::string TolvenEl() {
    return (std::filesystem::path(TolvenProgram()).parent_path().parent_path() / "share" / "emacs" /
            "site-lisp" / "tolven.el")
        .string();
}

// Loads tolven.el as README says, evaluates SETUP, then, in a buffer of the message in UTF-8,
// WHAT: "flyspell-buffer" prints the marked words, "flyspell-mode" the words marked as the
// cursor passes each one, "ispell-word" checks the word at point (at the first character of
// the word FIND) with the real command loop answering KEY, or with KEY "first" taking the first
// choice in a stand-in for the loop (a batch Emacs' own loop replaces one character whatever
// the word, with any spell checker), "dictionaries" prints the names that
// ispell-change-dictionary offers. Prints the words that the command loop was asked about
// ("asked: ...") and the buffer's text afterwards ("buffer: ...").
constexpr const char* kWithTolvenEl = R"el((require 'flyspell)
(require 'tolven (getenv "TOLVEN_EL"))
(require 'cl-lib)
(setq flyspell-issue-message-flag nil)
(eval (car (read-from-string (concat "(progn " (getenv "SETUP") ")"))))
(advice-add 'ispell-command-loop :before
            (lambda (_miss _guess word _start _end) (princ (format "asked: %s\n" word))))
(switch-to-buffer (get-buffer-create "message"))
(let ((coding-system-for-read 'utf-8))
  (insert-file-contents (getenv "MESSAGE")))
(text-mode)
(let ((what (getenv "WHAT")))
  (cond
   ((equal what "dictionaries")
    (ispell-set-spellchecker-params)
    (princ (format "%s\n" (mapconcat #'identity (sort (ispell-valid-dictionary-list) #'string<) " "))))
   ((equal what "ispell-word")
    (goto-char (point-min))
    (search-forward (getenv "FIND"))
    (goto-char (match-beginning 0))
    (if (not (equal (getenv "KEY") "first"))
        (progn (setq unread-command-events (listify-key-sequence (getenv "KEY")))
               (ispell-word))
      (cl-letf (((symbol-function 'ispell-command-loop)
                 (lambda (miss _guess word _start _end)
                   (princ (format "asked: %s\n" word))
                   (car miss))))
        (ispell-word))))
   (t
    (if (equal what "flyspell-buffer")
        (progn (flyspell-mode 1) (flyspell-buffer))
      (flyspell-mode 1)
      (goto-char (point-min))
      (while (forward-word 1)
        (flyspell-word)))
    (let (marks)
      (dolist (o (overlays-in (point-min) (point-max)))
        (when (overlay-get o 'flyspell-overlay)
          (push (cons (overlay-start o) (buffer-substring (overlay-start o) (overlay-end o)))
                marks)))
      (princ (format "marks: %s\n" (mapconcat #'cdr (sort marks (lambda (a b) (< (car a) (car b)))) " ")))))))
; Waits, as ispell-word does, for the answer to one more line: what was sent before it is done.
(when (and ispell-process (eq (ispell-process-status) 'run))
  (setq ispell-filter nil)
  (ispell-send-string "^sync\n")
  (while (progn (ispell-accept-output) (not (string= "" (car ispell-filter)))))
  (ispell-kill-ispell t))
(princ (format "buffer: %s" (buffer-string)))
)el";

// A letter in another language, checked through tolven.el under Emacs' own name for its
// dictionary (ispell-change-dictionary "francais"): the language's .VTD, whose words go through
// the pipe in UTF-8, with the accents, and only the planted misspelling marked (as Hunspell
// marks it with the same Debian dictionary).
struct LanguageLetter {
    const char* dictionary;  // Emacs' name
    const char* file;        // the .VTD it picks
    const char* text;
    const char* marks;
};

// Files of the language dictionaries that this build did not make (their Hunspell packages
// were not installed when it was configured).
std::string MissingDictionaries(const std::vector<LanguageLetter>& letters) {
    std::string missing;
    for (const LanguageLetter& l : letters)
        if (!std::filesystem::exists(std::filesystem::path(TolvenProgram()).parent_path() / l.file))
            missing += std::string(missing.empty() ? "" : " ") + l.file;
    return missing;
}

class EmacsTolvenElTest : public EmacsTest {
  protected:
    void SetUp() override {
        EmacsTest::SetUp();
        if (!std::filesystem::exists(kEmacs))
            GTEST_SKIP() << "Emacs is not installed (scripts/setup test installs emacs-nox)";
    }
    ProcessResult WithTolvenEl(const std::string& what, const std::string& text,
                               const std::string& setup = "",
                               std::map<std::string, std::string> more = {}) const {
        more["TOLVEN_EL"] = TolvenEl();
        more["WHAT"] = what;
        more["SETUP"] = setup;
        ProcessResult r = Run(kWithTolvenEl, text, more);
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    // The line of the output that begins with `head`, without it.
    static std::string Line(const ProcessResult& r, const std::string& head) {
        size_t at = r.out.find(head);
        if (at == std::string::npos) return "(none)";
        at += head.size();
        return r.out.substr(at, r.out.find('\n', at) - at);
    }
    // A letter of 24 lines with accented names and four planted misspellings.
    static std::string AccentedLetter() {
        return Workspace::Read(std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests" / "e2e" / "data" /
                               "accented_names.txt");
    }
    static std::string Setup(const char* dictionary) {
        return dictionary ? std::string("(ispell-change-dictionary \"") + dictionary + "\" t)" : "";
    }
    // flyspell-buffer over each letter with its dictionary: the words it marks.
    void ExpectMarks(const std::vector<LanguageLetter>& letters) const {
        for (const LanguageLetter& l : letters) {
            SCOPED_TRACE(l.dictionary);
            ProcessResult r = WithTolvenEl("flyspell-buffer", l.text, Setup(l.dictionary));
            EXPECT_EQ(Line(r, "marks: "), l.marks) << r.err;
        }
    }
};

constexpr const char* kDictionaries[] = {nullptr, "american", "british", "canadian", "australian"};

// flyspell-buffer over a letter of accented names (over 1,000 characters: `tolven -l`) marks
// whole words only, with every dictionary; at Emacs' defaults it marked the pieces of the names.
// The names that the dictionaries list without their accents (Zoe, Jose, Muller) are not marked.
TEST_F(EmacsTolvenElTest, FlyspellBufferKeepsAccentedNamesWhole) {
    const std::string names =
        "Bj\u00f6rn mesage Malm\u00f6 \u00c5sa \u00c5kesson fa\u00e7ade recieve S\u00f8ren teh "
        "No\u00e9mie J\u00fcrgen adress Aur\u00e9lie";
    for (const char* dictionary : kDictionaries) {
        SCOPED_TRACE(dictionary ? dictionary : "default");
        ProcessResult r = WithTolvenEl("flyspell-buffer", AccentedLetter(), Setup(dictionary));
        EXPECT_EQ(Line(r, "marks: "), names) << r.err;
    }
}

// flyspell-mode checks each word as the cursor leaves it (`tolven -a`): accented words whole,
// the apostrophes inside words, and each dictionary's own spellings.
TEST_F(EmacsTolvenElTest, FlyspellModeChecksWholeWordsInEachDictionary) {
    const std::string text =
        "The colour of Bj\u00f6rn\u2019s caf\u00e8 isn't na\u00efve, it\u2019s teh end.\n";
    for (const char* dictionary : kDictionaries) {
        SCOPED_TRACE(dictionary ? dictionary : "default");
        bool american = !dictionary || std::string(dictionary) == "american";
        ProcessResult r = WithTolvenEl("flyspell-mode", text, Setup(dictionary));
        EXPECT_EQ(Line(r, "marks: "),
                  std::string(american ? "colour " : "") + "Bj\u00f6rn\u2019s caf\u00e8 teh")
            << r.err;
    }
}

// M-$ (ispell-word) asks about the whole word and replaces the whole word; at Emacs' defaults
// it asked about "Bj" of "Björn", and its first choice wrote "Beörn".
TEST_F(EmacsTolvenElTest, IspellWordChecksAndReplacesTheWholeWord) {
    struct Case {
        const char* text;
        const char* find;
        const char* asked;  // "(none)": found correct
        const char* after;
    };
    const Case cases[] = {
        {"Ein caf\u00e8 here.\n", "caf", "caf\u00e8", "Ein caf\u00e9 here.\n"},
        {"A na\u00efve plan.\n", "na", "(none)", "A na\u00efve plan.\n"},
        {"Dear Bj\u00f6rn,\n", "Bj", "Bj\u00f6rn", "Dear Bj\u00f6rn,\n"},  // no look-alike
        {"Her fianc\u00e9ee came.\n", "fi", "fianc\u00e9ee", "Her fianc\u00e9e came.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ProcessResult r =
            WithTolvenEl("ispell-word", c.text, "", {{"FIND", c.find}, {"KEY", "first"}});
        EXPECT_EQ(Line(r, "asked: "), c.asked) << r.out << r.err;
        EXPECT_EQ(r.out.substr(r.out.find("buffer: ") + 8), c.after) << r.err;
    }
}

// ispell-buffer stays aligned on accented UTF-8 text with every dictionary.
TEST_F(EmacsTolvenElTest, IspellBufferStaysAlignedWithEachDictionary) {
    for (const char* dictionary : kDictionaries) {
        SCOPED_TRACE(dictionary ? dictionary : "default");
        std::string setup = "(require 'tolven (getenv \"TOLVEN_EL\"))" + Setup(dictionary);
        std::filesystem::path result = root_ / "result.txt";
        ProcessResult r = Run(kIspellBuffer,
                              "Bj\u00f6rn\u2019s teh caf\u00e9 \u2014 na\u00efve recieve, "
                              "M\u00fcller wrod\n",
                              {{"CODING", "utf-8"},
                               {"SETUP", setup},
                               {"TOLVEN_EL", TolvenEl()},
                               {"PLANTED", "teh wrod recieve"},
                               {"RESULT", result.string()}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Read(result),
                  "Bj\u00f6rn\u2019s the caf\u00e9 \u2014 na\u00efve receive, M\u00fcller word\n")
            << r.err;
    }
}

// ispell-change-dictionary offers tolven's dictionaries, by every name --dict takes for each
// in the table, and no ispell name that tolven would refuse.
TEST_F(EmacsTolvenElTest, OffersTolvensDictionaries) {
    std::vector<std::string> names{"default"};
    for (const tolven::ShippedDictionary& d : tolven::kShippedDictionaries) {
        names.push_back(d.name);
        for (const char* alias : d.aliases)
            if (alias) names.push_back(alias);
    }
    std::sort(names.begin(), names.end());
    std::string offered;
    for (const std::string& name : names) offered += (offered.empty() ? "" : " ") + name;
    ProcessResult r = WithTolvenEl("dictionaries", "");
    EXPECT_EQ(Line(r, ""), offered) << r.err;
}

TEST_F(EmacsTolvenElTest, FlyspellChecksALetterInEachLanguageUnderEmacsOwnName) {
    const std::vector<LanguageLetter> letters = {
        {"francais", "FRENCH.VTD",
         "Il est ici avec elle, mais pas pour longtemps : une erreure, beaucoup trop tard, chez "
         "nous, toujours, jamais, tr\u00e8s, d\u00e9j\u00e0, o\u00f9, \u00e7a, voil\u00e0.\n",
         "erreure"},
        {"deutsch8", "GERMAN.VTD",
         "Er ist hier und sie auch, aber nicht sehr gut: ein Fehlre, immer heute, Haus, "
         "Stra\u00dfe, f\u00fcr, \u00fcber, mit.\n",
         "Fehlre"},
        {"castellano", "SPANISH.VTD",
         "\u00c9l est\u00e1 aqu\u00ed con ella, pero no mucho: un erorr, tambi\u00e9n, "
         "ma\u00f1ana, a\u00f1o, coraz\u00f3n.\n",
         "erorr"},
    };
    if (const std::string missing = MissingDictionaries(letters); !missing.empty())
        GTEST_SKIP() << "not built: " << missing << " (scripts/setup dictionaries)";
    ExpectMarks(letters);
}

// The same with the words that only the language's rules accept: plurals and verb endings
// (affixes), elision ("l’école", "qu’elle"), compounds ("Paketverwaltung"), a capital at the
// start of a sentence ("Die"). Disabled until the speller applies a language dictionary's affix
// and compound rules and its elision: until then it accepts the stems as they stand only.
TEST_F(EmacsTolvenElTest, FlyspellAcceptsTheFormsOfTheLanguagesRules) {
    const std::vector<LanguageLetter> letters = {
        {"francais", "FRENCH.VTD",
         "Les maisons sont belles. L\u2019\u00e9cole d\u2019\u00e9t\u00e9 commence "
         "aujourd\u2019hui ; j\u2019esp\u00e8re qu\u2019elle vous plaira. Merci pour la lettre, "
         "je pense souvent \u00e0 vous et \u00e0 l'enfant. Une erreure s\u2019est "
         "gliss\u00e9e.\n",
         "erreure"},
        {"deutsch", "GERMAN.VTD",
         "Die H\u00e4user sind sch\u00f6n. Die Paketverwaltung des Donaudampfschiffs l\u00e4uft "
         "seit gestern, danke f\u00fcr die Fehlre.\n",
         "Fehlre"},
    };
    if (const std::string missing = MissingDictionaries(letters); !missing.empty())
        GTEST_SKIP() << "not built: " << missing << " (scripts/setup dictionaries)";
    ExpectMarks(letters);
}

// `i` in the command loop adds the word for the session; "Personal dictionary modified.
// Save?" decides whether it reaches the custom dictionary.
TEST_F(EmacsTolvenElTest, InsertIsSavedOnlyWhenTheUserSaysSo) {
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        std::filesystem::remove(DataDir() / "custom.vtc");
        std::string setup = std::string("(advice-add 'y-or-n-p :override (lambda (_q) ") +
                            (save ? "t" : "nil") + "))";
        ProcessResult r = WithTolvenEl("ispell-word", "Zorblax teh\n", setup,
                                       {{"FIND", "Zorblax"}, {"KEY", "i"}});
        EXPECT_EQ(Line(r, "asked: "), "Zorblax") << r.err;
        EXPECT_EQ(Read(DataDir() / "custom.vtc"), save ? "Zorblax\r\n" : "") << r.err;
    }
}

}  // namespace
}  // namespace e2e
