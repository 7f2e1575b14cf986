#pragma once
// HTTP dates ("Wed, 21 Oct 2015 07:28:00 GMT", the IMF-fixdate of RFC 9110, as servers send in
// Retry-After), read the same way on every system: the C library's strptime and timegm exist
// only on POSIX systems.

#include <optional>
#include <string_view>

namespace halvorn {

// Seconds since 1970-01-01 00:00 UTC, or nothing when `text` is not such a date.
std::optional<long long> parse_http_date(std::string_view text);

}  // namespace halvorn
