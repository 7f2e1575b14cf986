#pragma once
// Reading members of market documents defensively: a missing or null member is its default,
// numbers may come as text, and a member of the wrong kind is an ExchangeDataError naming it.

#include <optional>
#include <string>
#include <string_view>

#include "exchange/live_market.h"

namespace halvorn {

// The member, or nullptr when the value is not an object or has no such member.
const ExchangeJson* json_member(const ExchangeJson& object, std::string_view key);

// Text of a value: text as it is, a number or true/false as written in JSON, null as "".
// Objects and arrays are not text.
std::string json_text(const ExchangeJson* value, std::string_view what);

// A number, a number written as text ("1.5", " 2 ", "inf"), or 0 for a missing, null, false
// or blank value; nothing when the value does not read as a number.
std::optional<double> read_json_number(const ExchangeJson* value);
// As read_json_number, and a value that does not read is an ExchangeDataError.
double json_number(const ExchangeJson* value, std::string_view what);

// An object or array member; a missing or null one reads as empty, another kind is an error.
const ExchangeJson& json_object(const ExchangeJson* value, std::string_view what);
const ExchangeJson& json_array(const ExchangeJson* value, std::string_view what);

}  // namespace halvorn
