// dialogs.h: the engine's two dialogs, run with DialogBoxParamA from the templates of
// vspell32.rc: the misspelled-word dialog (a Prompter) and the options dialog. Each keeps its
// state on its own window (DWLP_USER).
#pragma once

#include <windows.h>

#include "speller.h"

namespace vspell {

// The module that holds the dialog templates: the one this code is linked into.
HINSTANCE EngineModule();

// Shows the options dialog over `owner` for `speller`; OK applies the choices, Cancel does not.
// Returns what DialogBoxParamA returned (IDOK, IDCANCEL, or -1 when it could not be shown).
INT_PTR RunOptionsDialog(HWND owner, Speller& speller);

// Puts a misspelled word to the user in the misspelled-word dialog, owned by the active window,
// and tells of a failure in a message box.
class DialogPrompter : public Prompter {
  public:
    Decision Ask(Speller& speller, const std::string& word) override;
    void Tell(const std::string& caption, const std::string& text) override;
};

}  // namespace vspell
