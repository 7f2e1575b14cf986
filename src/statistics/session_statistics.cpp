#include "statistics/session_statistics.h"

#include <string>

namespace halvorn {

SessionStatistics::SessionStatistics() { refresh_session_statistics(); }

void SessionStatistics::record_attempt(std::string_view currency) {
  session_.record_attempt(currency);
  refresh_session_statistics();
}

void SessionStatistics::record_check() {
  session_.record_check();
  refresh_session_statistics();
}

void SessionStatistics::record_match(std::string_view result) {
  session_.record_match(result);
  refresh_session_statistics();
}

void SessionStatistics::reset_session() {
  session_.reset();
  refresh_session_statistics();
}

void SessionStatistics::refresh_session_statistics() {
  session_summary_var.set("Attempts " + std::to_string(session_.attempts) + "  \u2022  Matches " +
                          std::to_string(session_.matches) + "  \u2022  Completed items " +
                          std::to_string(session_.completed_items));
  std::string usage;
  for (const auto& [name, count] : session_.currencies_used) {
    if (!usage.empty()) usage += ", ";
    usage += name + ": " + std::to_string(count);
  }
  if (usage.empty()) usage = "\u2014";
  session_detail_var.set("Currency usage: " + usage + "\nClipboard checks: " +
                         std::to_string(session_.clipboard_checks) +
                         "\nLast result: " + session_.last_result);
}

}  // namespace halvorn
