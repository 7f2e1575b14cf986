#include "common/coalesced_task.h"

#include <algorithm>
#include <utility>

namespace halvorn {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct CoalescedTask::State {
  CoalescedTask* owner = nullptr;
  bool pending = false;
  bool armed = false;              // a scheduled step is on its way
  unsigned generation = 0;         // of the step that counts; older ones are stale
  steady_clock::time_point first;  // the first change not yet covered
  steady_clock::time_point last;   // the latest change
};

CoalescedTask::CoalescedTask(std::function<void()> task, Schedule schedule, Clock now,
                             milliseconds quiet, milliseconds longest)
    : task_(std::move(task)),
      schedule_(std::move(schedule)),
      now_(std::move(now)),
      quiet_(quiet),
      longest_(std::max(quiet, longest)),
      state_(std::make_shared<State>()) {
  state_->owner = this;
}

CoalescedTask::~CoalescedTask() { state_->owner = nullptr; }

bool CoalescedTask::pending() const { return state_->pending; }

void CoalescedTask::request() {
  const steady_clock::time_point now = now_();
  if (!state_->pending) {
    state_->pending = true;
    state_->first = now;
  }
  state_->last = now;
  // One step at a time: when it comes it looks at the clock and waits on if changes went on.
  if (!state_->armed) arm(quiet_);
}

void CoalescedTask::cancel() {
  state_->pending = false;
  state_->armed = false;
  ++state_->generation;
}

void CoalescedTask::arm(milliseconds delay) {
  state_->armed = true;
  const unsigned generation = ++state_->generation;
  std::weak_ptr<State> weak = state_;
  schedule_(delay, [weak, generation] {
    if (auto state = weak.lock(); state && state->owner) state->owner->on_timer(generation);
  });
}

void CoalescedTask::on_timer(unsigned generation) {
  if (generation != state_->generation || !state_->pending) return;
  state_->armed = false;
  const steady_clock::time_point now = now_();
  const auto since_last = std::chrono::duration_cast<milliseconds>(now - state_->last);
  const auto since_first = std::chrono::duration_cast<milliseconds>(now - state_->first);
  if (since_last < quiet_ && since_first < longest_) {
    arm(std::max(milliseconds(1), std::min(quiet_ - since_last, longest_ - since_first)));
    return;
  }
  state_->pending = false;
  task_();
}

}  // namespace halvorn
