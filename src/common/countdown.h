#pragma once
// A countdown in whole seconds on the owner's one-shot timers (the UI thread's in the program;
// by hand in tests): a step for each second left, a second apart, then the end a second after
// the last step. Cancelling drops the steps still scheduled, so a cancelled countdown never
// ends. One thread only.

#include <functional>

namespace halvorn {

class Countdown {
 public:
  // Runs `action` once after `ms` milliseconds.
  using Schedule = std::function<void(int ms, std::function<void()> action)>;

  explicit Countdown(Schedule schedule) : schedule_(std::move(schedule)) {}
  Countdown(const Countdown&) = delete;
  Countdown& operator=(const Countdown&) = delete;

  // `step(n)` at once for n = `seconds`, then for each second left down to 1, then `end()`.
  // A countdown still running is dropped first. A step may cancel its own countdown.
  void start(int seconds, std::function<void(int seconds_left)> step, std::function<void()> end);
  // Drops the running countdown; whether one was running.
  bool cancel();
  bool running() const { return running_; }

 private:
  void advance(unsigned generation, int seconds_left);

  Schedule schedule_;
  std::function<void(int)> step_;
  std::function<void()> end_;
  unsigned generation_ = 0;
  bool running_ = false;
};

}  // namespace halvorn
