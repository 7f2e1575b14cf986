#include "run/input_guard.h"

#include <chrono>
#include <utility>

#include "platform/platform.h"

namespace halvorn {

struct WindowsInputGuard::Shared {
  Shared(Flag& monitoring_flag, UiEventQueue& queue,
         std::unique_ptr<GuardMessageSource> message_source)
      : monitoring(monitoring_flag), events(queue), source(std::move(message_source)) {}

  Flag& monitoring;
  UiEventQueue& events;
  std::unique_ptr<GuardMessageSource> source;
  std::atomic<bool> stop_requested{false};  // the guard's own stop flag
  std::atomic<std::uint32_t> thread_id{0};
  Flag finished;
};

WindowsInputGuard::WindowsInputGuard(Flag& monitoring, UiEventQueue& events,
                                     std::unique_ptr<GuardMessageSource> source)
    : shared_(std::make_shared<Shared>(monitoring, events, std::move(source))) {}

WindowsInputGuard::~WindowsInputGuard() {
  stop();
  // A thread that did not answer within the bound is left to end on its own; it holds its
  // own reference to the shared state.
  if (thread_.joinable()) {
    if (shared_->finished.is_set()) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
}

void WindowsInputGuard::start() {
  if (started_) return;
  started_ = true;
  thread_ = std::thread([shared = shared_] { run(shared); });
}

bool WindowsInputGuard::stop(std::chrono::milliseconds timeout) {
  Shared& shared = *shared_;
  shared.monitoring.clear();
  release_all_inputs();
  shared.stop_requested.store(true);
  // Before the thread has its id, the stop flag alone ends it: the loop tests the flag before
  // it waits for the first message.
  if (std::uint32_t id = shared.thread_id.load(); id != 0) shared.source->post_quit(id);
  if (!started_) return true;
  bool ended = shared.finished.wait(timeout);
  if (ended && thread_.joinable()) thread_.join();
  return ended;
}

bool WindowsInputGuard::finished() const { return shared_->finished.is_set(); }

void WindowsInputGuard::run(const std::shared_ptr<Shared>& shared_ptr) {
  Shared& shared = *shared_ptr;
  set_current_thread_name("input-guard");
  GuardMessageSource& source = *shared.source;
  shared.thread_id.store(source.current_thread_id());

  // The hook holds nothing back; a hook that cannot be installed still tells the player
  // that the guard did not start.
  bool hooked = source.install_mouse_hook([](const GuardMouseEvent&) { return false; });
  if (!hooked) {
    shared.events.put({UiEventKind::hook_error, {}});
    shared.finished.set();
    return;
  }

  bool all_registered = true;
  for (const GuardHotkey& hotkey : GUARD_HOTKEYS) {
    if (!source.register_hotkey(hotkey.id, hotkey.modifiers, hotkey.virtual_key)) {
      all_registered = false;
    }
  }
  if (!all_registered) shared.events.put({UiEventKind::hotkey_error, {}});

  while (!shared.stop_requested.load()) {
    GuardMessage message;
    if (source.get_message(message) <= 0) break;  // WM_QUIT or an error
    if (message.message == GUARD_WM_HOTKEY) handle_hotkey(shared, message.wparam);
    source.dispatch_message(message);
  }

  for (const GuardHotkey& hotkey : GUARD_HOTKEYS) source.unregister_hotkey(hotkey.id);
  source.remove_mouse_hook();
  shared.finished.set();
}

void WindowsInputGuard::handle_hotkey(Shared& shared, std::uintptr_t id) {
  switch (static_cast<int>(id)) {
    case HOTKEY_MENU:
    case HOTKEY_MENU_SHIFT:
      shared.events.put({UiEventKind::menu, {}});
      break;
    case HOTKEY_PICK:
      shared.events.put({UiEventKind::pick, {}});
      break;
    case HOTKEY_TOGGLE:
    case HOTKEY_TOGGLE_SHIFT:
      if (shared.monitoring.is_set()) {
        // Stop in place: the UI thread may be held and must not be needed for a stop.
        shared.monitoring.clear();
        release_all_inputs();
        shared.events.put({UiEventKind::stopped, {}});
      } else {
        shared.events.put({UiEventKind::toggle, {}});
      }
      break;
    default:
      break;
  }
}

}  // namespace halvorn
