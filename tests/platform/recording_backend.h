#pragma once
// A small in-test desktop that records every primitive call in order, so the order, counts
// and waits of the operations can be checked exactly. Waits are recorded, not slept.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform_backend.h"
#include "common/threads.h"

namespace halvorn::testing {

class RecordingBackend : public PlatformBackend {
 public:
  // ---- configuration (set before use) ----
  std::size_t accept_per_call = 1000;  // a call inserts at most this many events
  std::uint16_t refuse_key_down = 0;   // a key down of this key inserts nothing
  SystemError refusal{5, "Access is denied."};
  ForegroundWindowInfo window;
  int clipboard_busy_opens = 0;  // this many opens fail first
  std::optional<std::string> clipboard;
  // Called for each inserted event (with the lock held), e.g. to answer a copy shortcut.
  std::function<void(const InputEvent&)> on_event;
  std::optional<ScreenPoint> pointer = ScreenPoint{0, 0};
  bool pointer_refused = false;
  bool shcore_available = true;
  std::uint32_t mci_open_result = 0;
  bool hold_play = false;  // "play" blocks until release_play()
  std::string play_thread;  // the name of the thread that sent "play"

  // ---- what happened ----
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<InputEvent> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  int count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& c : calls_) n += c == call ? 1 : 0;
    return n;
  }
  void release_play() {
    {
      std::lock_guard lock(mutex_);
      hold_play = false;
    }
    changed_.notify_all();
  }
  bool wait_for_call(const std::string& call, std::chrono::seconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
      for (const auto& c : calls_) {
        if (c == call) return true;
      }
      return false;
    });
  }

  // ---- PlatformBackend ----
  InsertResult insert_events(std::span<const InputEvent> batch) override {
    std::lock_guard lock(mutex_);
    calls_.push_back("insert " + std::to_string(batch.size()));
    std::size_t inserted = 0;
    for (const InputEvent& event : batch) {
      if (inserted == accept_per_call) break;
      if (event.kind == InputEventKind::key_down && event.virtual_key == refuse_key_down) break;
      events_.push_back(event);
      calls_.push_back(describe(event));
      if (on_event) on_event(event);
      ++inserted;
    }
    return {inserted, inserted == batch.size() ? SystemError{} : refusal};
  }
  ForegroundWindowInfo foreground_window_info() override { return window; }
  std::optional<SystemError> set_pointer_position(ScreenPoint position) override {
    log("move " + std::to_string(position.x) + "," + std::to_string(position.y));
    if (pointer_refused) return refusal;
    pointer = position;
    return std::nullopt;
  }
  std::optional<ScreenPoint> pointer_position() override { return pointer; }
  bool open_clipboard() override {
    std::lock_guard lock(mutex_);
    if (clipboard_busy_opens > 0) {
      --clipboard_busy_opens;
      calls_.push_back("open busy");
      return false;
    }
    calls_.push_back("open");
    return true;
  }
  std::optional<std::string> clipboard_text() override {
    std::lock_guard lock(mutex_);
    calls_.push_back("read");
    return clipboard;
  }
  bool empty_clipboard() override {
    std::lock_guard lock(mutex_);
    calls_.push_back("empty");
    clipboard.reset();
    return true;
  }
  bool set_clipboard_text(std::string_view text) override {
    std::lock_guard lock(mutex_);
    clipboard = std::string(text);
    return true;
  }
  void close_clipboard() override { log("close"); }
  std::uint32_t send_mci_command(std::string_view command) override {
    std::unique_lock lock(mutex_);
    calls_.push_back("mci " + std::string(command));
    changed_.notify_all();
    if (command.starts_with("open")) return mci_open_result;
    if (command.starts_with("play")) play_thread = current_thread_name();
    if (command.starts_with("play")) changed_.wait(lock, [this] { return !hold_play; });
    return 0;
  }
  bool beep_asterisk() override {
    log("beep");
    return true;
  }
  bool call_set_process_dpi_awareness(int value) override {
    log("SetProcessDpiAwareness " + std::to_string(value));
    return shcore_available;
  }
  bool call_set_process_dpi_aware() override {
    log("SetProcessDPIAware");
    return true;
  }
  void sleep_for(std::chrono::milliseconds duration) override {
    log("sleep " + std::to_string(duration.count()));
  }

  static std::string describe(const InputEvent& event) {
    switch (event.kind) {
      case InputEventKind::key_down:
        return "down " + std::to_string(event.virtual_key);
      case InputEventKind::key_up:
        return "up " + std::to_string(event.virtual_key);
      case InputEventKind::left_down:
        return "left_down";
      case InputEventKind::left_up:
        return "left_up";
      case InputEventKind::right_down:
        return "right_down";
      case InputEventKind::right_up:
        return "right_up";
    }
    return "?";
  }

 private:
  void log(std::string call) {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
    }
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> calls_;
  std::vector<InputEvent> events_;
};

}  // namespace halvorn::testing
