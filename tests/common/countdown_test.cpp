// The countdown on hand-run timers: a step for each second left, a second apart, then the end;
// a cancel or a new start drops the steps already scheduled, also from inside a step.
#include "common/countdown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace halvorn {
namespace {

class CountdownTest : public ::testing::Test {
 protected:
  // Runs the scheduled steps in order until none is left.
  void run_out() {
    while (!pending.empty()) {
      auto step = std::move(pending.front());
      pending.erase(pending.begin());
      step();
    }
  }
  void start(int seconds) {
    countdown.start(
        seconds, [this](int left) { seen.push_back(std::to_string(left)); },
        [this] { seen.push_back("end"); });
  }

  std::vector<std::function<void()>> pending;
  std::vector<int> delays;
  std::vector<std::string> seen;
  Countdown countdown{[this](int ms, std::function<void()> step) {
    delays.push_back(ms);
    pending.push_back(std::move(step));
  }};
};

TEST_F(CountdownTest, StepsEachSecondLeftThenEnds) {
  start(3);
  EXPECT_EQ(seen, std::vector<std::string>{"3"});  // the first step at once
  EXPECT_TRUE(countdown.running());
  run_out();
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "end"}));
  EXPECT_EQ(delays, (std::vector<int>{1000, 1000, 1000}));
  EXPECT_FALSE(countdown.running());
  EXPECT_FALSE(countdown.cancel());  // nothing left to cancel
}

TEST_F(CountdownTest, ACancelledOrReplacedCountdownNeverEnds) {
  struct Case {
    const char* what;
    std::function<void()> interrupt;  // after the first step
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases = {
      {"cancelled", [this] { EXPECT_TRUE(countdown.cancel()); }, {}},
      {"started again", [this] { start(1); }, {"1", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pending.clear();
    start(2);
    seen.clear();  // the first countdown's first step
    c.interrupt();
    run_out();  // the first countdown's timer finds another countdown (or none)
    EXPECT_EQ(seen, c.seen);
    EXPECT_FALSE(countdown.running());
  }
}

TEST_F(CountdownTest, AStepMayCancelItsOwnCountdown) {
  countdown.start(
      3,
      [this](int left) {
        seen.push_back(std::to_string(left));
        if (left == 2) countdown.cancel();
      },
      [this] { seen.push_back("end"); });
  run_out();
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(delays.size(), 1u);  // nothing scheduled after the cancelling step
  EXPECT_FALSE(countdown.running());
}

}  // namespace
}  // namespace halvorn
