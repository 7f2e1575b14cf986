# Cross-compiles the Windows program on Linux with Debian's MinGW-w64 (posix threads) against
# the prepared Windows libraries: a CMake prefix that scripts/windows-deps builds from Debian's
# source packages. The libraries folder is, in this order:
#   HALVORN_WINDOWS_DEPS (environment or cache variable),
#   ../shared/windows-deps beside the checkout, when present,
#   ~/.cache/halvorn/windows-deps-<version> (where scripts/windows-deps puts it).
# Qt's host tools (moc, rcc, uic) are Debian's own 6.4.2 ones (qt6-base-dev-tools).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HALVORN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HALVORN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HALVORN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HALVORN_MINGW_TRIPLE}-windres)

# The version of the libraries folder; scripts/windows-deps reads the same file.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/windows-deps-version HALVORN_WINDOWS_DEPS_VERSION LIMIT_COUNT 1)
get_filename_component(_halvorn_checkout ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
if(NOT HALVORN_WINDOWS_DEPS)
  if(DEFINED ENV{HALVORN_WINDOWS_DEPS} AND NOT "$ENV{HALVORN_WINDOWS_DEPS}" STREQUAL "")
    set(_halvorn_deps "$ENV{HALVORN_WINDOWS_DEPS}")
  elseif(EXISTS ${_halvorn_checkout}/../shared/windows-deps/lib/cmake/Qt6)
    get_filename_component(_halvorn_deps ${_halvorn_checkout}/../shared/windows-deps ABSOLUTE)
  else()
    set(_halvorn_deps "$ENV{HOME}/.cache/halvorn/windows-deps-${HALVORN_WINDOWS_DEPS_VERSION}")
  endif()
  set(HALVORN_WINDOWS_DEPS "${_halvorn_deps}" CACHE PATH "The Windows libraries folder (a CMake prefix)")
endif()
# A folder named with ".." (../shared/windows-deps) is made plain: Qt's packages compare their
# own folder with the find root, and a root spelled with ".." makes Qt6Core unfindable.
get_filename_component(HALVORN_WINDOWS_DEPS "${HALVORN_WINDOWS_DEPS}" ABSOLUTE)
if(NOT EXISTS "${HALVORN_WINDOWS_DEPS}/lib/cmake/Qt6/Qt6Config.cmake")
  message(FATAL_ERROR "The Windows libraries folder ${HALVORN_WINDOWS_DEPS} is missing or incomplete. "
                      "Build it with scripts/windows-deps (about 40 minutes) or name another with HALVORN_WINDOWS_DEPS.")
endif()

# Libraries, headers and CMake packages come only from the libraries folder and the compiler's
# own sysroot; programs (the host tools) from the build machine.
# The checks CMake compiles see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HALVORN_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH ${HALVORN_WINDOWS_DEPS} /usr/${HALVORN_MINGW_TRIPLE})
set(CMAKE_PREFIX_PATH ${HALVORN_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Qt's host tools (Debian's Qt 6.4.2)")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake packages of Qt's host tools")
