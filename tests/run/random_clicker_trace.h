#pragma once
// Reading a run back from what the simulated desktop received: the copies (Ctrl+Alt+C and
// Ctrl+C), the clicks and whether Shift was down at each, in order and with the desktop's times.
// Shared by the clicker's tests and the whole-application runs.

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/threads.h"
#include "platform/platform_backend.h"
#include "sandbox/sandbox_desktop.h"
#include "support/ui_event_print.h"

namespace halvorn::testing {

struct TraceStep {
  enum class Kind { advanced_copy, plain_copy, click, shift_down, shift_up, other };
  Kind kind = Kind::other;
  double time_ms = 0;
  bool shift_held = false;  // for clicks: Shift was down when the button went down
};

inline std::vector<TraceStep> trace_of(const std::vector<SandboxRecordedEvent>& events) {
  std::vector<TraceStep> steps;
  std::set<std::uint16_t> down;
  for (const SandboxRecordedEvent& recorded : events) {
    const InputEvent& event = recorded.event;
    TraceStep step;
    step.time_ms = recorded.time_ms;
    if (event.kind == InputEventKind::key_down) {
      if (event.virtual_key == VK_C_KEY && down.count(VK_CONTROL_KEY)) {
        step.kind =
            down.count(VK_MENU_KEY) ? TraceStep::Kind::advanced_copy : TraceStep::Kind::plain_copy;
      } else if (event.virtual_key == VK_SHIFT_KEY) {
        step.kind = TraceStep::Kind::shift_down;
      }
      down.insert(event.virtual_key);
    } else if (event.kind == InputEventKind::key_up) {
      // Key-ups of keys that are not down (the releases of a stop) are no Shift release.
      if (event.virtual_key == VK_SHIFT_KEY && down.count(VK_SHIFT_KEY)) {
        step.kind = TraceStep::Kind::shift_up;
      }
      down.erase(event.virtual_key);
    } else if (event.kind == InputEventKind::left_down) {
      step.kind = TraceStep::Kind::click;
      step.shift_held = down.count(VK_SHIFT_KEY) > 0;
    }
    if (step.kind != TraceStep::Kind::other) steps.push_back(step);
  }
  return steps;
}

inline int count_steps(const std::vector<TraceStep>& steps, TraceStep::Kind kind) {
  int n = 0;
  for (const auto& step : steps) n += step.kind == kind ? 1 : 0;
  return n;
}

inline std::vector<double> click_times(const std::vector<TraceStep>& steps) {
  std::vector<double> out;
  for (const auto& step : steps) {
    if (step.kind == TraceStep::Kind::click) out.push_back(step.time_ms);
  }
  return out;
}

// The UI events posted so far, kept in order as a UI thread would see them.
class EventLog {
 public:
  explicit EventLog(UiEventQueue& queue) : queue_(queue) {}

  const std::vector<UiEvent>& events() {
    while (auto event = queue_.get_nowait()) events_.push_back(std::move(*event));
    return events_;
  }
  int count(UiEventKind kind) {
    int n = 0;
    for (const auto& event : events()) n += event.kind == kind ? 1 : 0;
    return n;
  }
  int count(UiEventKind kind, const std::string& payload) {
    int n = 0;
    for (const auto& event : events()) n += event == UiEvent{kind, payload} ? 1 : 0;
    return n;
  }
  // The payload of the first event of that kind; empty when there is none.
  std::string first_payload(UiEventKind kind) {
    for (const auto& event : events()) {
      if (event.kind == kind) return event.payload;
    }
    return {};
  }
  // Polls until the condition holds or the time-out passes; returns whether it held.
  bool wait_until(const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      events();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    events();
    return condition();
  }

 private:
  UiEventQueue& queue_;
  std::vector<UiEvent> events_;
};

}  // namespace halvorn::testing
