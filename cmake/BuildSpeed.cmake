# Build speed: the compiler cache, precompiled headers and the list of programs the tests run.
#
# HALVORN_CCACHE (on by default) compiles through ccache when it is installed, with settings that
# let every build folder of every checkout share objects: paths under the checkout's parent
# folder are hashed relative to the build folder, the build folder itself is not hashed, and
# the compiler is known by its content. The cache lives outside the checkout
# (HALVORN_CCACHE_DIR, default $CCACHE_DIR or ~/.cache/halvorn-ccache), so a fresh clone finds it.
# A CMAKE_CXX_COMPILER_LAUNCHER given on the command line wins.

option(HALVORN_CCACHE "Compile through ccache when it is installed" ON)
option(HALVORN_PCH "Precompile the heavy common headers (Qt Widgets, GoogleTest, the JSON library)" ON)

if(DEFINED ENV{CCACHE_DIR} AND NOT "$ENV{CCACHE_DIR}" STREQUAL "")
  set(halvorn_default_ccache_dir "$ENV{CCACHE_DIR}")
else()
  set(halvorn_default_ccache_dir "$ENV{HOME}/.cache/halvorn-ccache")
endif()
set(HALVORN_CCACHE_DIR "${halvorn_default_ccache_dir}" CACHE PATH "Folder of the compiler cache")
# The fuzzers' project (fuzz/) names the checkout itself.
if(NOT DEFINED HALVORN_CHECKOUT_DIR)
  set(HALVORN_CHECKOUT_DIR "${CMAKE_SOURCE_DIR}")
endif()
get_filename_component(halvorn_checkout_parent "${HALVORN_CHECKOUT_DIR}/.." ABSOLUTE)
set(HALVORN_CCACHE_BASEDIR "${halvorn_checkout_parent}" CACHE PATH
  "Paths below this folder are cached relative to the build folder (the checkout's parent)")
set(HALVORN_CCACHE_MAXSIZE "20G" CACHE STRING "Size limit of the compiler cache")

# The settings a build through the cache needs; the scripts export the same ones.
set(HALVORN_CCACHE_SETTINGS
  "CCACHE_DIR=${HALVORN_CCACHE_DIR}"
  "CCACHE_BASEDIR=${HALVORN_CCACHE_BASEDIR}"
  "CCACHE_NOHASHDIR=1"
  "CCACHE_COMPILERCHECK=content"
  "CCACHE_MAXSIZE=${HALVORN_CCACHE_MAXSIZE}"
  # A precompiled header's defines and time macros are part of the header the cache hashes;
  # a header whose size and times are those the cache saw is not hashed again (the
  # precompiled headers are over 100 MB).
  "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime,file_stat_matches"
  # A fresh clone makes its precompiled headers anew, so their times never match: the hash of
  # each (over 200 MB) is kept by file and inode once made, rather than made again for every
  # source that uses it (about 1 s each).
  "CCACHE_INODECACHE=true")

set(HALVORN_CCACHE_LAUNCHER "")
if(HALVORN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(HALVORN_CCACHE_PROGRAM ccache)
  find_program(HALVORN_ENV_PROGRAM env)
  if(HALVORN_CCACHE_PROGRAM AND HALVORN_ENV_PROGRAM)
    # Through env, so the build folder uses the same settings whoever runs the build.
    set(HALVORN_CCACHE_LAUNCHER ${HALVORN_ENV_PROGRAM} ${HALVORN_CCACHE_SETTINGS} ${HALVORN_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${HALVORN_CCACHE_LAUNCHER})
  endif()
endif()
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The debug information names the checkout as ".", so an object from another clone's build
  # is the same object and points at this clone's sources.
  add_compile_options(-fdebug-prefix-map=${HALVORN_CHECKOUT_DIR}=.)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The precompiled header is named in the preprocessed output, so the cache also works
    # when it falls back to preprocessing.
    add_compile_options(-fpch-preprocess)
  endif()
endif()

# The heavy headers each kind of target includes, precompiled once per target.
set(HALVORN_PCH_STD <algorithm> <filesystem> <functional> <map> <memory> <optional> <string>
  <string_view> <vector>)
set(HALVORN_PCH_JSON <nlohmann/json.hpp>)
set(HALVORN_PCH_QT <QApplication> <QFrame> <QHBoxLayout> <QLabel> <QMainWindow> <QPainter>
  <QPointer> <QPushButton> <QSpinBox> <QString> <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(HALVORN_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# halvorn_precompile(<target> <header list>...): precompiles the headers of the named lists.
function(halvorn_precompile target)
  if(NOT HALVORN_PCH)
    return()
  endif()
  set(headers ${HALVORN_PCH_STD})
  foreach(list_name ${ARGN})
    list(APPEND headers ${${list_name}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The linker: the test programs link large static libraries with debug information, where lld
# (or mold) takes a fraction of GNU ld's time. "auto" takes the first of mold, lld and gold that
# links; "default" keeps the compiler's own.
set(HALVORN_LINKER "auto" CACHE STRING "Linker for GCC and clang: auto, default, mold, lld or gold")
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT HALVORN_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  set(halvorn_linkers ${HALVORN_LINKER})
  if(HALVORN_LINKER STREQUAL "auto")
    set(halvorn_linkers mold lld gold)
  endif()
  foreach(linker ${halvorn_linkers})
    check_linker_flag(CXX -fuse-ld=${linker} HALVORN_LINKER_${linker}_WORKS)
    if(HALVORN_LINKER_${linker}_WORKS)
      add_link_options(-fuse-ld=${linker})
      break()
    endif()
  endforeach()
endif()
