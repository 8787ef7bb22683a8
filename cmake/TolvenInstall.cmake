# TolvenInstall.cmake: where `cmake --install` puts the native program and what it loads, as a
# Linux program's files: the program in bin/, the modules it loads (the plug-in, the engine and
# every shared library they need) in lib/tolven/, the dictionaries in share/tolven/, the manual
# page in share/man/man1/. Each module's own CMakeLists.txt calls tolven_install_module.
include(GNUInstallDirs)
set(TOLVEN_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/tolven)
set(TOLVEN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tolven)
# The same places seen from the program's directory: the installed program finds its modules
# and dictionaries by them, wherever the prefix is.
file(RELATIVE_PATH TOLVEN_MODULE_DIR_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${TOLVEN_INSTALL_MODULEDIR})
file(RELATIVE_PATH TOLVEN_DATA_DIR_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${TOLVEN_INSTALL_DATADIR})
# Installed modules find one another in the directory they share.
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# tolven_install_module(<target>...): installs native shared modules into lib/tolven/. Win32
# modules ship in the release archive instead (scripts/dist).
function(tolven_install_module)
  if(NOT WIN32)
    install(TARGETS ${ARGN} LIBRARY DESTINATION ${TOLVEN_INSTALL_MODULEDIR})
  endif()
endfunction()
