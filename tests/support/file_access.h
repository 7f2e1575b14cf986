#pragma once
// Whether a test can make a file unreadable to itself by taking away its permissions: not as
// root, who reads any file, and not on Windows, where permissions only set the read-only flag.

namespace halvorn::testing_support {

bool reading_can_be_denied();

}  // namespace halvorn::testing_support
