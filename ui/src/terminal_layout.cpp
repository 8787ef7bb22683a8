// terminal_layout.cpp: the width arithmetic behind the terminal presenter's compact screen.
#include "terminal_layout.h"

#include <ui/text_wrap.h>

#include <algorithm>

namespace ui::layout {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The byte offset after the first `columns` code points of `text`.
size_t PrefixBytes(std::string_view text, size_t columns) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < columns; ++n) {
        ++i;
        while (i < text.size() && IsContinuation(text[i])) ++i;
    }
    return i;
}

// The byte offset where the last `columns` code points of `text` begin.
size_t SuffixStart(std::string_view text, size_t columns) {
    size_t total = Columns(text);
    return total <= columns ? 0 : PrefixBytes(text, total - columns);
}

bool IsSpace(char c) {
    return c == ' ';
}

// The end of `before` that fits in `width` columns, begun at a word: an ellipsis first when cut.
std::string CutBefore(std::string_view before, size_t width) {
    if (Columns(before) <= width) return std::string(before);
    if (width == 0) return {};
    size_t start = SuffixStart(before, width - 1);
    // Begin at a word: unless the cut falls just after a space, skip the cut word's remainder.
    if (start > 0 && !IsSpace(before[start - 1])) {
        size_t space = before.find(' ', start);
        start = space == std::string_view::npos ? before.size() : space;
    }
    while (start < before.size() && IsSpace(before[start])) ++start;
    return std::string(kEllipsis) + std::string(before.substr(start));
}

// The start of `after` that fits in `width` columns, ended at a word: an ellipsis last when cut.
std::string CutAfter(std::string_view after, size_t width) {
    if (Columns(after) <= width) return std::string(after);
    if (width == 0) return {};
    size_t end = PrefixBytes(after, width - 1);
    if (end < after.size() && !IsSpace(after[end])) {
        size_t space = after.rfind(' ', end);
        end = space == std::string_view::npos ? 0 : space;
    }
    while (end > 0 && IsSpace(after[end - 1])) --end;
    return std::string(after.substr(0, end)) + std::string(kEllipsis);
}

}  // namespace

size_t Columns(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string Fit(std::string_view text, size_t width) {
    if (Columns(text) <= width) return std::string(text);
    if (width == 0) return {};
    return std::string(text.substr(0, PrefixBytes(text, width - 1))) + std::string(kEllipsis);
}

std::string CutContext(std::string_view before, std::string_view word, std::string_view after,
                       size_t width, std::string_view open, std::string_view close) {
    size_t wordColumns = Columns(word) + (open == "[" ? 2 : 0);
    if (wordColumns >= width) {
        std::string fitted = Fit(word, width > 2 && open == "[" ? width - 2 : width);
        return std::string(open) + fitted + std::string(close);
    }
    size_t budget = width - wordColumns;
    size_t beforeColumns = Columns(before), afterColumns = Columns(after);
    // Each side gets half, and what the other side does not need.
    size_t left =
        std::min(beforeColumns, std::max(budget / 2, budget - std::min(budget, afterColumns)));
    size_t right = budget - left;
    std::string line = CutBefore(before, left);
    line += open;
    line += word;
    line += close;
    line += CutAfter(after, right);
    return line;
}

std::vector<std::string> Wrap(const std::vector<std::string>& items, size_t width, size_t gap) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& item : items) {
        std::string fitted = Fit(item, width);
        if (!line.empty() && Columns(line) + gap + Columns(fitted) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line.append(gap, ' ');
        line += fitted;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> WrapWhole(const std::vector<std::string>& items, size_t width,
                                   size_t gap) {
    width = std::max<size_t>(width, 1);
    std::vector<std::string> lines;
    std::string line;
    auto place = [&](std::string_view piece, size_t pieceGap) {
        if (!line.empty() && Columns(line) + pieceGap + Columns(piece) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line.append(pieceGap, ' ');
        // A word wider than the line: as much as the line holds, the rest on the next ones.
        while (Columns(line) + Columns(piece) > width) {
            size_t cut = PrefixBytes(piece, width - Columns(line));
            lines.push_back(line + std::string(piece.substr(0, cut)));
            line.clear();
            piece.remove_prefix(cut);
        }
        line += piece;
    };
    for (const std::string& item : items) {
        if (Columns(item) <= width) {
            place(item, gap);
            continue;
        }
        std::string_view rest = item;
        for (bool first = true; !rest.empty(); first = false) {
            size_t space = rest.find(' ');
            place(rest.substr(0, space), first ? gap : 1);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> NumberedColumns(const std::vector<std::string>& items, size_t width) {
    constexpr size_t kGap = 3;
    std::vector<std::string> cells;
    size_t cellWidth = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        cells.push_back(std::to_string((i + 1) % 10) + " " + items[i]);
        cellWidth = std::max(cellWidth, Columns(cells.back()));
    }
    size_t perLine = std::max<size_t>(1, (width + kGap) / (cellWidth + kGap));
    std::vector<std::string> lines;
    for (size_t i = 0; i < cells.size(); i += perLine) {
        std::string line;
        for (size_t k = i; k < std::min(cells.size(), i + perLine); ++k) {
            std::string cell = Fit(cells[k], width);
            if (k > i) line.append(kGap, ' ');
            line += cell;
            if (k + 1 < std::min(cells.size(), i + perLine))
                line.append(cellWidth - Columns(cell), ' ');
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ui::layout

namespace ui {

std::string WrapText(std::string_view text, std::size_t width) {
    std::string out;
    for (const std::string& line : layout::WrapWhole({std::string(text)}, width)) {
        if (!out.empty()) out += "\n";
        out += line;
    }
    return out;
}

}  // namespace ui
