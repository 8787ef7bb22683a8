// res_format.cpp: readers of the .res file, the dialog templates (classic and extended) and the
// group-icon directory. Every read goes through a bounded cursor: malformed bytes end the
// parse, they are never read past.
#include <strings.h>
#include <winapi/res_format.h>

#include <cstdlib>
#include <cstring>

namespace winapi {
namespace {

// A bounded little-endian cursor over a byte range; `ok` drops to false at the first read that
// would pass the end, and every later read gives 0.
class Cursor {
  public:
    Cursor(const unsigned char* begin, size_t size) : begin_(begin), size_(size) {}

    bool ok() const { return ok_; }
    size_t offset() const { return pos_; }
    const unsigned char* here() const { return begin_ + pos_; }

    WORD Word() { return static_cast<WORD>(Read(2)); }
    DWORD Dword() { return static_cast<DWORD>(Read(4)); }
    BYTE Byte() { return static_cast<BYTE>(Read(1)); }
    short Short() { return static_cast<short>(Word()); }

    void Skip(size_t n) {
        // pos_ never passes size_, so this subtraction cannot wrap; testing pos_ + n > size_
        // instead could overflow for a huge n.
        if (!ok_ || size_ - pos_ < n) {
            ok_ = false;
            return;
        }
        pos_ += n;
    }
    // Moves to the next multiple of `n` from the start of the range.
    void Align(size_t n) {
        // At offset 10 with n = 4 the rest is 2, so 2 bytes are skipped to reach 12. Padding that
        // would run past the range counts as a failed read.
        size_t rest = pos_ % n;
        if (rest) Skip(n - rest);
    }

    // A NUL-terminated UTF-16 string, as bytes (code units above 0xFF become '?').
    std::string String() {
        std::string out;
        // A failed read also gives 0, so text without a terminator ends at the range's edge with
        // ok_ false. The terminator is consumed, leaving the cursor on the field after it.
        for (WORD unit = Word(); ok_ && unit != 0; unit = Word())
            out.push_back(unit > 0xFF ? '?' : static_cast<char>(unit));
        return out;
    }
    // An ordinal (0xFFFF then the number) or a string. A lone 0 word is ordinal 0 (no menu,
    // the standard class), or with `zeroIsText` an empty text (a title).
    ResourceId Id(bool zeroIsText = false) {
        ResourceId id;
        WORD first = Word();
        if (first == 0xFFFF) {
            id.ordinal = Word();
            return id;
        }
        if (first == 0) {
            id.isOrdinal = !zeroIsText;
            return id;
        }
        id.isOrdinal = false;
        // The word just read was the first character, so the cursor steps back for String to read
        // it again. A failed read gives 0 and has returned above, so pos_ is at least 2 here.
        pos_ -= 2;
        id.name = String();
        return id;
    }

  private:
    uint64_t Read(size_t n) {
        if (!ok_ || size_ - pos_ < n) {
            ok_ = false;
            return 0;
        }
        uint64_t value = 0;
        // Built byte by byte, so neither the host's byte order nor the address's alignment
        // matters: bytes 34 12 give 0x1234.
        for (size_t i = 0; i < n; ++i) value |= static_cast<uint64_t>(begin_[pos_ + i]) << (8 * i);
        pos_ += n;
        return value;
    }

    const unsigned char* begin_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

std::string TextOf(const ResourceId& id) {
    return id.isOrdinal ? std::string() : id.name;
}

}  // namespace

bool ResourceId::Matches(LPCSTR id) const {
    if (!id) return false;
    if (IS_INTRESOURCE(id))
        return isOrdinal && ordinal == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id));
    // "#12" matches ordinal 12, while "#", "#12x" and "#70000" match nothing: there must be
    // digits, nothing after them, and a value that fits in 16 bits.
    if (id[0] == '#') {
        char* end = nullptr;
        unsigned long n = std::strtoul(id + 1, &end, 10);
        return isOrdinal && end != id + 1 && *end == '\0' && n <= 0xFFFF && ordinal == n;
    }
    return !isOrdinal && strcasecmp(name.c_str(), id) == 0;
}

std::vector<ResourceEntry> ParseResFile(const unsigned char* bytes, size_t size) {
    std::vector<ResourceEntry> entries;
    size_t start = 0;
    // Eight bytes hold the two size fields. The subtraction relies on start never exceeding size,
    // which the break at the end of the loop ensures.
    while (size - start >= 8) {
        Cursor in(bytes + start, size - start);  // entries begin on DWORD boundaries
        // Both sizes come from the file. The check below compares headerSize with the remaining
        // bytes before subtracting it, so the limit for dataSize cannot wrap.
        DWORD dataSize = in.Dword();
        DWORD headerSize = in.Dword();
        ResourceEntry entry;
        entry.type = in.Id();
        entry.name = in.Id();
        in.Align(4);
        in.Dword();  // DataVersion
        entry.memoryFlags = in.Word();
        entry.language = in.Word();
        in.Dword();  // Version
        in.Dword();  // Characteristics
        // The header may be longer than the fields read; the data follows it.
        if (!in.ok() || headerSize < in.offset() || headerSize > size - start ||
            dataSize > size - start - headerSize)
            break;
        // The entry points into the caller's bytes and copies nothing, so those bytes must outlive
        // it.
        entry.data = bytes + start + headerSize;
        entry.size = dataSize;
        // A 32-bit .res file opens with an entry of this kind, a bare header without data; it
        // marks the format and is no resource.
        bool empty = entry.type.isOrdinal && entry.type.ordinal == 0 && entry.name.isOrdinal &&
                     entry.name.ordinal == 0 && dataSize == 0;
        if (!empty) entries.push_back(entry);
        // The data's end is rounded up to a multiple of 4: a 32-byte header with 5 data bytes ends
        // at 37, and the next entry starts at 40. After the last entry the rounding may pass size,
        // hence the break.
        size_t next = start + headerSize + dataSize;
        start = next + (4 - next % 4) % 4;
        if (start >= size) break;
    }
    return entries;
}

