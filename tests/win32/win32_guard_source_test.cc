// The input guard's Windows message source on a real (Wine) desktop: the low-level mouse hook
// sees the program's marker, hotkeys register for the thread and arrive as WM_HOTKEY, and a
// posted quit ends the message loop, after which everything is removed again.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_guard_source.h"
#include "wait_until.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

TEST(Win32GuardSource, HookAndHotkeysInstallAnswerAndAreRemoved) {
  ScopedPlatformBackend scope(win32_platform_backend());
  constexpr int HOTKEY_TOGGLE = 1001;
  constexpr int HOTKEY_TOGGLE_SHIFT = 1101;

  std::atomic<std::uint32_t> thread_id{0};
  std::atomic<int> hook_installed{0};  // 0 pending, 1 installed, -1 failed
  std::atomic<int> hotkeys_registered{0};
  std::atomic<int> marked_presses{0};
  std::atomic<int> unmarked_presses{0};
  std::atomic<int> toggles{0};
  std::atomic<int> loop_end{1};
  std::atomic<bool> finished{false};

  std::thread guard([&] {
    auto source = make_win32_guard_source();
    thread_id = source->current_thread_id();
    const bool hooked = source->install_mouse_hook([&](const GuardMouseEvent& event) {
      if (event.code >= 0 && event.message == GUARD_WM_LBUTTONDOWN) {
        ++(event.extra_info == CLICK_GUARD_EXTRA_INFO ? marked_presses : unmarked_presses);
      }
      return false;  // pass every event on
    });
    hook_installed = hooked ? 1 : -1;
    hotkeys_registered =
        int(source->register_hotkey(HOTKEY_TOGGLE, 0, VK_F2_KEY)) +
        int(source->register_hotkey(HOTKEY_TOGGLE_SHIFT, GUARD_MOD_SHIFT, VK_F2_KEY));
    GuardMessage message;
    int result = 0;
    while ((result = source->get_message(message)) > 0) {
      if (message.message == GUARD_WM_HOTKEY &&
          (message.wparam == HOTKEY_TOGGLE || message.wparam == HOTKEY_TOGGLE_SHIFT)) {
        ++toggles;
      }
      source->dispatch_message(message);
    }
    loop_end = result;
    source->unregister_hotkey(HOTKEY_TOGGLE);
    source->unregister_hotkey(HOTKEY_TOGGLE_SHIFT);
    source->remove_mouse_hook();
    finished = true;
  });

  ASSERT_TRUE(wait_until([&] { return hook_installed != 0 && thread_id != 0; }, 10s));
  EXPECT_EQ(hook_installed, 1);
  ASSERT_TRUE(wait_until([&] { return hotkeys_registered != 0; }, 10s));
  EXPECT_EQ(hotkeys_registered, 2);

  move_pointer(60, 60);
  send_left_click();
  EXPECT_TRUE(wait_until([&] { return marked_presses >= 1; }, 10s));
  EXPECT_EQ(unmarked_presses, 0);

  // F2 pressed through synthesized input reaches the thread as its hotkey.
  send_key(VK_F2_KEY);
  send_key(VK_F2_KEY, true);
  EXPECT_TRUE(wait_until([&] { return toggles >= 1; }, 10s)) << "no WM_HOTKEY for F2";

  auto quitter = make_win32_guard_source();
  EXPECT_TRUE(quitter->post_quit(thread_id));
  ASSERT_TRUE(wait_until([&] { return finished.load(); }, 10s));
  guard.join();
  EXPECT_EQ(loop_end, 0);  // ended by WM_QUIT

  // Released: another registration of the same hotkey now succeeds.
  EXPECT_TRUE(RegisterHotKey(nullptr, HOTKEY_TOGGLE, 0, VK_F2_KEY));
  EXPECT_TRUE(UnregisterHotKey(nullptr, HOTKEY_TOGGLE));
}

}  // namespace
}  // namespace halvorn
