// personal_dictionary.h: saving a word in the personal dictionary given with ispell's -p FILE,
// a plain word list that other spell checkers read too: the word goes on a line of its own with
// the file's own line end, so that the file never mixes them.
#pragma once

#include <string>

namespace tolven {

// Appends `word` and a line end to the file at the host path `path` (made when absent): CR LF
// when the file's first line ends so, else LF (a new or empty file gets LF); a line end of the
// same kind comes first when the file's last line has none. The file is locked against other
// writers and synced. False, with the reason in `error` and the file as it was, when it could
// not be written.
bool AppendPersonalWord(const std::string& path, const std::string& word, std::string& error);

}  // namespace tolven
