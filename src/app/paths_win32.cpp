#include <windows.h>

#include <string>
#include <system_error>

#include "app/paths.h"

namespace halvorn {

std::filesystem::path executable_folder() {
  // The longest path Windows allows, so a deep install folder is not cut.
  std::wstring buffer(32768, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length >= buffer.size()) return {};
  buffer.resize(length);
  std::error_code error;
  std::filesystem::path executable = std::filesystem::weakly_canonical(buffer, error);
  if (error) executable = std::filesystem::path(buffer);
  return executable.parent_path();
}

}  // namespace halvorn
