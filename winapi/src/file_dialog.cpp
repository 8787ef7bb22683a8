// file_dialog.cpp: the common file-open dialog natively: GetOpenFileNameA asks the installed
// ModalUi for a path, applies the default extension and OFN_FILEMUSTEXIST (a missing file is
// reported and asked for again, as the dialog of Windows does), and fills in the structure.
#include <commdlg.h>
#include <sys/stat.h>
#include <winapi/paths.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "modal_ui_internal.h"

namespace {

// The (description, pattern) pairs of a filter string: pairs of texts, each ended by a NUL, the
// whole ended by a second NUL.
std::vector<std::pair<std::string, std::string>> Filters(const char* filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (filter && *filter) {
        std::string description = filter;
        filter += description.size() + 1;
        std::string pattern = filter;
        filter += pattern.size() + 1;
        pairs.emplace_back(description, pattern);
        if (pattern.empty()) break;
    }
    return pairs;
}

size_t FileNameOffset(const std::string& path) {
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? 0 : separator + 1;
}

bool FileExists(const std::string& path) {
    std::string host = winapi::ResolvePath(path);
    struct stat st {};
    return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA lpofn) {
    if (!lpofn || lpofn->lStructSize < OPENFILENAME_SIZE_VERSION_400A ||
        lpofn->lStructSize > sizeof(OPENFILENAMEA))
        return FALSE;
    if (!lpofn->lpstrFile || lpofn->nMaxFile == 0) return FALSE;
    winapi::ModalUi* ui = winapi::detail::CurrentModalUi();
    if (!ui) return FALSE;

    winapi::OpenFileRequest request;
    request.owner = IsWindow(lpofn->hwndOwner) ? lpofn->hwndOwner : nullptr;
    request.title = lpofn->lpstrTitle ? lpofn->lpstrTitle : "";
    request.filters = Filters(lpofn->lpstrFilter);
    request.filterIndex = static_cast<int>(lpofn->nFilterIndex);
    request.initialDir = lpofn->lpstrInitialDir ? lpofn->lpstrInitialDir : "";
    request.initialFile = std::string(lpofn->lpstrFile, strnlen(lpofn->lpstrFile, lpofn->nMaxFile));
    request.defaultExtension = lpofn->lpstrDefExt ? lpofn->lpstrDefExt : "";
    request.flags = lpofn->Flags;

    std::string path;
    for (;;) {
        std::optional<std::string> answer = ui->ChooseOpenFile(request);
        if (!answer || answer->empty()) return FALSE;  // the user cancelled: nothing changes
        path = *answer;
        if (!request.defaultExtension.empty() &&
            path.find('.', FileNameOffset(path)) == std::string::npos)
            path += "." + request.defaultExtension;
        if (!(lpofn->Flags & OFN_FILEMUSTEXIST) || FileExists(path)) break;
        std::string message = path + "\nFile not found.\nCheck the file name and try again.";
        MessageBoxA(request.owner, message.c_str(),
                    request.title.empty() ? "Open" : request.title.c_str(), MB_OK | MB_ICONWARNING);
    }
    if (path.size() + 1 > lpofn->nMaxFile) {
        // As on Windows, the buffer's first two bytes then tell the size that it needs.
        if (lpofn->nMaxFile >= 2) {
            WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(lpofn->lpstrFile, &needed, sizeof needed);
        }
        return FALSE;
    }
    std::memcpy(lpofn->lpstrFile, path.c_str(), path.size() + 1);
    size_t nameOffset = FileNameOffset(path);
    size_t dot = path.find_last_of('.');
    lpofn->nFileOffset = static_cast<WORD>(nameOffset);
    lpofn->nFileExtension =
        static_cast<WORD>(dot == std::string::npos || dot < nameOffset ? path.size() : dot + 1);
    if (lpofn->lpstrFileTitle && lpofn->nMaxFileTitle > 0) {
        // The name alone, cut to fit and always terminated.
        size_t n = std::min<size_t>(path.size() - nameOffset, lpofn->nMaxFileTitle - 1);
        std::memcpy(lpofn->lpstrFileTitle, path.c_str() + nameOffset, n);
        lpofn->lpstrFileTitle[n] = '\0';
    }
    return TRUE;
}
