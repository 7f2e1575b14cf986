#include "support/file_access.h"

namespace halvorn::testing_support {

bool reading_can_be_denied() { return false; }

}  // namespace halvorn::testing_support
