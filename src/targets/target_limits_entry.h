#pragma once
// Reading the two entries of the value dialog: each is trimmed and its commas read as decimal
// points; an empty entry is no limit.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "targets/target_list.h"

namespace halvorn {

inline constexpr const char* INVALID_LIMIT_TEXT = "Enter a valid number or leave the field empty.";
inline constexpr const char* MIN_ABOVE_MAX_TEXT =
    "Minimum value cannot be greater than maximum value.";

// One entry: absent for an empty entry; an error when it is not a finite decimal number.
struct LimitEntry {
  bool valid = true;
  std::optional<double> value;
};
LimitEntry read_limit_entry(std::string_view text);

// Both entries, or the text of the error box that refuses them.
std::variant<TargetLimits, std::string> read_target_limits(std::string_view minimum,
                                                           std::string_view maximum);

// How a present limit is shown when the dialog opens (30.0 shows as 30).
std::string limit_entry_text(const std::optional<double>& limit);

}  // namespace halvorn
