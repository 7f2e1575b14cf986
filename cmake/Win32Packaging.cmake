# Installing and packaging the Windows program. The package is the folder the program expects
# to live in, and it is portable: settings.json, the caches and the crash log are written beside
# halvorn.exe, nothing goes to the registry or the user's profile.
#
#   halvorn.exe, halvorn-inspect.exe       the programs
#   Qt6*.dll, platforms/, styles/, ...     Qt, laid out by windeployqt
#   *.dll                                  the other libraries and the compiler's run-time
#   assets/                                icons, sound and the game data (assets/data)
#
# `cmake --install <build> --prefix <folder>` lays it out; `cpack` in the build folder makes
# Halvorn-<version>-win64.zip and, where NSIS is installed, an installer. Release builds only:
# windeployqt and the library folder below are the release ones.

if(NOT HALVORN_BUILD_UI)
  return()
endif()

# The programs in the package's root, beside their DLLs: vcpkg's (re2, utf8proc, curl over
# Schannel, ...; OpenSSL is the tests' only) and, with MinGW-w64, the compiler's own. Qt's are windeployqt's.
get_filename_component(_halvorn_compiler_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
install(TARGETS halvorn RUNTIME DESTINATION .
  RUNTIME_DEPENDENCIES
    DIRECTORIES ${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin ${_halvorn_compiler_dir}
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-" "^[Qq]t6"
    POST_EXCLUDE_REGEXES "[/\\\\][Ss]ystem32[/\\\\]")
install(TARGETS halvorn-inspect RUNTIME DESTINATION .)  # for bug reports; the same DLLs
install(DIRECTORY ${HALVORN_ASSET_OUT}/ DESTINATION assets)

# Qt's libraries and plugins beside the executable.
find_program(HALVORN_WINDEPLOYQT NAMES windeployqt windeployqt6
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/tools/Qt6/bin")
if(HALVORN_WINDEPLOYQT)
  install(CODE "
    execute_process(
      COMMAND \"${HALVORN_WINDEPLOYQT}\" --release --no-translations --no-system-d3d-compiler
              --no-opengl-sw --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/halvorn.exe\"
      COMMAND_ERROR_IS_FATAL ANY)")
else()
  message(WARNING "windeployqt was not found: the installed program will lack Qt's libraries.")
endif()

# The compiler's run-time DLLs, so the package needs no redistributable installed.
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
include(InstallRequiredSystemLibraries)

# In the build folder the DLLs are copied beside each program, but Qt's plugins stay with Qt:
# a qt.conf beside the programs and the test programs points Qt at them.
foreach(dir ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests)
  file(WRITE ${dir}/qt.conf "[Paths]\nPrefix=${QT6_INSTALL_PREFIX}\nPlugins=${QT6_INSTALL_PLUGINS}\n")
endforeach()

set(CPACK_PACKAGE_NAME "Halvorn")
set(CPACK_PACKAGE_VENDOR "Halvorn")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Crafting assistant for Path of Exile 2")
set(CPACK_PACKAGE_FILE_NAME "Halvorn-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Halvorn")
set(CPACK_PACKAGE_EXECUTABLES "halvorn" "Halvorn")
set(CPACK_GENERATOR ZIP)
# The zip unpacks into one folder named like the file.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

set(_halvorn_program_files_x86 "ProgramFiles(x86)")
find_program(HALVORN_MAKENSIS NAMES makensis
  PATHS "$ENV{${_halvorn_program_files_x86}}/NSIS" "$ENV{ProgramFiles}/NSIS")
if(HALVORN_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/assets/icons/window-icon.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME halvorn.exe)
  set(CPACK_NSIS_DISPLAY_NAME "Halvorn ${PROJECT_VERSION}")
  # Halvorn writes beside its executable, so it goes to a folder the player owns rather than
  # Program Files, and the installer asks for no more rights than the program (this line comes
  # after the template's own RequestExecutionLevel and overrides it).
  # Four backslashes: the value passes through CPack's own CMake script before NSIS sees it.
  set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
  set(CPACK_NSIS_DEFINES "RequestExecutionLevel user")
endif()

include(CPack)
