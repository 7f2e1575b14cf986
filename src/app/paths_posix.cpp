#include <system_error>

#include "app/paths.h"

namespace halvorn {

std::filesystem::path executable_folder() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

}  // namespace halvorn
