#include "targets/target_limits_entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/text.h"

namespace halvorn {

LimitEntry read_limit_entry(std::string_view text) {
  std::string entry(text);
  std::replace(entry.begin(), entry.end(), ',', '.');
  const auto first = entry.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = entry.find_last_not_of(" \t\r\n\f\v");
  entry = entry.substr(first, last - first + 1);
  const char* begin = entry.data();
  const char* end = begin + entry.size();
  if (*begin == '+') ++begin;  // from_chars reads no leading plus
  double value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  // A limit of "nan" or "inf" would never compare as the player means.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return {false, {}};
  return {true, value};
}

std::variant<TargetLimits, std::string> read_target_limits(std::string_view minimum,
                                                           std::string_view maximum) {
  const LimitEntry low = read_limit_entry(minimum);
  const LimitEntry high = read_limit_entry(maximum);
  if (!low.valid || !high.valid) return std::string(INVALID_LIMIT_TEXT);
  if (low.value && high.value && *low.value > *high.value) return std::string(MIN_ABOVE_MAX_TEXT);
  return TargetLimits{low.value, high.value};
}

std::string limit_entry_text(const std::optional<double>& limit) {
  return limit ? format_g(*limit) : std::string();
}

}  // namespace halvorn
