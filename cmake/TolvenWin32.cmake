# Win32-only build helpers: import libraries whose stdcall references bind to undecorated
# exports, and the checks that a module's PE tables are what the project promises (exports at
# the .def's ordinals, the engine's operations under plain names, only Windows system imports).
find_program(TOLVEN_DLLTOOL NAMES i686-w64-mingw32-dlltool REQUIRED)
find_program(TOLVEN_NM NAMES i686-w64-mingw32-nm REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TOLVEN_PE_TOOL ${CMAKE_CURRENT_LIST_DIR}/pe_exports.py)

# tolven_win32_import_library(<target>): after <target> links, rewrites its import library so
# that a caller's decorated reference (_VSInit@0) imports the plain export name (VSInit). ld's
# own import library for plain exports carries undecorated symbols, which stdcall callers
# cannot bind to.
function(tolven_win32_import_library target)
  set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}_import.def)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${TOLVEN_PE_TOOL} import-def $<TARGET_FILE:${target}>
            ${TOLVEN_NM} ${def}
    COMMAND ${TOLVEN_DLLTOOL} --kill-at --input-def ${def} --dllname $<TARGET_FILE_NAME:${target}>
            --output-lib $<TARGET_LINKER_FILE:${target}>
    VERBATIM)
endfunction()

# tolven_win32_check_module(<target> [DEF file] [HEADER file] [ENGINE_HEADER file] [OWN dll...]):
# ctest checks of the built module's tables: its exports against a .def (names and ordinals);
# every VSAPI operation of HEADER exported under its plain name; every name it imports from
# VSPELL32.dll a plain operation of ENGINE_HEADER; no DLL beyond Windows' and the OWN ones.
function(tolven_win32_check_module target)
  cmake_parse_arguments(ARG "" "DEF;HEADER;ENGINE_HEADER" "OWN" ${ARGN})
  set(tool ${Python3_EXECUTABLE} ${TOLVEN_PE_TOOL})
  if(ARG_DEF)
    add_test(NAME win32.exports.${target}
             COMMAND ${tool} check-def $<TARGET_FILE:${target}> ${ARG_DEF})
  endif()
  if(ARG_HEADER)
    add_test(NAME win32.operations.${target}
             COMMAND ${tool} check-header $<TARGET_FILE:${target}> ${ARG_HEADER})
  endif()
  if(ARG_ENGINE_HEADER)
    add_test(NAME win32.engine_imports.${target}
             COMMAND ${tool} check-engine-imports $<TARGET_FILE:${target}> VSPELL32.dll
                     ${ARG_ENGINE_HEADER})
  endif()
  add_test(NAME win32.imports.${target}
           COMMAND ${tool} check-imports $<TARGET_FILE:${target}> ${ARG_OWN})
endfunction()

# tolven_native_tool(<name>...): build tools (programs that run while building, like the
# dictionary compiler) are made for the build machine, not for Windows: one native build of this
# source tree in <build>/native-tools builds every target named by any call, and each <name>
# becomes an imported executable that custom commands run directly, never through Wine. That
# build runs again only when a source or build file of the folders the tools are made from
# changes, not on every build.
set(TOLVEN_NATIVE_TOOLS_DIR ${CMAKE_BINARY_DIR}/native-tools)
function(tolven_native_tool)
  foreach(name ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TOLVEN_NATIVE_TOOLS ${name})
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${TOLVEN_NATIVE_TOOLS_DIR}/bin/${name})
    add_dependencies(${name} native_tools)
  endforeach()
  get_property(deferred GLOBAL PROPERTY TOLVEN_NATIVE_TOOLS_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY TOLVEN_NATIVE_TOOLS_DEFERRED ON)
    # Once every directory has named its tools: one external build for all of them.
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tolven_add_native_tools_build)
  endif()
endfunction()

function(tolven_add_native_tools_build)
  include(ExternalProject)
  get_property(names GLOBAL PROPERTY TOLVEN_NATIVE_TOOLS)
  set(dir ${TOLVEN_NATIVE_TOOLS_DIR})
  list(TRANSFORM names PREPEND ${dir}/bin/ OUTPUT_VARIABLE exes)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       LIST_DIRECTORIES false
       ${CMAKE_SOURCE_DIR}/CMakeLists.txt ${CMAKE_SOURCE_DIR}/cmake/*.cmake
       ${CMAKE_SOURCE_DIR}/engine/* ${CMAKE_SOURCE_DIR}/tools/* ${CMAKE_SOURCE_DIR}/winapi/*
       ${CMAKE_SOURCE_DIR}/include/*)
  ExternalProject_Add(native_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEN_TESTS=OFF -DTOLVEN_BENCH=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${dir} --target ${names}
    BUILD_BYPRODUCTS ${exes}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  # The build step depends on the sources, so that a change to them (and only that) builds again.
  ExternalProject_Add_Step(native_tools sources
    COMMAND ${CMAKE_COMMAND} -E true
    DEPENDEES configure DEPENDERS build
    DEPENDS ${sources})
endfunction()
