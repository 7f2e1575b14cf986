#pragma once
// Thread primitives shared by the controller and its workers: a flag any thread may set,
// clear or wait on with a time-out, the UI event queue, and named threads (thread_name.h).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "common/thread_name.h"
#include "common/ui_event.h"

namespace halvorn {

// A thread-safe boolean that can be waited on (the run flags and `stop_event`).
class Flag {
 public:
  Flag() = default;
  explicit Flag(bool initially_set) : set_(initially_set) {}
  Flag(const Flag&) = delete;
  Flag& operator=(const Flag&) = delete;

  void set();
  void clear();
  bool is_set() const;
  // How many times the flag went from clear to set: tells one run of a loop from the next.
  std::uint64_t times_set() const;
  // Waits until the flag is set or the time-out passes; returns whether it is set.
  bool wait(std::chrono::duration<double> timeout) const;
  bool wait_seconds(double seconds) const { return wait(std::chrono::duration<double>(seconds)); }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool set_ = false;
  std::uint64_t times_set_ = 0;
};

// The events posted by workers and drained by the UI thread's tick.
class UiEventQueue {
 public:
  void put(UiEvent event);
  std::optional<UiEvent> get_nowait();
  // Takes at most `limit` events in the order they were posted.
  std::vector<UiEvent> drain(std::size_t limit);
  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  mutable std::mutex mutex_;
  std::deque<UiEvent> events_;
};

}  // namespace halvorn
