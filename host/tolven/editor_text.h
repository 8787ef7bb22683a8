// editor_text.h: a message's text as the mail client's editor holds it, in Windows-1252 (one
// byte a character, the plug-in's words in the engine's code page), and the way back to the
// message's own bytes. A Windows-1252 message goes in as it is. A UTF-8 message is converted:
// each character that Windows-1252 has becomes its byte; any other (an emoji, CJK, a byte that
// is no UTF-8 under --encoding utf-8) becomes the stand-in byte kForeignByte, which is no letter,
// and its bytes are kept aside, in order, to be put back byte for byte when the text is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "message_file.h"

namespace tolven {

// The byte that stands in the editor for a character Windows-1252 lacks: one that Windows-1252
// leaves unassigned, so that no character of a message or of a correction is ever this byte.
inline constexpr char kForeignByte = '\x81';

class EditorText {
  public:
    EditorText(std::string message, MessageEncoding encoding);

    // The text for the editor. TakeText hands it over (it is then empty here).
    const std::string& text() const { return text_; }
    std::string TakeText() { return std::move(text_); }

    // The message's bytes for `edited`, the editor's text after the check (its stand-ins in
    // the order they were made: the check replaces words, which hold none), or for a word of it.
    std::string ToMessage(std::string_view edited) const;

    // The n-th stand-in (counted from 0) as a terminal shows it: its UTF-8, or U+FFFD for a
    // byte that is no UTF-8 or a control character.
    std::string StandInShown(std::size_t n) const;

    // The byte offset in the message of the character at `position` of the unedited text. Calls
    // with growing positions take time for the distance between them only.
    std::size_t MessageOffset(std::size_t position);

  private:
    bool utf8_;
    std::string text_;
    std::vector<std::string> foreign_;  // the bytes of each stand-in, in order
    std::size_t cursorPosition_ = 0;    // MessageOffset's last position ...
    std::size_t cursorOffset_ = 0;      // ... its offset in the message ...
    std::size_t cursorForeign_ = 0;     // ... and the stand-ins before it
};

}  // namespace tolven
