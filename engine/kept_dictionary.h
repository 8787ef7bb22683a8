// kept_dictionary.h: the bytes of the last standard dictionary read and validated in this
// process, kept for the next instance that opens the same file, so that a program that opens
// and shuts instances one after another (a spell check each, `tolven list` once per piece of a
// long message) reads and checksums the file once. The bytes are shared and never written.
#pragma once

#include <memory>

#include "vtd_file.h"

namespace vspell {

// The bytes kept, when the file at `path` is the one they were read from and unchanged since:
// the same file, size and times, and the same first vtd::kHeaderSize bytes (which hold the
// file's size and whole-file checksum, so that another dictionary written in place within one
// tick of the file clock is told apart). Null otherwise, or when nothing is kept.
std::shared_ptr<const VtdFile> KeptDictionary(const char* path);

// Keeps `bytes`, read from their file and validated as a dictionary, in place of those kept so
// far. They stay until another dictionary replaces them or the process ends (with the parts of
// the file read since: 1.3 MB for AMERICAN.VTD where nothing was suggested, 2.5 MB where it
// was), the price of not reading it again for every spell check.
void KeepDictionary(std::shared_ptr<const VtdFile> bytes);

}  // namespace vspell
