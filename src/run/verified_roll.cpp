#include "run/verified_roll.h"

#include <cstdio>
#include <ctime>

namespace halvorn {

std::string utc_timestamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto since_epoch = time.time_since_epoch();
  auto whole = duration_cast<seconds>(since_epoch);
  auto millis = duration_cast<milliseconds>(since_epoch - whole).count();
  if (millis < 0) {
    whole -= seconds(1);
    millis += 1000;
  }
  const std::time_t seconds_count = static_cast<std::time_t>(whole.count());
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &seconds_count);
#else
  gmtime_r(&seconds_count, &utc);
#endif
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

}  // namespace halvorn
