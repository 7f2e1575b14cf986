#pragma once
// A tag drawn once per test program, so programs running side by side never share a temporary
// name (portable, unlike a process id).

#include <random>
#include <string>

namespace halvorn {

inline const std::string& test_process_tag() {
  static const std::string tag = std::to_string(std::random_device{}());
  return tag;
}

}  // namespace halvorn
