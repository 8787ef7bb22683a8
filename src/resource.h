/* resource.h: every resource and control id of TOLVEN32.dll, grouped in ranges:
 * 1-99 dialogs, 100-129 controls of the Settings dialog, 130-139 icons. */
#ifndef RESOURCE_H
#define RESOURCE_H

/* Dialogs. */
#define kSettingsDialogID 1
#define kAboutDialogID 2

/* Controls of the Settings dialog. */
#define kCustomDictEditID 101
#define kStandardDictEditID 102
#define kBrowseStandardButtonID 103
#define kBrowseCustomButtonID 104
#define kAboutButtonID 105
#define kOptionsButtonID 106

/* Icons. */
#define kPluginIconID 131

#endif /* RESOURCE_H */
