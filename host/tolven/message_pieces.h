// message_pieces.h: `tolven list`'s way through a long message: consecutive pieces, each cut
// just before a line that begins with an ASCII letter, so that the plug-in's check of each
// piece on its own finds what one check of the whole message finds (no word, address or URL
// runs over a line end, and the check's first word of a piece is the one a whole check would
// reach there). A regular file is read piece by piece, so a long message is never held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "message_file.h"

namespace tolven {

// The size that a piece reaches before it is cut at the next cut point.
inline constexpr std::size_t kListPieceSize = std::size_t{192} << 10;

// The end of the piece of `text` that begins at `start`: the first position at or after
// start + size that begins a line (after an LF) whose first byte is an ASCII letter;
// text.size() when there is none.
std::size_t PieceEnd(std::string_view text, std::size_t start, std::size_t size);

// The line ends of `text` as text_position.h counts them (CR, LF, and CR LF as one).
std::size_t CountLineEnds(std::string_view text);

// What a piece is handed over with: the number of lines of the message before it, and the
// encoding of the whole message (EncodingOf with `named`).
using PieceCheck =
    std::function<void(std::string&& piece, std::size_t linesBefore, MessageEncoding encoding)>;

// Hands the message at `path` ("-": standard input) to `check` piece by piece, in order. A
// message that ReadMessage refuses is refused the same way (Failure) before any piece is
// handed over.
void ForEachPiece(const std::string& path, std::size_t size, std::optional<PipeEncoding> named,
                  const PieceCheck& check);

}  // namespace tolven
