# Cross-compiles the platform layer and the win32 backend's test program with MinGW-w64
# (cmake/Win32Platform.cmake, configured as a Windows build of this same source tree) and
# runs the program under Wine on a virtual X display as the ctest test Win32Backend.UnderWine.
# Win32Cross.CompilesEveryWindowsFile checks that this build compiles every Windows source file.
# When a tool is missing the tests report themselves skipped instead of failing.

include(ExternalProject)

find_program(HALVORN_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix)
find_program(HALVORN_MINGW_WINDRES NAMES x86_64-w64-mingw32-windres)
find_program(HALVORN_WINE64 NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin)
find_program(HALVORN_XVFB_RUN NAMES xvfb-run)
set(HALVORN_CROSS_GTEST_DIR "/usr/src/googletest/googletest" CACHE PATH
    "GoogleTest sources compiled with the cross compiler")

set(_halvorn_run_under_wine ${CMAKE_SOURCE_DIR}/tests/win32/run_under_wine.sh)
set(_halvorn_cross_dir ${CMAKE_BINARY_DIR}/win32-cross)
set(_halvorn_cross_exe ${_halvorn_cross_dir}/halvorn_tests_win32.exe)
set(_halvorn_coverage_check ${CMAKE_SOURCE_DIR}/scripts/check-win32-coverage)

# The check itself must see a Windows file that no build compiles.
set(_halvorn_coverage_fixture ${CMAKE_BINARY_DIR}/win32-coverage-fixture)
add_test(NAME Win32Cross.CoverageCheckFindsAnUncompiledFile
  COMMAND sh -c "mkdir -p '${_halvorn_coverage_fixture}/src' && printf '#include <windows.h>\\n' > '${_halvorn_coverage_fixture}/src/forgotten.cpp' && echo '[]' > '${_halvorn_coverage_fixture}/compile_commands.json' && sh '${_halvorn_coverage_check}' '${_halvorn_coverage_fixture}' '${_halvorn_coverage_fixture}/compile_commands.json'")
set_tests_properties(Win32Cross.CoverageCheckFindsAnUncompiledFile PROPERTIES
  PASS_REGULAR_EXPRESSION "not compiled by the Windows build:[\r\n]+ +src/forgotten\\.cpp")

# The Windows build's own files, which no Linux build reads otherwise: the presets must parse
# (the Windows ones are hidden here by their condition, but parsed all the same) and the vcpkg
# manifest must be a pinned manifest of every library.
add_test(NAME Win32Build.PresetsParse
  COMMAND ${CMAKE_COMMAND} --list-presets=all WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME Win32Build.VcpkgManifestIsPinnedAndComplete
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_SOURCE_DIR}/vcpkg.json
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckVcpkgManifest.cmake)
# scripts/windows-deps over a finished libraries folder builds nothing and rewrites no file.
add_test(NAME Win32Build.WindowsDepsRerunTouchesNothing
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/windows_deps_rerun.sh ${CMAKE_BINARY_DIR}/windows-deps-rerun)
set_tests_properties(Win32Build.WindowsDepsRerunTouchesNothing PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)

if(NOT HALVORN_MINGW_CXX OR NOT HALVORN_MINGW_WINDRES OR NOT EXISTS "${HALVORN_CROSS_GTEST_DIR}/src/gtest-all.cc")
  message(WARNING "MinGW-w64 (x86_64-w64-mingw32-g++-posix, x86_64-w64-mingw32-windres) or the GoogleTest sources are "
                  "missing; run scripts/install-deps. The win32 backend test will be skipped.")
  add_test(NAME Win32Backend.UnderWine
           COMMAND sh -c "echo 'SKIPPED: the MinGW-w64 cross compiler or the GoogleTest sources are not installed'; exit 77")
  set_tests_properties(Win32Backend.UnderWine PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME Win32Cross.CompilesEveryWindowsFile
           COMMAND sh -c "echo 'SKIPPED: the MinGW-w64 cross compiler or the GoogleTest sources are not installed'; exit 77")
  set_tests_properties(Win32Cross.CompilesEveryWindowsFile PROPERTIES SKIP_RETURN_CODE 77)
  return()
endif()

ExternalProject_Add(halvorn_win32_cross
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${_halvorn_cross_dir}
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  CMAKE_ARGS
    -DCMAKE_SYSTEM_NAME=Windows
    -DCMAKE_SYSTEM_PROCESSOR=x86_64
    -DCMAKE_CXX_COMPILER=${HALVORN_MINGW_CXX}
    -DCMAKE_RC_COMPILER=${HALVORN_MINGW_WINDRES}
    -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${_halvorn_cross_dir}
    -DHALVORN_WIN32_PLATFORM_ONLY=ON
    -DHALVORN_BUILD_UI=OFF
    -DHALVORN_BUILD_BENCH=OFF
    -DHALVORN_BUILD_TESTS=ON
    -DHALVORN_GTEST_SOURCE_DIR=${HALVORN_CROSS_GTEST_DIR}
    # The same compiler cache as this build (cmake/BuildSpeed.cmake).
    -DHALVORN_CCACHE=${HALVORN_CCACHE}
    -DHALVORN_CCACHE_DIR=${HALVORN_CCACHE_DIR}
    -DHALVORN_CCACHE_BASEDIR=${HALVORN_CCACHE_BASEDIR}
    -DHALVORN_CCACHE_MAXSIZE=${HALVORN_CCACHE_MAXSIZE}
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${_halvorn_cross_exe})

add_test(NAME Win32Backend.UnderWine
  COMMAND sh ${_halvorn_run_under_wine} ${_halvorn_cross_exe} ${CMAKE_BINARY_DIR}/wine-prefix
          "${HALVORN_WINE64}" "${HALVORN_XVFB_RUN}")
# The first start creates the Wine prefix, which can take a minute or more on a busy machine.
set_tests_properties(Win32Backend.UnderWine PROPERTIES
  TIMEOUT 900 SKIP_RETURN_CODE 77 RESOURCE_LOCK halvorn_wine_prefix)

add_test(NAME Win32Cross.CompilesEveryWindowsFile
  COMMAND sh ${_halvorn_coverage_check} ${CMAKE_SOURCE_DIR} ${_halvorn_cross_dir}/compile_commands.json)
