# Unity batches (CMAKE_UNITY_BUILD=ON, which the sanitizer builds use): a few source files of a
# target compile as one, so the common headers are read once per batch.
#
# Files whose file-local names (anonymous namespace, static) repeat those of another file of the
# same target compile on their own rather than in a batch.
set(HALVORN_UNITY_ALONE
  sandbox/game_window/game_window.cpp
  src/crafting_engine/range_tokens.cpp
  src/exchange/live_exchange_view.cpp
  src/exchange/market_parse.cpp
  src/settings/settings_file.cpp
  src/shell/currency_icons.cpp
  src/targets/library_search.cpp
  src/ui/widgets/icon_menu_select.cpp
  src/ui/widgets/page_stack.cpp
  src/ui/widgets/scrollable_page.cpp
  src/ui/widgets/toggle_check.cpp
  tests/crafting/modifier_matching_test.cpp
  tests/estimate/cost_estimator_test.cpp
  tests/exchange/live_exchange_client_test.cpp
  tests/exchange/live_exchange_refresh_test.cpp
  tests/platform/platform_ding_test.cpp
  tests/platform/platform_input_test.cpp
  tests/platform/platform_window_test.cpp
  tests/sandbox/sandbox_fidelity_test.cpp
  tests/sandbox/sandbox_item_text_test.cpp
  tests/targets/library_search_test.cpp
  tests/targets/target_list_test.cpp
  tests/ui/shell_test.cpp)

# halvorn_unity_keep_alone(): marks those files in the calling folder's scope (source file
# properties belong to a folder; the top level and tests/ each call it).
function(halvorn_unity_keep_alone)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(paths "")
  foreach(file ${HALVORN_UNITY_ALONE})
    list(APPEND paths ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  set_source_files_properties(${paths} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# halvorn_unity_off(<target>): a target whose files each define the same file-local names
# (halvorn-inspect: one command per file, each with its own registration and usage text).
function(halvorn_unity_off target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()
