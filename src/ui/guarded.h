#pragma once
// Runs one step of a UI handler or timer so that a failure is reported on the error stream and
// the program goes on.

#include <exception>
#include <iostream>

namespace halvorn {

// A handler that fails skips its remaining steps; the error goes to the error stream and the
// program goes on.
template <typename Step>
inline void guarded(const char* what, Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    std::cerr << "Halvorn: " << what << " failed: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "Halvorn: " << what << " failed" << std::endl;
  }
}

}  // namespace halvorn
