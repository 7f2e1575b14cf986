#pragma once
// The game data (assets/data) and the real item texts (tests/data/items) ship in the repository,
// so a test that needs them fails when they are missing: a misplaced data folder must not pass
// as green. HALVORN_ALLOW_MISSING_DATA=1 turns the failure into a skip, for a checkout made
// without them on purpose.

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace halvorn::test {

inline bool missing_data_allowed() {
  const char* value = std::getenv("HALVORN_ALLOW_MISSING_DATA");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace halvorn::test

// Ends the test unless `present`: a failure naming what is missing, or a skip when missing data
// is allowed. `what` may be a chain of `<<` operands.
#define REQUIRE_SHIPPED_DATA(present, what)                                                    \
  do {                                                                                         \
    if (!(present)) {                                                                          \
      if (::halvorn::test::missing_data_allowed()) GTEST_SKIP() << what;                       \
      GTEST_FAIL() << what << " (the shipped data is missing; HALVORN_ALLOW_MISSING_DATA=1 " \
                   << "skips the tests that need it)";                                        \
    }                                                                                          \
  } while (false)
