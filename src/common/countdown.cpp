#include "common/countdown.h"

namespace halvorn {

void Countdown::start(int seconds, std::function<void(int)> step, std::function<void()> end) {
  cancel();
  step_ = std::move(step);
  end_ = std::move(end);
  running_ = true;
  advance(generation_, seconds);
}

bool Countdown::cancel() {
  const bool was_running = running_;
  running_ = false;
  ++generation_;  // the steps already scheduled find another countdown
  return was_running;
}

void Countdown::advance(unsigned generation, int seconds_left) {
  if (!running_ || generation != generation_) return;
  if (seconds_left <= 0) {
    running_ = false;
    std::function<void()> end = std::move(end_);
    if (end) end();
    return;
  }
  if (step_) step_(seconds_left);
  if (!running_ || generation != generation_) return;  // the step cancelled it
  schedule_(1000, [this, generation, seconds_left] { advance(generation, seconds_left - 1); });
}

}  // namespace halvorn
