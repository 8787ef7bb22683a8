# TolvenWarnings: the warnings of every build of the project (and of the stand-alone fuzz build),
# -Wall -Wextra, and with TOLVEN_WERROR each of them an error. The Makefile's test and CI builds
# turn TOLVEN_WERROR on; a user's build (make build, make demo, make install, a plain cmake
# build) leaves it off, so that a warning new in a newer compiler does not stop it.
option(TOLVEN_WERROR "Treat compiler warnings as errors (the test and CI builds)" OFF)

add_compile_options(-Wall -Wextra)
if(TOLVEN_WERROR)
  add_compile_options(-Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports false positives inside libstdc++ (std::variant, std::string copies);
    # they stay warnings in a Release build instead of stopping it.
    add_compile_options($<$<CONFIG:Release>:-Wno-error=maybe-uninitialized>
                        $<$<CONFIG:Release>:-Wno-error=restrict>)
  endif()
endif()
