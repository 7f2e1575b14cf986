#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/shipped_data.h"

namespace {

void require_missing_export() { REQUIRE_SHIPPED_DATA(false, "no export in " << "/nowhere"); }
void require_present_export() { REQUIRE_SHIPPED_DATA(true, "never shown"); }

}  // namespace

// A test whose data is missing fails, naming what is missing, unless skipping is asked for.
TEST(ShippedData, MissingDataFailsTheTestByDefault) {
  const char* set = std::getenv("HALVORN_ALLOW_MISSING_DATA");
  const std::string saved = set ? set : "";
  unsetenv("HALVORN_ALLOW_MISSING_DATA");
  EXPECT_FATAL_FAILURE(require_missing_export(),
                       "no export in /nowhere (the shipped data is missing");
  setenv("HALVORN_ALLOW_MISSING_DATA", "0", 1);  // only 1 skips
  EXPECT_FATAL_FAILURE(require_missing_export(), "the shipped data is missing");
  EXPECT_NO_FATAL_FAILURE(require_present_export());
  if (set) {
    setenv("HALVORN_ALLOW_MISSING_DATA", saved.c_str(), 1);
  } else {
    unsetenv("HALVORN_ALLOW_MISSING_DATA");
  }
}
