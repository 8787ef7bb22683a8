;;; tolven.el --- tolven as Emacs' spell checker  -*- lexical-binding: t -*-

;;; Commentary:

;; Loading this file makes tolven (the TOLVEN32 plug-in's engine in a terminal) the program of
;; `ispell' and `flyspell', with tolven's own dictionaries in place of the ispell names that
;; Emacs would otherwise offer: the default one of tolven's settings, and each name that
;; `tolven --dict' takes for the dictionaries that come with it (`tolven-dictionary-names',
;; filled in from the table of tolven's dictionaries when tolven is built).  Each entry speaks
;; UTF-8 with tolven (`-i utf-8'), takes any letter as a word character (so that accented
;; words stay whole) and the apostrophes ' and ’ inside words, and names its dictionary with
;; its own `-d'.  In an init file:
;;
;;   (require 'tolven)        ; with this file's folder on `load-path', or
;;   (require 'tolven "~/.local/share/emacs/site-lisp/tolven")
;;
;; Entries of your own in `ispell-local-dictionary-alist' still come first.

;;; Code:

(require 'ispell)

(defconst tolven-program
  (let ((installed (and load-file-name
                        (expand-file-name "../../../bin/tolven"
                                          (file-name-directory load-file-name)))))
    (if (and installed (file-executable-p installed)) installed "tolven"))
  "The tolven program: the one installed with this file, else tolven on `exec-path'.")

(defconst tolven-dictionary-names
  '(@TOLVEN_EL_DICTIONARY_NAMES@)
  "The names of tolven's dictionaries, as `tolven --dict' takes them.")

(defun tolven-dictionary-entry (name)
  "The `ispell-dictionary-alist' entry of tolven's dictionary NAME (nil: the default one)."
  (list name "[[:alpha:]]" "[^[:alpha:]]" "['’]" t
        (append '("-B" "-i" "utf-8") (and name (list "-d" name)))
        nil 'utf-8))

(defconst tolven-dictionary-alist
  (mapcar #'tolven-dictionary-entry (cons nil tolven-dictionary-names))
  "Emacs' dictionary entries for tolven's dictionaries.")

(defun tolven-program-p ()
  "Non-nil when `ispell-program-name' is a tolven program."
  (and (stringp ispell-program-name)
       (string= (file-name-nondirectory ispell-program-name) "tolven")))

(defun tolven--use-dictionaries ()
  "Offer tolven's dictionaries, and only those, while tolven is the spell checker."
  (when (tolven-program-p)
    (setq ispell-dictionary-base-alist tolven-dictionary-alist
          ispell-base-dicts-override-alist nil)))

(add-hook 'ispell-initialize-spellchecker-hook #'tolven--use-dictionaries)
(setq ispell-program-name tolven-program)

(provide 'tolven)

;;; tolven.el ends here
