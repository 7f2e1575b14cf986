# Which source files go into which library.
#
# The folder decides: src/ui, src/pages, src/shell and src/app (the widget toolkit, the pages,
# the main window and the composition root) form the Qt library; every other folder of src/ is
# plain C++ in halvorn_core. Qt also appears in sandbox/qt/**, sandbox/game_window/**,
# sandbox/demo/** and sandbox/art_server/**.
# The win32 backend (src/platform/win32/**) is built only for Windows, where it is part of
# halvorn_core.
# The sandbox backend (sandbox/backend/**) lives with the simulated desktop, which depends on the
# platform interface and never the other way round.
#
# Per-OS files: a portable header foo.h with foo_win32.cpp (built for Windows) and
# foo_posix.cpp (built everywhere else) beside it; the build picks one, so no shared code
# branches on the system.

function(halvorn_is_other_os_file path out)
  if(WIN32)
    set(other "_posix\\.cpp$")
  else()
    set(other "_win32\\.cpp$")
  endif()
  if(path MATCHES "${other}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Drops the files of the other system from a list of sources.
function(halvorn_filter_os_files list_var)
  set(result "")
  foreach(f ${${list_var}})
    halvorn_is_other_os_file(${f} other)
    if(NOT other)
      list(APPEND result ${f})
    endif()
  endforeach()
  set(${list_var} ${result} PARENT_SCOPE)
endfunction()

function(_halvorn_is_qt_file path out)
  if(path MATCHES "/src/(ui|pages|shell|app)/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(halvorn_collect_core_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(result "")
  foreach(f ${all})
    _halvorn_is_qt_file(${f} is_qt)
    if(is_qt)
      continue()
    endif()
    halvorn_is_other_os_file(${f} other_os)
    if(other_os OR (NOT WIN32 AND f MATCHES "/src/platform/win32/"))
      continue()
    endif()
    list(APPEND result ${f})
  endforeach()
  list(APPEND result ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(halvorn_collect_sandbox_sources out)
  file(GLOB_RECURSE model CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sandbox/*.cpp ${CMAKE_SOURCE_DIR}/sandbox/*.h)
  list(FILTER model EXCLUDE REGEX "/sandbox/(qt|game_window|demo|art_server)/")
  set(${out} ${model} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp PARENT_SCOPE)
endfunction()

function(halvorn_collect_qt_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(result "")
  foreach(f ${all})
    _halvorn_is_qt_file(${f} is_qt)
    halvorn_is_other_os_file(${f} other_os)
    if(is_qt AND NOT other_os AND NOT f MATCHES "/src/app/main\\.cpp$")
      list(APPEND result ${f})
    endif()
  endforeach()
  list(APPEND result ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set(${out} ${result} PARENT_SCOPE)
endfunction()
