# The Windows program's own tests in the MinGW-w64 cross build (the windows-cross preset): the
# player's zip is made from this build (scripts/package-windows --no-build), then run under Wine
# on a virtual X display, as a player would unpack and start it. ctest in this build folder runs
# them; each reports itself skipped when Wine, xvfb-run or the Linux build to compare with is
# missing.
#
#   WindowsPackage.Zip            makes Halvorn-<version>-win64.zip (the others' fixture), twice:
#                                 the same build gives the same bytes
#   WindowsProgram.UnderWine      every page shown and saved (docs/windows), a setting saved
#                                 beside halvorn.exe, WM_CLOSE ends the program with status 0
#   WindowsInspect.ReadsItemsLikeLinux   halvorn-inspect.exe parse = Linux halvorn-inspect parse
#   WindowsProgram.CraftRunAgainstAGameStandIn   F7, F2, the run stops at the target

find_program(HALVORN_WINE64 NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin)
find_program(HALVORN_XVFB_RUN NAMES xvfb-run)
set(HALVORN_HOST_INSPECT "" CACHE FILEPATH "The Linux build's halvorn-inspect, which halvorn-inspect.exe is compared with")
set(HALVORN_WINDOWS_SCREENSHOT_DIR "${CMAKE_BINARY_DIR}/screenshots" CACHE PATH
    "Where WindowsProgram.UnderWine saves its screenshots (docs/windows holds the README's)")

# The stand-in for the game: its file name starts as the game's, which the program checks.
add_executable(PathOfExileStandIn ${CMAKE_SOURCE_DIR}/tests/windows/game_stand_in.cc)
target_compile_definitions(PathOfExileStandIn PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(PathOfExileStandIn PRIVATE user32)
target_link_options(PathOfExileStandIn PRIVATE -static)  # no DLL of the compiler's to find
set_target_properties(PathOfExileStandIn PROPERTIES AUTOMOC OFF)
add_dependencies(halvorn_check_programs PathOfExileStandIn)

set(_halvorn_zip ${CMAKE_BINARY_DIR}/Halvorn-${PROJECT_VERSION}-win64.zip)
# Each test has a Wine prefix of its own, so they run side by side.
set(_halvorn_wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)

add_test(NAME WindowsPackage.Zip
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/zip_twice.sh ${CMAKE_BINARY_DIR} ${_halvorn_zip})
set_tests_properties(WindowsPackage.Zip PROPERTIES FIXTURES_SETUP halvorn_windows_zip TIMEOUT 300)

add_test(NAME WindowsProgram.UnderWine
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/halvorn_under_wine.sh ${_halvorn_zip}
          ${CMAKE_BINARY_DIR}/wine-program "${_halvorn_wine_prefix}-program" "${HALVORN_WINE64}"
          "${HALVORN_XVFB_RUN}" "${HALVORN_WINDOWS_SCREENSHOT_DIR}")
add_test(NAME WindowsInspect.ReadsItemsLikeLinux
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/inspect_like_linux.sh ${_halvorn_zip}
          ${CMAKE_BINARY_DIR}/wine-inspect "${_halvorn_wine_prefix}-inspect" "${HALVORN_WINE64}"
          "${HALVORN_HOST_INSPECT}" ${HALVORN_ITEM_SAMPLES_DIR})
add_test(NAME WindowsProgram.CraftRunAgainstAGameStandIn
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/craft_run_under_wine.sh ${_halvorn_zip}
          ${CMAKE_BINARY_DIR}/wine-craft-run "${_halvorn_wine_prefix}-craft-run" "${HALVORN_WINE64}"
          "${HALVORN_XVFB_RUN}" $<TARGET_FILE:PathOfExileStandIn>
          ${CMAKE_SOURCE_DIR}/tests/windows/data/amulet-before.txt
          ${HALVORN_ITEM_SAMPLES_DIR}/001-rare-amulets-brood-locket-gold-amulet-adv-fractured-desecrated-enchant.txt 3)
# The first start creates the test's Wine prefix, which can take a minute or more on a busy
# machine. Each test starts its virtual display from a number of its own (xvfb-run -n), so two
# starting at once never take the same one.
set_tests_properties(WindowsProgram.UnderWine WindowsInspect.ReadsItemsLikeLinux
  WindowsProgram.CraftRunAgainstAGameStandIn PROPERTIES
  FIXTURES_REQUIRED halvorn_windows_zip TIMEOUT 1200 SKIP_RETURN_CODE 77)
