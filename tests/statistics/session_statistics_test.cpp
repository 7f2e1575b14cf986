// The session's two texts follow every recorded event, and a reset zeroes only the counters.
#include <gtest/gtest.h>

#include "statistics/session_statistics.h"

namespace halvorn {
namespace {

TEST(SessionStatistics, TextsFollowTheCountersInOrderOfFirstUse) {
  SessionStatistics statistics;
  EXPECT_EQ(statistics.session_summary_var.get(),
            "Attempts 0  \u2022  Matches 0  \u2022  Completed items 0");
  EXPECT_EQ(statistics.session_detail_var.get(),
            "Currency usage: \u2014\nClipboard checks: 0\nLast result: Idle");

  for (int i = 0; i < 3; ++i) statistics.record_attempt("Chaos Orb");
  statistics.record_attempt("Exalted Orb");
  statistics.record_check();
  statistics.record_match("+# to maximum Life");
  EXPECT_EQ(statistics.session_summary_var.get(),
            "Attempts 4  \u2022  Matches 1  \u2022  Completed items 1");
  EXPECT_EQ(statistics.session_detail_var.get(),
            "Currency usage: Chaos Orb: 3, Exalted Orb: 1\nClipboard checks: 1\n"
            "Last result: +# to maximum Life");

  statistics.reset_session();
  EXPECT_EQ(statistics.session().attempts, 0);
  statistics.record_attempt("Chaos Orb");  // a run going on keeps counting from zero
  EXPECT_EQ(statistics.session_summary_var.get(),
            "Attempts 1  \u2022  Matches 0  \u2022  Completed items 0");
}

}  // namespace
}  // namespace halvorn
