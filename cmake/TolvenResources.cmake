# Resource scripts: windres compiles each .rc into a binary .res once. The win32 link takes the
# .res; the native build embeds the same bytes in the module and registers them with winapi/,
# which reads dialog templates and icons from them.
find_program(TOLVEN_WINDRES NAMES i686-w64-mingw32-windres windres REQUIRED)

# tolven_compile_rc(<out-var> <rc-file> [OUTPUT res-file] [INCLUDES dirs...] [DEPENDS files...]):
# compiles <rc-file> (relative to this folder, or whole) into a .res, by default <name>.res in
# this folder's build folder. The script finds its headers and files in include/, in this folder
# and in INCLUDES.
function(tolven_compile_rc out rc)
  cmake_parse_arguments(ARG "" "OUTPUT" "INCLUDES;DEPENDS" ${ARGN})
  get_filename_component(name ${rc} NAME_WE)
  get_filename_component(script ${rc} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
  if(ARG_OUTPUT)
    set(res ${ARG_OUTPUT})
  endif()
  get_filename_component(res_dir ${res} DIRECTORY)
  list(TRANSFORM ARG_INCLUDES PREPEND -I OUTPUT_VARIABLE includes)
  add_custom_command(OUTPUT ${res}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${res_dir}
    COMMAND ${TOLVEN_WINDRES} --target=pe-i386 -I${CMAKE_SOURCE_DIR}/include
            -I${CMAKE_CURRENT_SOURCE_DIR} ${includes} -O res -i ${script} -o ${res}
    DEPENDS ${script} ${ARG_DEPENDS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "windres ${rc}")
  set(${out} ${res} PARENT_SCOPE)
endfunction()

# tolven_add_resources(<target> <res-file>): gives <target> the compiled resources, on win32 as a
# linked .res, natively as embedded bytes registered with winapi/ when the module loads.
function(tolven_add_resources target res)
  if(WIN32)
    # ld links resources as a COFF object, which windres makes from the .res.
    set(obj ${CMAKE_CURRENT_BINARY_DIR}/${target}_res.obj)
    add_custom_command(OUTPUT ${obj}
      COMMAND ${TOLVEN_WINDRES} --target=pe-i386 -J res -i ${res} -O coff -o ${obj}
      DEPENDS ${res} COMMENT "windres ${target} resources")
    target_sources(${target} PRIVATE ${obj})
    set_source_files_properties(${obj} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    return()
  endif()
  string(MAKE_C_IDENTIFIER ${target} id)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_res.cpp)
  file(WRITE ${gen}.in
"// Embeds the module's compiled resources and registers them with winapi/ while it is loaded.
#include <winapi/resources.h>
asm(\".section .rodata.tolven_res,\\\"a\\\"\\n\"
    \".balign 16\\n\"
    \".globl ${id}_res_begin\\n.hidden ${id}_res_begin\\n${id}_res_begin:\\n\"
    \".incbin \\\"${res}\\\"\\n\"
    \".globl ${id}_res_end\\n.hidden ${id}_res_end\\n${id}_res_end:\\n\"
    \".byte 0\\n.previous\\n\");
extern \"C\" const unsigned char ${id}_res_begin[];
extern \"C\" const unsigned char ${id}_res_end[];
namespace {
const winapi::ResourceRegistration registration(${id}_res_begin, ${id}_res_end);
}
")
  configure_file(${gen}.in ${gen} COPYONLY)
  set_source_files_properties(${gen} PROPERTIES OBJECT_DEPENDS ${res})
  target_sources(${target} PRIVATE ${gen})
  target_link_libraries(${target} PRIVATE winapi)
endfunction()
