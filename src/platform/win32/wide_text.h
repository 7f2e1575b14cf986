#pragma once
// UTF-8 <-> UTF-16 for the Windows calls, and the system's message for an error code.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvorn::win32 {

std::wstring to_wide(std::string_view text);
std::string from_wide(std::wstring_view text);
// FormatMessageW for the code, without the trailing line break.
std::string system_message(std::uint32_t code);

}  // namespace halvorn::win32
