#pragma once
// The run counters of the current session. Lives on the UI thread only; workers report through
// UI events.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorn {

struct CraftSession {
  long long attempts = 0;
  long long clipboard_checks = 0;
  long long matches = 0;
  long long completed_items = 0;
  // Applications per currency, in order of first use.
  std::vector<std::pair<std::string, long long>> currencies_used;
  std::string last_result = "Idle";

  void record_attempt(std::string_view currency);
  void record_check();
  void record_match(std::string_view result);
  void reset();
  // The count of one currency (0 when unused).
  long long uses_of(std::string_view currency) const;
};

}  // namespace halvorn
