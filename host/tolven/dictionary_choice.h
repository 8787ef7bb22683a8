// dictionary_choice.h: the standard dictionary chosen for one run (`--dict NAME`, `-d NAME`):
// the names editors pass (en_US, british, ...), the shipped files by name, or a path to a .VTD;
// the choice reaches the plug-in and the engine as the settings file's StandardDictPath for
// this run only, and the stored setting is never changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolven {

// The StandardDictPath that NAME stands for: "C:\PLUGINS\BRITISH.VTD" for the Englishes (in
// any case, '-' or '_': en_US, american, english, en_GB, british, en_CA, canadian, en_AU,
// australian, or the file name BRITISH.VTD), the absolute host path for any other name ending
// in ".vtd". Throws Failure naming the choices, on one line, for any other name.
std::string DictionaryPathFor(std::string_view name);

// Makes `path` (from DictionaryPathFor) the standard dictionary that the plug-in and the engine
// read from the settings file for the rest of the run; nothing when there is no choice.
void UseDictionaryForThisRun(const std::optional<std::string>& path);

}  // namespace tolven
