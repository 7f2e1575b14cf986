#include <unistd.h>

#include "support/file_access.h"

namespace halvorn::testing_support {

bool reading_can_be_denied() { return ::geteuid() != 0; }

}  // namespace halvorn::testing_support
