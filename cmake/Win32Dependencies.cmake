# The libraries of a Windows build, from the vcpkg manifest (vcpkg.json) through vcpkg's CMake
# packages, under the names the rest of the build links: halvorn::re2, halvorn::utf8proc and,
# where present, halvorn::httplib. The others (nlohmann_json, simdjson, CURL, OpenSSL, GTest,
# benchmark, Qt6) are found by the same find_package calls as on Linux. The program needs no
# OpenSSL on Windows: curl speaks Schannel and SHA-256 comes from bcrypt.

find_package(re2 CONFIG REQUIRED)
add_library(halvorn::re2 ALIAS re2::re2)

# vcpkg's utf8proc port exports "unofficial-utf8proc" (target utf8proc); a newer upstream
# package exports utf8proc::utf8proc.
find_package(utf8proc CONFIG QUIET)
if(TARGET utf8proc::utf8proc)
  add_library(halvorn::utf8proc ALIAS utf8proc::utf8proc)
else()
  find_package(unofficial-utf8proc CONFIG REQUIRED)
  add_library(halvorn::utf8proc ALIAS utf8proc)
endif()

# The loopback HTTPS server of the network tests and the practice mode (vcpkg's cpp-httplib
# with its openssl feature). The MinGW-w64 cross build's libraries have no such server; it
# builds the product and the Windows tests without it.
find_package(httplib CONFIG QUIET)
if(TARGET httplib::httplib)
  add_library(halvorn::httplib ALIAS httplib::httplib)
endif()

# The system libraries the Windows files call, and the definitions they are written for.
function(halvorn_link_win32_system_libraries target)
  target_compile_definitions(${target} PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
  target_link_libraries(${target} PUBLIC user32 kernel32 advapi32 winmm bcrypt)
endfunction()

# The product's executable: a GUI program (no console window) carrying the manifest, the icon
# and the version resource.
include(${CMAKE_SOURCE_DIR}/cmake/Win32Resources.cmake)
function(halvorn_make_windows_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
  halvorn_add_windows_resources(${target})
endfunction()
