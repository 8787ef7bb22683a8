/* vspell_dialog.h: the engine's misspelled-word dialog as a host that answers it sees it: the
 * dialog's template id (what DialogBoxParamA is asked for) and the ids of its controls, so that
 * a host or a presenter can tell the dialog and which button was pressed. The engine's other
 * resources are its own (engine/vspell_res.h). */
#ifndef VSPELL_DIALOG_H
#define VSPELL_DIALOG_H

#define kMisspelledDialogID 100

#define kWordLabelID 1000
#define kWordTextID 1001
#define kChangeToLabelID 1002
#define kChangeToEditID 1003
#define kSuggestionsLabelID 1004
#define kSuggestionsListID 1005
#define kIgnoreButtonID 1010
#define kIgnoreAllButtonID 1011
#define kChangeButtonID 1012
#define kChangeAllButtonID 1013
#define kAddButtonID 1014
#define kSuggestButtonID 1015
#define kMisspelledOptionsButtonID 1016

#endif /* VSPELL_DIALOG_H */
