# TolvenDictionaries.cmake: reads the table of the dictionaries (tools/vtdc/dictionaries.txt)
# and makes from it what names them: the lists the build, the install and the hosts use, the
# header of the names `tolven --dict` takes (generated/shipped_dictionaries.h), the texts of
# the manual page and tolven.el; and the function that writes the release's INSTALL.txt and the
# list of files that scripts/dist packs, for the dictionaries the build makes. Editing the table
# configures the build again.
set(TOLVEN_DICTIONARY_TABLE ${CMAKE_SOURCE_DIR}/tools/vtdc/dictionaries.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${TOLVEN_DICTIONARY_TABLE})

# TOLVEN_DICTIONARIES: the rows' names in order; for each NAME, TOLVEN_DICTIONARY_<NAME>_FILE,
# _LANGUAGE, _SOURCE_KIND, _SOURCE, _SUGGESTIONS (empty for -), _ALIASES (a list) and
# _DESCRIPTION. TOLVEN_DICTIONARY_FILES: the files in the rows' order.
set(TOLVEN_DICTIONARIES)
set(TOLVEN_DICTIONARY_FILES)
file(STRINGS ${TOLVEN_DICTIONARY_TABLE} tolven_rows REGEX "^[^#]")
set(tolven_taken_names)
foreach(row IN LISTS tolven_rows)
  if(NOT row MATCHES "^([a-z0-9_]+) +([A-Z0-9_]+\\.VTD) +([a-z]+) +([a-z]+):([^ ]+) +([^ ]+) +([^ ]+) +(.+)$")
    message(FATAL_ERROR "${TOLVEN_DICTIONARY_TABLE}: a row that is not NAME FILE LANGUAGE "
                        "KIND:SOURCE SUGGESTIONS ALIASES DESCRIPTION: ${row}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(prefix TOLVEN_DICTIONARY_${name})
  set(${prefix}_FILE ${CMAKE_MATCH_2})
  set(${prefix}_LANGUAGE ${CMAKE_MATCH_3})
  set(${prefix}_SOURCE_KIND ${CMAKE_MATCH_4})
  set(${prefix}_SOURCE ${CMAKE_MATCH_5})
  set(${prefix}_SUGGESTIONS ${CMAKE_MATCH_6})
  set(${prefix}_ALIASES ${CMAKE_MATCH_7})
  string(STRIP "${CMAKE_MATCH_8}" ${prefix}_DESCRIPTION)
  if(${prefix}_SUGGESTIONS STREQUAL "-")
    set(${prefix}_SUGGESTIONS "")
  endif()
  if(${prefix}_ALIASES STREQUAL "-")
    set(${prefix}_ALIASES "")
  elseif(NOT ${prefix}_ALIASES MATCHES "^[A-Za-z0-9_]+(,[A-Za-z0-9_]+)*$")
    message(FATAL_ERROR "${TOLVEN_DICTIONARY_TABLE}: ${name}: aliases are names of letters, "
                        "digits and _ separated by commas: ${${prefix}_ALIASES}")
  endif()
  string(REPLACE "," ";" ${prefix}_ALIASES "${${prefix}_ALIASES}")
  # --dict folds the case of what it is given, so no two names may differ in case alone.
  foreach(taken ${name} ${${prefix}_ALIASES} ${${prefix}_FILE})
    string(TOLOWER ${taken} folded)
    if(folded IN_LIST tolven_taken_names)
      message(FATAL_ERROR "${TOLVEN_DICTIONARY_TABLE}: '${taken}' names two dictionaries")
    endif()
    list(APPEND tolven_taken_names ${folded})
  endforeach()
  list(APPEND TOLVEN_DICTIONARIES ${name})
  list(APPEND TOLVEN_DICTIONARY_FILES ${${prefix}_FILE})
endforeach()
if(NOT TOLVEN_DICTIONARIES)
  message(FATAL_ERROR "${TOLVEN_DICTIONARY_TABLE}: no dictionary")
endif()

# The choices of --dict in a sentence, one group for each dictionary ("american, en_US or
# english; british or en_GB"), each name between BOLD and ROMAN (the manual page's fonts, or
# nothing).
function(tolven_dictionary_choices out bold roman)
  set(groups)
  foreach(name IN LISTS TOLVEN_DICTIONARIES)
    set(names)
    foreach(n ${name} ${TOLVEN_DICTIONARY_${name}_ALIASES})
      list(APPEND names "${bold}${n}${roman}")
    endforeach()
    list(POP_BACK names last)
    list(JOIN names ", " group)
    if(group)
      set(group "${group} or ${last}")
    else()
      set(group "${last}")
    endif()
    list(APPEND groups "${group}")
  endforeach()
  list(JOIN groups "; " sentence)
  set(${out} "${sentence}" PARENT_SCOPE)
endfunction()

list(GET TOLVEN_DICTIONARIES 0 tolven_default_dictionary)
set(TOLVEN_DEFAULT_DICTIONARY_FILE ${TOLVEN_DICTIONARY_${tolven_default_dictionary}_FILE})
# A file name to show as an example: the second dictionary's, the first's when there is one.
list(GET TOLVEN_DICTIONARY_FILES -1 TOLVEN_EXAMPLE_DICTIONARY_FILE)
if(TOLVEN_DICTIONARY_FILES MATCHES ";")
  list(GET TOLVEN_DICTIONARY_FILES 1 TOLVEN_EXAMPLE_DICTIONARY_FILE)
endif()

# The manual page's list (tolven.1's @TOLVEN_MAN_DICTIONARY_CHOICES@), tolven.el's names
# (@TOLVEN_EL_DICTIONARY_NAMES@).
tolven_dictionary_choices(TOLVEN_MAN_DICTIONARY_CHOICES "\\fB" "\\fR")
set(TOLVEN_MAN_DICTIONARY_CHOICES
    "${TOLVEN_MAN_DICTIONARY_CHOICES} (any case, \\- or _); a file name such as \\fB${TOLVEN_EXAMPLE_DICTIONARY_FILE}\\fR, or the path of a .VTD file")
set(TOLVEN_EL_DICTIONARY_NAMES)
foreach(name IN LISTS TOLVEN_DICTIONARIES)
  foreach(n ${name} ${TOLVEN_DICTIONARY_${name}_ALIASES})
    list(APPEND TOLVEN_EL_DICTIONARY_NAMES "\"${n}\"")
  endforeach()
endforeach()
list(JOIN TOLVEN_EL_DICTIONARY_NAMES " " TOLVEN_EL_DICTIONARY_NAMES)

# The header of the names --dict takes, for the host and its tests.
set(TOLVEN_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
tolven_dictionary_choices(tolven_choices "" "")
set(tolven_most_aliases 0)
foreach(name IN LISTS TOLVEN_DICTIONARIES)
  list(LENGTH TOLVEN_DICTIONARY_${name}_ALIASES count)
  if(count GREATER tolven_most_aliases)
    set(tolven_most_aliases ${count})
  endif()
endforeach()
math(EXPR tolven_alias_slots "${tolven_most_aliases} + 1")
set(tolven_rows_cpp)
foreach(name IN LISTS TOLVEN_DICTIONARIES)
  set(aliases)
  foreach(alias IN LISTS TOLVEN_DICTIONARY_${name}_ALIASES)
    string(APPEND aliases "\"${alias}\", ")
  endforeach()
  string(APPEND tolven_rows_cpp
         "    {\"${name}\", \"${TOLVEN_DICTIONARY_${name}_FILE}\", {${aliases}nullptr}},\n")
endforeach()
file(CONFIGURE OUTPUT ${TOLVEN_GENERATED_INCLUDE_DIR}/shipped_dictionaries.h @ONLY CONTENT
"// shipped_dictionaries.h: made by cmake/TolvenDictionaries.cmake from the table of the
// dictionaries, tools/vtdc/dictionaries.txt: the dictionaries that come with the program, in
// the table's order (the first is the plug-in's default), and the names --dict takes for each.
#pragma once

namespace tolven {

// A dictionary's first name --dict takes, its file beside the program, and its other names
// followed by nullptr.
struct ShippedDictionary {
    const char* name;
    const char* file;
    const char* aliases[${tolven_alias_slots}];
};

inline constexpr ShippedDictionary kShippedDictionaries[] = {
${tolven_rows_cpp}};

// The choices in a sentence, as the manual page lists them.
inline constexpr const char kDictionaryChoices[] = \"${tolven_choices}\";

}  // namespace tolven
")

# tolven_release_lists(NAMES): the release's INSTALL.txt with the dictionaries NAMES listed
# (those the build makes, in the table's order), and the list of their files that scripts/dist
# packs (BUILD/dist/dictionaries.txt).
function(tolven_release_lists names)
  set(lines)
  set(files)
  foreach(name IN LISTS names)
    set(file ${TOLVEN_DICTIONARY_${name}_FILE})
    string(LENGTH ${file} length)
    set(pad " ")
    if(length LESS 15)
      math(EXPR spaces "15 - ${length}")
      string(REPEAT " " ${spaces} pad)
    endif()
    set(line "  ${file}${pad}${TOLVEN_DICTIONARY_${name}_DESCRIPTION}")
    if(name STREQUAL tolven_default_dictionary)
      string(APPEND line " (the default)")
    endif()
    list(APPEND lines "${line}")
    list(APPEND files ${file})
  endforeach()
  list(JOIN lines "\n" TOLVEN_INSTALL_DICTIONARY_LINES)
  configure_file(${CMAKE_SOURCE_DIR}/dist/INSTALL.txt.in ${CMAKE_BINARY_DIR}/dist/INSTALL.txt
                 @ONLY)
  list(JOIN files "\n" files)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/dist/dictionaries.txt CONTENT "${files}\n")
endfunction()
