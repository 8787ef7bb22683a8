# engine/sources.cmake: the sources of vspell_core, the engine's logic, in one list for the
# project's build (engine/CMakeLists.txt) and the stand-alone fuzz build (tests/fuzz), as full
# paths. The platform half of the file layer is not among them: each build adds its own
# (file_io_posix.cpp, file_io_win32.cpp, or the fuzz build's in-memory stand-in).
set(VSPELL_CORE_SOURCES
  casing.cpp context_section.cpp custom_dictionary.cpp dictionary.cpp edit_costs.cpp speller.cpp
  suggester.cpp
  vtd_builder.cpp vtd_rules.cpp word_cache.cpp file_io.cpp kept_dictionary.cpp sound_key.cpp
  stem_index.cpp affix_index.cpp affix_check.cpp compound_check.cpp rule_check.cpp
  dictionary_stem_index.cpp language_check.cpp rule_suggester.cpp context_ranking.cpp
  vtd_file.cpp accented_name.cpp)
list(TRANSFORM VSPELL_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
