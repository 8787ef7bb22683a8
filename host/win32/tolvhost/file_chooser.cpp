// file_chooser.cpp: the Open and Save As dialogs and their start folder.
#include "file_chooser.h"

#include <commdlg.h>
#include <shlobj.h>

namespace tolvhost {

// Turns a message path into a start folder and hands it to the system's open or save dialog.
// ChooseTextFile asks StartFolder, which cuts the name off the full path and falls back on
// DocumentsFolder when the path is empty or cannot be resolved. An empty folder becomes a null
// initial directory, which leaves the choice to the system.
std::string DocumentsFolder() {
    char folder[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return "";
    return folder;
}

std::string StartFolder(const std::string& messagePath) {
    if (messagePath.empty()) return DocumentsFolder();
    char full[MAX_PATH];
    char* name = nullptr;
    DWORD n = GetFullPathNameA(messagePath.c_str(), sizeof full, full, &name);
    if (n == 0 || n >= sizeof full) return DocumentsFolder();
    std::string path = full;
    // In "C:\a.txt" the last slash is at 2 and "C:\" stays; in "C:\mail\a.txt" it is at 7 and
    // "C:\mail" stays.
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return DocumentsFolder();
    // A drive's root keeps its backslash ("C:\"); any other folder loses it.
    return path.substr(0, slash == 2 && path[1] == ':' ? slash + 1 : slash);
}

bool ChooseTextFile(HWND owner, bool save, const std::string& messagePath, char (&file)[MAX_PATH]) {
    // The dialog reads this buffer as the proposed name, so it must be a terminated string even
    // when opening.
    lstrcpynA(file, save ? messagePath.c_str() : "", sizeof file);
    std::string folder = StartFolder(messagePath);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    if (save) {
        ofn.lpstrDefExt = "txt";
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        return GetSaveFileNameA(&ofn) != FALSE;
    }
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    return GetOpenFileNameA(&ofn) != FALSE;
}

}  // namespace tolvhost
