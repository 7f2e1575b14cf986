#include "common/threads.h"

namespace halvorn {

void Flag::set() {
  {
    std::lock_guard lock(mutex_);
    if (!set_) ++times_set_;
    set_ = true;
  }
  changed_.notify_all();
}

void Flag::clear() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool Flag::is_set() const {
  std::lock_guard lock(mutex_);
  return set_;
}

std::uint64_t Flag::times_set() const {
  std::lock_guard lock(mutex_);
  return times_set_;
}

bool Flag::wait(std::chrono::duration<double> timeout) const {
  std::unique_lock lock(mutex_);
  if (timeout.count() <= 0) return set_;
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout);
  changed_.wait_until(lock, deadline, [this] { return set_; });
  return set_;
}

void UiEventQueue::put(UiEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::optional<UiEvent> UiEventQueue::get_nowait() {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return std::nullopt;
  UiEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

std::vector<UiEvent> UiEventQueue::drain(std::size_t limit) {
  std::lock_guard lock(mutex_);
  std::vector<UiEvent> out;
  while (!events_.empty() && out.size() < limit) {
    out.push_back(std::move(events_.front()));
    events_.pop_front();
  }
  return out;
}

std::size_t UiEventQueue::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

}  // namespace halvorn
