# The Windows build of the platform layer (the named operations, the win32 backend), of the
# core's Windows files and, when the GoogleTest sources are given (HALVORN_GTEST_SOURCE_DIR),
# of their test program.
# The Linux build cross-compiles this with MinGW-w64 and runs the program under Wine
# (cmake/Win32Cross.cmake).

set(HALVORN_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest sources (the folder holding src/gtest-all.cc)")

set(HALVORN_WIN32_DEFINES UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

# Case folding: the shared text helpers need utf8proc. A Windows tool chain without it (the
# MinGW-w64 cross compiler of Debian) gets the small fold of the test program instead.
find_path(HALVORN_UTF8PROC_INCLUDE_DIR utf8proc.h)
find_library(HALVORN_UTF8PROC_LIBRARY utf8proc)
if(HALVORN_UTF8PROC_INCLUDE_DIR AND HALVORN_UTF8PROC_LIBRARY)
  add_library(halvorn_text_win32 STATIC ${CMAKE_SOURCE_DIR}/src/common/text.cpp)
  target_include_directories(halvorn_text_win32 PUBLIC ${CMAKE_SOURCE_DIR}/src ${HALVORN_UTF8PROC_INCLUDE_DIR})
  target_link_libraries(halvorn_text_win32 PUBLIC ${HALVORN_UTF8PROC_LIBRARY})
else()
  add_library(halvorn_text_win32 STATIC ${CMAKE_SOURCE_DIR}/tests/win32/fold_without_utf8proc.cc)
  target_include_directories(halvorn_text_win32 PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(halvorn_text_win32 PRIVATE UNICODE _UNICODE NOMINMAX)
endif()

# The core's Windows files (every src/**/*_win32.cpp outside the platform layer) and the small
# portable files they complete. The rest of halvorn_core needs RE2, utf8proc and nlohmann_json,
# which this tool chain does not have; it is built and tested on Linux.
file(GLOB_RECURSE HALVORN_CORE_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*_win32.cpp)
list(FILTER HALVORN_CORE_WIN32_SOURCES EXCLUDE REGEX "/src/platform/")
add_library(halvorn_os_win32 STATIC ${HALVORN_CORE_WIN32_SOURCES}
  ${CMAKE_SOURCE_DIR}/src/common/atomic_file.cpp
  ${CMAKE_SOURCE_DIR}/src/common/sha256.cpp
  ${CMAKE_SOURCE_DIR}/src/common/thread_name.cpp
  ${CMAKE_SOURCE_DIR}/src/app/paths.cpp
  ${CMAKE_SOURCE_DIR}/src/app/crash_log.cpp)
target_include_directories(halvorn_os_win32 PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(halvorn_os_win32 PUBLIC ${HALVORN_WIN32_DEFINES})
target_link_libraries(halvorn_os_win32 PUBLIC halvorn_text_win32 user32 kernel32 bcrypt)

file(GLOB HALVORN_PLATFORM_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
halvorn_filter_os_files(HALVORN_PLATFORM_SOURCES)
add_library(halvorn_platform_win32 STATIC ${HALVORN_PLATFORM_SOURCES}
  ${CMAKE_SOURCE_DIR}/src/common/threads.cpp)
target_include_directories(halvorn_platform_win32 PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(halvorn_platform_win32 PUBLIC ${HALVORN_WIN32_DEFINES})
target_link_libraries(halvorn_platform_win32 PUBLIC halvorn_os_win32 user32 kernel32 advapi32 winmm)

if(HALVORN_BUILD_TESTS AND EXISTS "${HALVORN_GTEST_SOURCE_DIR}/src/gtest-all.cc")
  add_library(halvorn_gtest_win32 STATIC ${HALVORN_GTEST_SOURCE_DIR}/src/gtest-all.cc)
  target_include_directories(halvorn_gtest_win32 PUBLIC ${HALVORN_GTEST_SOURCE_DIR}/include
                             PRIVATE ${HALVORN_GTEST_SOURCE_DIR})
  target_compile_options(halvorn_gtest_win32 PRIVATE -w)  # not our code

  # .cc, so that the Linux test glob (tests/<folder>/*.cpp) leaves this Windows program alone.
  file(GLOB HALVORN_WIN32_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*_test.cc)
  add_executable(halvorn_tests_win32 ${HALVORN_WIN32_TEST_SOURCES})
  # version: the test reads the version resource back the way Explorer does.
  target_link_libraries(halvorn_tests_win32 PRIVATE halvorn_platform_win32 halvorn_gtest_win32 version)
  include(${CMAKE_SOURCE_DIR}/cmake/Win32Resources.cmake)
  halvorn_add_windows_resources(halvorn_tests_win32)
  # One self-contained .exe: Wine then needs no MinGW runtime DLLs.
  target_link_options(halvorn_tests_win32 PRIVATE -static)
endif()
