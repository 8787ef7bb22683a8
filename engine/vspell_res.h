/* vspell_res.h: every resource and control id of VSPELL32.dll, grouped in ranges:
 * 100-199 dialogs, 1000-1099 controls of the misspelled-word dialog, 1100-1199 controls of the
 * options dialog. Shared by vspell32.rc and the dialog code; the misspelled-word dialog's ids
 * are the contract include/vspell_dialog.h. */
#ifndef VSPELL_RES_H
#define VSPELL_RES_H

/* The misspelled-word dialog (kMisspelledDialogID) and its controls, which hosts rely on. */
#include "vspell_dialog.h"

/* Dialogs. */
#define kOptionsDialogID 101

/* Options dialog: one check box per option bit, kOptionCheckFirstID + bit number. */
#define kOptionCheckFirstID 1100
#define kOptionIgnoreCapsID 1100
#define kOptionIgnoreMixedID 1101
#define kOptionIgnoreSingleID 1102
#define kOptionSuggestTypingID 1103
#define kOptionSuggestSoundID 1104
#define kOptionSuggestSplitID 1105
#define kOptionIgnoreCaseID 1106
#define kOptionAutoSuggestID 1107
#define kOptionCheckCount 8
#define kLimitLabelID 1120
#define kLimitEditID 1121
#define kCacheLabelID 1122
#define kCacheEditID 1123
#define kLimitRangeID 1124

#endif /* VSPELL_RES_H */
