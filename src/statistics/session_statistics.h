#pragma once
// The counters of the current crafting session and their two texts: the one-line summary of
// the top of the Statistics page and the three-line detail below it. UI thread only; workers
// report through UI events, which the tick turns into these calls.

#include <string>
#include <string_view>

#include "common/observable.h"
#include "crafting/craft_session.h"

namespace halvorn {

class SessionStatistics {
 public:
  SessionStatistics();
  SessionStatistics(const SessionStatistics&) = delete;
  SessionStatistics& operator=(const SessionStatistics&) = delete;

  const CraftSession& session() const { return session_; }

  Observable<std::string> session_summary_var;
  Observable<std::string> session_detail_var;

  void record_attempt(std::string_view currency);
  void record_check();
  void record_match(std::string_view result);
  // Counters to 0, usage emptied, last result "Idle"; nothing else (a running craft goes on
  // and keeps counting from zero).
  void reset_session();
  // Rewrites both texts from the session.
  void refresh_session_statistics();

 private:
  CraftSession session_;
};

}  // namespace halvorn
