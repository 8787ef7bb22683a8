// file_chooser.h: the File menu's Open and Save As dialogs (GetOpenFileNameA and
// GetSaveFileNameA), and the folder they start in: the message's own folder, or the documents
// folder for a message without a file, so that they never open in whatever folder another
// file dialog of the process (the plug-in's Browse...) chose last.
#pragma once

#include <windows.h>

#include <string>

namespace tolvhost {

// The folder of `messagePath` (made absolute against the current folder), without a trailing
// backslash except for a drive's root; the documents folder when `messagePath` is empty.
std::string StartFolder(const std::string& messagePath);

// The user's documents folder (CSIDL_PERSONAL), or "" when the system has none.
std::string DocumentsFolder();

// Asks for a text file to open (`save` false) or to save as, starting in
// StartFolder(messagePath), with `messagePath` proposed when saving; false when cancelled.
bool ChooseTextFile(HWND owner, bool save, const std::string& messagePath, char (&file)[MAX_PATH]);

}  // namespace tolvhost
