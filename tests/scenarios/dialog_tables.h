// dialog_tables.h: the plug-in's two dialog templates as tables (every control's order, id,
// class, text, position, size and style), and a reader of the classic binary DLGTEMPLATE that
// uses standard C++ only, so the native tests and the Win32 tests under Wine compare the
// compiled resources with the same tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tolven_tables {

struct ControlRow {
    int id;           // -1 for a control that is never addressed
    std::string cls;  // "Button", "Edit" or "Static"
    std::string text;
    int x, y, cx, cy;
    uint32_t style;  // every style bit of the control
};

struct DialogRow {
    int resourceId;
    std::string caption;
    int cx, cy;
    uint32_t style;
    std::string font;
    int pointSize;
    std::vector<ControlRow> controls;
};

constexpr uint32_t kChild = 0x40000000, kVisible = 0x10000000, kBorder = 0x00800000,
                   kTabStop = 0x00010000;
constexpr uint32_t kPush = 0x0, kDefPush = 0x1, kCenter = 0x300;
constexpr uint32_t kDialogStyle = 0x90C820C4;  // popup, visible, caption, system menu,
                                               // modal frame, 3D look, context help, set font
constexpr uint32_t kAutoHScroll = 0x80;        // ES_AUTOHSCROLL: a path longer than the field fits
constexpr uint32_t kEdit = kChild | kVisible | kBorder | kTabStop | kAutoHScroll;  // ES_LEFT is 0
constexpr uint32_t kButton = kChild | kVisible | kPush | kCenter | kTabStop;
constexpr uint32_t kDefault = kChild | kVisible | kDefPush | kCenter | kTabStop;
constexpr uint32_t kLeftStatic = kChild | kVisible;        // SS_LEFT is 0
constexpr uint32_t kCenterStatic = kChild | kVisible | 1;  // SS_CENTER

inline std::vector<DialogRow> PluginDialogs() {
    return {
        {1,
         "Spell Check Settings",
         258,
         112,
         kDialogStyle,
         "MS Sans Serif",
         8,
         {{102, "Edit", "", 12, 24, 176, 12, kEdit},
          {101, "Edit", "", 12, 60, 176, 12, kEdit},
          {103, "Button", "Browse...", 196, 24, 50, 14, kButton},
          {104, "Button", "Browse...", 196, 60, 50, 14, kButton},
          {1, "Button", "OK", 140, 88, 50, 14, kDefault},
          {2, "Button", "Cancel", 196, 88, 50, 14, kButton},
          {-1, "Static", "Main Dictionary", 12, 12, 60, 8, kLeftStatic},
          {-1, "Static", "Custom Dictionary", 12, 48, 60, 8, kLeftStatic},
          {105, "Button", "About...", 12, 88, 50, 14, kButton},
          {106, "Button", "Options...", 68, 88, 50, 14, kButton}}},
        {2,
         "About",
         228,
         111,
         kDialogStyle,
         "MS Sans Serif",
         8,
         {{1, "Button", "OK", 89, 88, 50, 14, kDefault},
          {-1, "Static", "Tolven", 52, 8, 128, 8, kCenterStatic},
          {-1, "Static", "Version 1.0", 86, 16, 60, 8, kCenterStatic},
          {-1, "Static", "*", 12, 32, 204, 8, kCenterStatic},
          {-1, "Static", "*", 84, 40, 60, 8, kCenterStatic},
          {-1, "Static", "*", 84, 48, 60, 8, kCenterStatic},
          {-1, "Static", "*VisualSpeller*", 6, 64, 216, 18, kCenterStatic}}},
    };
}

// A classic dialog template read back from its bytes.
struct ParsedControl {
    uint32_t style = 0, exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;  // sign-extended from 16 bits
    std::string cls;
    std::string text;
};

struct ParsedDialog {
    uint32_t style = 0, exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    bool hasMenu = false, hasClass = false;
    std::string caption, font;
    int pointSize = 0;
    std::vector<ParsedControl> controls;
};

class TemplateReader {
  public:
    TemplateReader(const void* data, size_t size)
        : p_(static_cast<const unsigned char*>(data)), size_(size) {}

    std::optional<ParsedDialog> Read() {
        ParsedDialog d;
        d.style = Dword();
        d.exStyle = Dword();
        int count = Word();
        d.x = Short(), d.y = Short(), d.cx = Short(), d.cy = Short();
        std::string menu, cls;
        d.hasMenu = SzOrOrd(menu);
        d.hasClass = SzOrOrd(cls);
        d.caption = Sz();
        if (d.style & 0x40) {  // DS_SETFONT
            d.pointSize = Word();
            d.font = Sz();
        }
        for (int i = 0; i < count && ok_; ++i) {
            Align();
            ParsedControl c;
            c.style = Dword();
            c.exStyle = Dword();
            c.x = Short(), c.y = Short(), c.cx = Short(), c.cy = Short();
            c.id = Short();
            std::string name;
            if (SzOrOrd(name) && name.empty())
                name = ord_ == 0x80   ? "Button"
                       : ord_ == 0x81 ? "Edit"
                       : ord_ == 0x82 ? "Static"
                       : ord_ == 0x83 ? "ListBox"
                                      : "#" + std::to_string(ord_);
            c.cls = NormalClass(name);
            SzOrOrd(c.text);
            pos_ += Word();  // creation data
            d.controls.push_back(c);
        }
        if (!ok_) return std::nullopt;
        return d;
    }

  private:
    static std::string NormalClass(const std::string& name) {
        for (const char* known : {"Button", "Edit", "Static", "ListBox"})
            if (strcasecmp(name.c_str(), known) == 0) return known;
        return name;
    }
    static int strcasecmp(const char* a, const char* b) {
        for (; *a && *b; ++a, ++b)
            if (tolower(*a) != tolower(*b)) return 1;
        return *a != *b;
    }
    static int tolower(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
    bool Has(size_t n) {
        if (pos_ + n > size_) ok_ = false;
        return ok_;
    }
    uint16_t Word() {
        if (!Has(2)) return 0;
        uint16_t v = static_cast<uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int Short() { return static_cast<int16_t>(Word()); }
    uint32_t Dword() {
        uint32_t lo = Word();
        return lo | (static_cast<uint32_t>(Word()) << 16);
    }
    void Align() { pos_ = (pos_ + 3) & ~size_t{3}; }
    std::string Sz() {
        std::string s;
        for (uint16_t c; ok_ && (c = Word()) != 0;) s += static_cast<char>(c < 0x100 ? c : '?');
        return s;
    }
    // A string, an ordinal (0xFFFF then the number; gives an empty name), or nothing (0).
    bool SzOrOrd(std::string& out) {
        if (!Has(2)) return false;
        uint16_t first = static_cast<uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
        if (first == 0) {
            pos_ += 2;
            return false;
        }
        if (first == 0xFFFF) {
            pos_ += 2;
            ord_ = Word();
            out.clear();
            return true;
        }
        out = Sz();
        return true;
    }

    const unsigned char* p_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
    uint16_t ord_ = 0;
};

}  // namespace tolven_tables
