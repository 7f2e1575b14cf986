#include "common/http_date.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(HttpDate, ReadsTheFixedFormatAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<long long> seconds;
  } cases[] = {
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
      {"Tue, 29 Feb 2028 23:59:59 GMT", 1835481599},
      {"Wed, 16 Dec 2026 20:41:16 GMT", 1797453676},
      {"Mon, 29 Feb 2027 00:00:00 GMT", std::nullopt},  // not a leap year
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
      {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
      {"30", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_http_date(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace halvorn
