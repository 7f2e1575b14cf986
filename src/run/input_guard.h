#pragma once
// The input guard: the thread "input-guard" that owns the global hotkeys F2, F3 and F7 (with
// Shift variants of F2 and F3) and a low-level mouse hook, and turns hotkeys into UI events.
// F2 during an active run stops the run right here, on the guard thread, so that a run stops
// even while the UI thread is held (for example by a modal box).

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "common/threads.h"
#include "platform/input_guard_source.h"
#include "platform/platform_backend.h"
#include "run/long_lived_worker.h"

namespace halvorn {

inline constexpr int HOTKEY_MENU = 997;
inline constexpr int HOTKEY_MENU_SHIFT = 1097;
inline constexpr int HOTKEY_PICK = 1000;
inline constexpr int HOTKEY_TOGGLE = 1001;
inline constexpr int HOTKEY_TOGGLE_SHIFT = 1101;

struct GuardHotkey {
  int id;
  std::uint32_t modifiers;
  std::uint32_t virtual_key;
};

// Registered in this order and unregistered in the same order. F7 has no Shift variant, so
// Shift+F7 does nothing.
inline constexpr std::array<GuardHotkey, 5> GUARD_HOTKEYS = {{
    {HOTKEY_MENU, 0, VK_F3_KEY},
    {HOTKEY_MENU_SHIFT, GUARD_MOD_SHIFT, VK_F3_KEY},
    {HOTKEY_PICK, 0, VK_F7_KEY},
    {HOTKEY_TOGGLE, 0, VK_F2_KEY},
    {HOTKEY_TOGGLE_SHIFT, GUARD_MOD_SHIFT, VK_F2_KEY},
}};

class WindowsInputGuard final : public LongLivedWorker {
 public:
  // Creates the guard and its thread without starting it. The flag and the queue must
  // outlive the guard; the source is owned by it.
  WindowsInputGuard(Flag& monitoring, UiEventQueue& events,
                    std::unique_ptr<GuardMessageSource> source);
  ~WindowsInputGuard() override;
  WindowsInputGuard(const WindowsInputGuard&) = delete;
  WindowsInputGuard& operator=(const WindowsInputGuard&) = delete;

  void start() override;
  // Clears `monitoring`, releases all input, ends the message loop and waits for the thread
  // at most `timeout` (2 s by default). Returns whether the thread has ended. Safe to call more
  // than once.
  bool stop(std::chrono::milliseconds timeout) override;
  bool stop() { return stop(std::chrono::seconds(2)); }

  // Whether the thread has run to its end (after a failed hook install, or after `stop`).
  bool finished() const;

 private:
  struct Shared;
  static void run(const std::shared_ptr<Shared>& shared);
  static void handle_hotkey(Shared& shared, std::uintptr_t id);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  bool started_ = false;
};

}  // namespace halvorn
