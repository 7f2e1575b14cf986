# The folders of src/ depend one way (scripts/check-include-order): the suite checks the tree, and
# checks that the check itself fails on a planted include against the order.
set(_halvorn_include_check ${CMAKE_SOURCE_DIR}/scripts/check-include-order)
add_test(NAME Layout.IncludesFollowTheFolderOrder
  COMMAND sh ${_halvorn_include_check} ${CMAKE_SOURCE_DIR})
set_tests_properties(Layout.IncludesFollowTheFolderOrder PROPERTIES LABELS layout)

set(_halvorn_include_fixture ${CMAKE_BINARY_DIR}/include-order-fixture)
add_test(NAME Layout.IncludeOrderCheckFindsAWrongInclude
  COMMAND sh -c "rm -rf '${_halvorn_include_fixture}' && mkdir -p '${_halvorn_include_fixture}/src/settings' '${_halvorn_include_fixture}/src/targets' && printf '#pragma once\\n' > '${_halvorn_include_fixture}/src/targets/target_list.h' && printf '#include <string>\\n\\n#include \"targets/target_list.h\"\\n' > '${_halvorn_include_fixture}/src/settings/settings_store.cpp' && ! sh '${_halvorn_include_check}' '${_halvorn_include_fixture}'")
set_tests_properties(Layout.IncludeOrderCheckFindsAWrongInclude PROPERTIES LABELS layout
  PASS_REGULAR_EXPRESSION "src/settings/settings_store.cpp:3: includes \"targets/target_list.h\": src/settings comes before src/targets")
