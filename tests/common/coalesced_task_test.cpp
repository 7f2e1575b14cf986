// A task run once for a burst of changes: after the changes pause, never later than the longest
// wait after the first, not at all once covered or once the task is gone. On the test's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "common/coalesced_task.h"
#include "support/fake_timers.h"

namespace halvorn {
namespace {

using std::chrono::milliseconds;
using testing_support::FakeTimers;

struct Bench {
  FakeTimers timers;
  std::vector<milliseconds> runs;  // when the task ran, from the start
  std::unique_ptr<CoalescedTask> task = std::make_unique<CoalescedTask>(
      [this] { runs.push_back(since_start()); },
      [this](milliseconds delay, std::function<void()> step) {
        timers.schedule(delay, std::move(step));
      },
      [this] { return timers.now(); }, milliseconds(300), milliseconds(900));
  std::chrono::steady_clock::time_point start = timers.now();
  milliseconds since_start() const {
    return std::chrono::duration_cast<milliseconds>(timers.now() - start);
  }
};

TEST(CoalescedTask, RunsOnceAfterTheChangesPause) {
  Bench b;
  for (int i = 0; i < 3; ++i) {  // three changes 100 ms apart
    b.task->request();
    b.timers.advance(milliseconds(100));
  }
  b.timers.advance(milliseconds(2000));
  EXPECT_EQ(b.runs, std::vector<milliseconds>{milliseconds(500)});  // 300 ms after the last
}

TEST(CoalescedTask, ChangesThatNeverPauseStillRunItWithinTheLongestWait) {
  Bench b;
  for (int i = 0; i < 30; ++i) {  // one every 100 ms for 3 s
    b.task->request();
    b.timers.advance(milliseconds(100));
  }
  b.timers.advance(milliseconds(2000));
  ASSERT_GE(b.runs.size(), 3u);
  EXPECT_EQ(b.runs[0], milliseconds(900));
  for (std::size_t i = 1; i + 1 < b.runs.size(); ++i) {
    EXPECT_LE(b.runs[i] - b.runs[i - 1], milliseconds(1000)) << i;
  }
  EXPECT_FALSE(b.task->pending());
}

TEST(CoalescedTask, NothingRunsOnceCancelledOrOnceTheTaskIsGone) {
  Bench b;
  b.task->request();
  b.task->cancel();
  b.timers.advance(milliseconds(2000));
  EXPECT_TRUE(b.runs.empty());

  b.task->request();
  b.task.reset();  // the step is still on its way
  b.timers.advance(milliseconds(2000));
  EXPECT_TRUE(b.runs.empty());
}

}  // namespace
}  // namespace halvorn
