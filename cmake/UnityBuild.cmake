# Unity batches (CMAKE_UNITY_BUILD=ON, which the sanitizer builds use): a few source files of a
# target compile as one, so the common headers are read once per batch.
#
# The batches are written here rather than by CMake: CMake's own batches include each file by its
# absolute path, so the same batch of two clones differs in text and the compiler cache never
# finds the other clone's object. Ours name each file relative to the batch, which is the same in
# every clone.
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

# halvorn_unity_batches(<folder>): replaces, in every target of the folder and of the folders
# below it that is built in unity batches, its C++ files by batch files of at most
# UNITY_BUILD_BATCH_SIZE files each, in the target's order (as CMake batches them), and turns
# CMake's own batching off for it. Files kept alone, generated files and non-C++ sources stay as
# they are; the header beside each batched file stays a source. Called once, at the end of the top-level CMakeLists.txt.
function(halvorn_unity_batches folder)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      halvorn_unity_batch_target(${target} "${folder}")
    endif()
  endforeach()
  get_property(folders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(below ${folders})
    halvorn_unity_batches("${below}")
  endforeach()
endfunction()

function(halvorn_unity_batch_target target folder)
  get_target_property(sources ${target} SOURCES)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  if(NOT size OR size LESS 1)
    set(size 8)
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir "${binary_dir}/${target}.batches")
  set(kept "")
  set(batch "")
  set(batches "")
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      list(APPEND kept "${source}")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
    set(alone OFF)
    set(generated OFF)
    if(EXISTS "${path}")
      get_source_file_property(alone "${path}" DIRECTORY "${folder}" SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(generated "${path}" DIRECTORY "${folder}" GENERATED)
    endif()
    if(NOT path MATCHES "\\.(cpp|cc|cxx)$" OR NOT EXISTS "${path}" OR alone OR generated)
      list(APPEND kept "${source}")
      continue()
    endif()
    list(APPEND batch "${path}")
    # The header beside the file stays a source, where the Qt code generator looks for it.
    string(REGEX REPLACE "\\.[a-z]+$" "" stem "${path}")
    foreach(extension h hpp hh hxx)
      if(EXISTS "${stem}.${extension}")
        list(APPEND kept "${stem}.${extension}")
      endif()
    endforeach()
    list(LENGTH batch count)
    if(count EQUAL size)
      halvorn_write_unity_batch("${batch_dir}" batches "${batch}")
      set(batch "")
    endif()
  endforeach()
  if(batch)
    halvorn_write_unity_batch("${batch_dir}" batches "${batch}")
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF SOURCES "${kept};${batches}")
endfunction()

# Writes the next batch file of <batch_dir> including <files> and appends its path to the list
# named <out>; an unchanged batch keeps its file, so a new configure recompiles nothing.
function(halvorn_write_unity_batch batch_dir out files)
  list(LENGTH ${out} index)
  set(file "${batch_dir}/batch_${index}.cpp")
  set(text "/* Unity batch written by cmake/UnityBuild.cmake */\n")
  foreach(path ${files})
    file(RELATIVE_PATH relative "${batch_dir}" "${path}")
    string(APPEND text "#include \"${relative}\"\n")
  endforeach()
  set(old "")
  if(EXISTS "${file}")
    file(READ "${file}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${file}" "${text}")
  endif()
  list(APPEND ${out} "${file}")
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()
