#pragma once
// Caseless tests on hot paths: ASCII text is compared in place, anything else through full
// case folding, so the result always equals comparing folded texts.

#include <string>
#include <string_view>

namespace halvorn {

bool ascii_iequals(std::string_view a, std::string_view b);
bool is_ascii(std::string_view text);
// `folded_needle` must already be folded.
bool contains_folded(std::string_view text, std::string_view folded_needle);
bool equals_folded(std::string_view text, std::string_view folded_other);

}  // namespace halvorn
