// winapi/res_format.h: native-only. Readers of the standard binary resource forms that windres
// writes: the .res file (a sequence of resource headers and data), the classic and extended
// dialog templates, and the group-icon directory. They read bytes only, never past the end.
// Internal to winapi/ (libwinapi.so does not export them); the winapi tests link them too.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace winapi {

// A resource type or name: an ordinal, or a string (UTF-16 in the file; kept here as bytes,
// one per code unit, code units above 0xFF as '?').
struct ResourceId {
    bool isOrdinal = true;
    WORD ordinal = 0;
    std::string name;

    // Matches a Win32 name argument: MAKEINTRESOURCE(n), "#n", or a string without regard to
    // ASCII case.
    bool Matches(LPCSTR id) const;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    WORD memoryFlags = 0;
    const unsigned char* data = nullptr;  // points into the bytes given to ParseResFile
    DWORD size = 0;
};

// The entries of a .res file, in file order, without the empty entry that opens it. A truncated
// or malformed entry ends the list: the entries before it are kept.
std::vector<ResourceEntry> ParseResFile(const unsigned char* bytes, size_t size);

// The class of a dialog item: an ordinal (0x80 button, 0x81 edit, 0x82 static, 0x83 list box,
// 0x84 scroll bar, 0x85 combo box) or a class name.
struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;  // 16 bits in a classic template
    ResourceId windowClass;
    ResourceId title;  // a text, or an ordinal (an icon's id, for instance)
    const unsigned char* creationData = nullptr;  // the size WORD and the data, or null
    WORD creationDataSize = 0;                    // bytes after the size WORD

    // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" for the ordinals, else the
    // class name itself.
    std::string ClassName() const;
};

struct DialogTemplate {
    bool extended = false;  // DLGTEMPLATEEX
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    ResourceId menu;         // ordinal 0 when none
    ResourceId windowClass;  // ordinal 0 for the standard dialog class
    std::string caption;
    WORD pointSize = 0;  // with DS_SETFONT
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string typeface;
    std::vector<DialogItemTemplate> items;
};

// A dialog template in the classic (DLGTEMPLATE) or extended (DLGTEMPLATEEX) form; nullopt
// when the bytes end before the template does.
std::optional<DialogTemplate> ParseDialogTemplate(const void* bytes, size_t size);

// One image of a group icon (GRPICONDIRENTRY).
struct GroupIconEntry {
    int width = 0;  // 256 for a 0 in the file
    int height = 0;
    int colorCount = 0;
    WORD planes = 0;
    WORD bitCount = 0;
    DWORD bytesInRes = 0;
    WORD iconId = 0;  // the RT_ICON resource that holds the image
};

// The images of a RT_GROUP_ICON resource; nullopt when it is not a well-formed icon directory.
std::optional<std::vector<GroupIconEntry>> ParseGroupIcon(const void* bytes, size_t size);

}  // namespace winapi
