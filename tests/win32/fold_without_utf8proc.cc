// Case folding for a Windows build without utf8proc (the cross build): the system's
// invariant lowercase mapping. It agrees with full case folding wherever a title or an
// executable name needs it (Latin, Greek, Cyrillic letters), which is all the platform
// layer folds.

#include <windows.h>

#include <string>
#include <string_view>

#include "common/text.h"

namespace halvorn {

std::string fold(std::string_view text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return std::string(text);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  const int mapped = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(), size,
                                   nullptr, 0, nullptr, nullptr, 0);
  if (mapped <= 0) return std::string(text);
  std::wstring lower(static_cast<std::size_t>(mapped), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(), size, lower.data(), mapped,
                nullptr, nullptr, 0);
  const int out_size =
      WideCharToMultiByte(CP_UTF8, 0, lower.data(), mapped, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(out_size > 0 ? out_size : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, lower.data(), mapped, out.data(), out_size, nullptr, nullptr);
  return out;
}

}  // namespace halvorn
