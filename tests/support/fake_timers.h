#pragma once
// A clock and one-shot timers that move only when a test says so, for code that takes its
// timers and clock from its owner (CoalescedTask, the settings store).

#include <chrono>
#include <functional>
#include <map>
#include <utility>

namespace halvorn::testing_support {

class FakeTimers {
 public:
  std::chrono::steady_clock::time_point now() const { return now_; }
  void schedule(std::chrono::milliseconds delay, std::function<void()> step) {
    due_.emplace(now_ + delay, std::move(step));
  }
  // Moves the clock forward by `by`, running every step that falls due on the way, each at its
  // own time.
  void advance(std::chrono::milliseconds by) {
    const auto until = now_ + by;
    while (!due_.empty() && due_.begin()->first <= until) {
      auto next = due_.begin();
      now_ = next->first;
      auto step = std::move(next->second);
      due_.erase(next);
      step();
    }
    now_ = until;
  }
  std::size_t waiting() const { return due_.size(); }

 private:
  std::chrono::steady_clock::time_point now_{};
  std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> due_;
};

}  // namespace halvorn::testing_support
