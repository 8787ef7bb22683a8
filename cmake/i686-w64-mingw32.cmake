# Toolchain for the win32 target: the mingw-w64 cross compiler for 32-bit Windows, posix-threads
# flavour (GoogleTest needs std::mutex), linked -static so that no DLL of the compiler's run-time
# is needed beside the project's own. Programs built here run under Wine in the test stage.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TOLVEN_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVEN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVEN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVEN_MINGW_PREFIX}-windres)
set(CMAKE_AR ${TOLVEN_MINGW_PREFIX}-ar CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${TOLVEN_MINGW_PREFIX}-ranlib CACHE FILEPATH "ranlib")

set(CMAKE_FIND_ROOT_PATH /usr/${TOLVEN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every module and program links the C and C++ run-times statically.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine, in the prefix that scripts/wine-run makes; scripts/wine-exec
# refuses to run without one.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