std::string DialogItemTemplate::ClassName() const {
    if (!windowClass.isOrdinal) return windowClass.name;
    switch (windowClass.ordinal) {
        case 0x80:
            return "Button";
        case 0x81:
            return "Edit";
        case 0x82:
            return "Static";
        case 0x83:
            return "ListBox";
        case 0x84:
            return "ScrollBar";
        case 0x85:
            return "ComboBox";
        default:
            return {};
    }
}

std::optional<DialogTemplate> ParseDialogTemplate(const void* bytes, size_t size) {
    Cursor in(static_cast<const unsigned char*>(bytes), size);
    DialogTemplate t;
    // An extended template begins with version 1 and the signature 0xFFFF, where a classic one has
    // its style. The test may already have consumed a word or two, so the classic branch starts
    // over with a new cursor. The two forms also store style and exStyle in opposite order.
    if (size >= 4 && in.Word() == 1 && in.Word() == 0xFFFF) {
        t.extended = true;
        t.helpId = in.Dword();
        t.exStyle = in.Dword();
        t.style = in.Dword();
    } else {
        in = Cursor(static_cast<const unsigned char*>(bytes), size);
        t.style = in.Dword();
        t.exStyle = in.Dword();
    }
    WORD count = in.Word();
    t.x = in.Short();
    t.y = in.Short();
    t.cx = in.Short();
    t.cy = in.Short();
    t.menu = in.Id();
    t.windowClass = in.Id();
    t.caption = TextOf(in.Id(true));
    // The font fields are present only when one of these style bits is set. Reading or skipping
    // them wrongly would shift every item that follows.
    if (t.style & (DS_SETFONT | DS_FIXEDSYS)) {
        t.pointSize = in.Word();
        if (t.extended) {
            t.weight = in.Word();
            t.italic = in.Byte();
            t.charset = in.Byte();
        }
        t.typeface = in.String();
    }
    // The count comes from the template, so ok() ends the loop early when the bytes run out before
    // the promised items do.
    for (WORD i = 0; i < count && in.ok(); ++i) {
        // Items start on DWORD boundaries measured from the template's first byte, not from its
        // address in memory.
        in.Align(4);
        DialogItemTemplate item;
        if (t.extended) {
            item.helpId = in.Dword();
            item.exStyle = in.Dword();
            item.style = in.Dword();
        } else {
            item.style = in.Dword();
            item.exStyle = in.Dword();
        }
        item.x = in.Short();
        item.y = in.Short();
        item.cx = in.Short();
        item.cy = in.Short();
        // The id takes 32 bits in an extended item and 16 in a classic one.
        item.id = t.extended ? in.Dword() : in.Word();
        item.windowClass = in.Id();
        item.title = in.Id(true);
        // Taken before the length is read, so creationData points at the length word itself,
        // inside the caller's bytes.
        const unsigned char* data = in.here();
        WORD extra = in.Word();
        if (extra) {
            item.creationData = data;
            item.creationDataSize = extra;
            in.Skip(extra);
        }
        if (in.ok()) t.items.push_back(std::move(item));
    }
    // One short read anywhere rejects the whole template, including the items already parsed.
    if (!in.ok()) return std::nullopt;
    return t;
}

std::optional<std::vector<GroupIconEntry>> ParseGroupIcon(const void* bytes, size_t size) {
    Cursor in(static_cast<const unsigned char*>(bytes), size);
    WORD reserved = in.Word();
    WORD type = in.Word();
    WORD count = in.Word();
    // Type 1 is an icon group; a cursor group has type 2 and is refused.
    if (!in.ok() || reserved != 0 || type != 1) return std::nullopt;
    std::vector<GroupIconEntry> entries;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry e;
        BYTE width = in.Byte();
        BYTE height = in.Byte();
        // A single byte cannot hold 256, so the format stores that size as 0.
        e.width = width ? width : 256;
        e.height = height ? height : 256;
        e.colorCount = in.Byte();
        in.Byte();  // reserved
        e.planes = in.Word();
        e.bitCount = in.Word();
        e.bytesInRes = in.Dword();
        // The directory holds no pixels: this is the ordinal of the RT_ICON resource that has the
        // image.
        e.iconId = in.Word();
        if (!in.ok()) return std::nullopt;
        entries.push_back(e);
    }
    return entries;
}

}  // namespace winapi
