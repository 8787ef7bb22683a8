// sound_key.h: the sound key of a word, the engine's own rough spelling of how an English word
// sounds: consonant sounds one letter each (ph, gh and f as F; c, k, q and hard g as K; soft c,
// s and z as S; sh, ch, soft ti, si and ci as X; th as 0; d and t as T), vowels left out but
// for a first one (A), silent letters dropped and a sound written twice kept once. Words
// spelled by ear ("efishensy", "avelbol") mostly share their word's key or come within an edit
// or two of it, which an edit walk over the letters cannot reach.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vspell {

// Keys hold at most this many symbols; a longer word's key is cut there.
inline constexpr size_t kMaxSoundKey = 24;

// The sound key of `word` (letters in any case, apostrophes skipped; other bytes end it).
std::string SoundKey(std::string_view word);
// The same into `key`, without allocating: its length.
size_t SoundKey(std::string_view word, char (&key)[kMaxSoundKey]);

}  // namespace vspell
