// The processors the program may run on, on Linux: its affinity mask, as taskset sets it.
#include <gtest/gtest.h>

#include <sched.h>

#include "common/processors.h"

namespace halvorn {
namespace {

// Restores the calling thread's processors when a case ends.
class PinnedThread : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sched_getaffinity(0, sizeof original_, &original_), 0); }
  void TearDown() override { sched_setaffinity(0, sizeof original_, &original_); }

  // Limits the thread to the first `count` processors it may run on now; false when it has
  // fewer.
  bool pin_to(int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    int kept = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
      if (CPU_ISSET(cpu, &original_)) {
        CPU_SET(cpu, &set);
        ++kept;
      }
    }
    return kept == count && sched_setaffinity(0, sizeof set, &set) == 0;
  }

  cpu_set_t original_{};
};

TEST_F(PinnedThread, CountsOnlyTheProcessorsItMayRunOn) {
  const int all = usable_processor_count();
  EXPECT_GE(all, 1);
  EXPECT_EQ(all, CPU_COUNT(&original_));
  ASSERT_TRUE(pin_to(1));
  EXPECT_EQ(usable_processor_count(), 1);
  if (all >= 2) {
    ASSERT_TRUE(pin_to(2));
    EXPECT_EQ(usable_processor_count(), 2);
  }
}

}  // namespace
}  // namespace halvorn
