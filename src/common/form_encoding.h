#pragma once
// Form encoding (application/x-www-form-urlencoded) of query strings: letters, digits and
// "-._~" stay as they are, a blank becomes "+", every other byte of the UTF-8 text becomes
// "%XX" in upper-case hexadecimal.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

std::string form_encode_component(std::string_view text);

// "name=value" pairs in the order given, joined with "&".
std::string form_encode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace halvorn
