#pragma once
// A task run soon after changes, once for a burst of them: when the changes have paused for a
// short while, and never later than a fixed time after the first change it has not yet covered.
// A field being typed into is thus written after the typing pauses, not on every keystroke, and
// a steady stream of changes is still written at least that often.
//
// The timers come from the owner (`Schedule`, on the UI thread in the program; by hand in tests)
// and so does the clock, so the timing is tested without waiting. One thread only.

#include <chrono>
#include <functional>
#include <memory>

namespace halvorn {

class CoalescedTask {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Runs `step` once after about `delay`; it may run later, never earlier.
  using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()> step)>;

  // `quiet`: how long the changes must pause; `longest`: the most a change waits.
  CoalescedTask(std::function<void()> task, Schedule schedule, Clock now,
                std::chrono::milliseconds quiet, std::chrono::milliseconds longest);
  ~CoalescedTask();
  CoalescedTask(const CoalescedTask&) = delete;
  CoalescedTask& operator=(const CoalescedTask&) = delete;

  // A change: the task runs `quiet` after the last one, at the latest `longest` after the
  // first one since it last ran.
  void request();
  // Forgets the changes waiting (the task itself covered them, as a save at once does).
  void cancel();
  bool pending() const;

 private:
  struct State;
  void arm(std::chrono::milliseconds delay);
  void on_timer(unsigned generation);

  std::function<void()> task_;
  Schedule schedule_;
  Clock now_;
  std::chrono::milliseconds quiet_;
  std::chrono::milliseconds longest_;
  // Shared with the scheduled steps, so a step that comes after the task is gone does nothing.
  std::shared_ptr<State> state_;
};

}  // namespace halvorn
