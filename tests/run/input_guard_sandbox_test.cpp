// The input guard on the simulated desktop: hotkeys pressed on the simulated keyboard reach it
// whichever window is in front, Shift held by synthetic input selects the Shift variants, and
// stopping frees every hotkey and the hook.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "run/input_guard.h"
#include "run/random_clicker_trace.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/backend/sandbox_guard_source.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

class InputGuardOnSandbox : public ::testing::Test {
 protected:
  InputGuardOnSandbox() : backend(desktop), scoped(backend), board(desktop) {
    game = desktop.add_window("Path of Exile 2", "PathOfExile.exe");
    desktop.add_window("Notes", "notepad.exe");  // in front
  }
  ~InputGuardOnSandbox() override {
    if (guard) guard->stop();
  }
  void start() {
    guard = std::make_unique<WindowsInputGuard>(monitoring, events, board.make_source());
    guard->start();
    ASSERT_TRUE(log.wait_until(
        [&] { return board.hotkey_registered(GUARD_MOD_SHIFT, VK_F2_KEY) || guard->finished(); },
        5s));
  }
  // Presses the key and waits until the guard has posted that many events in all.
  bool press_and_wait(std::uint16_t key, std::size_t events_then, bool shift = false) {
    board.press(key, shift);
    return log.wait_until([&] { return log.events().size() >= events_then; }, 5s);
  }

  SandboxDesktop desktop;
  SandboxPlatformBackend backend;
  ScopedPlatformBackend scoped;
  SandboxHotkeyBoard board;
  int game = 0;
  Flag monitoring;
  UiEventQueue events;
  testing::EventLog log{events};
  std::unique_ptr<WindowsInputGuard> guard;
};

TEST_F(InputGuardOnSandbox, HotkeysReachTheGuardWhicheverWindowIsInFront) {
  start();
  ASSERT_TRUE(press_and_wait(VK_F3_KEY, 1));  // another program's window is in front
  desktop.bring_to_front(game);
  ASSERT_TRUE(press_and_wait(VK_F7_KEY, 2));
  ASSERT_TRUE(press_and_wait(VK_F2_KEY, 3));
  ASSERT_TRUE(press_and_wait(VK_F3_KEY, 4, /*shift=*/true));
  EXPECT_EQ(log.events(), (std::vector<UiEvent>{{UiEventKind::menu, {}},
                                                {UiEventKind::pick, {}},
                                                {UiEventKind::toggle, {}},
                                                {UiEventKind::menu, {}}}));
}

TEST_F(InputGuardOnSandbox, ShiftF2DuringARunThatHoldsShiftStopsItInPlace) {
  start();
  desktop.bring_to_front(game);
  send_key(VK_SHIFT_KEY);  // the run holds Shift
  monitoring.set();
  ASSERT_TRUE(press_and_wait(VK_F2_KEY, 1));
  EXPECT_EQ(log.events(), (std::vector<UiEvent>{{UiEventKind::stopped, {}}}));
  EXPECT_FALSE(monitoring.is_set());
  EXPECT_TRUE(desktop.keys_down().empty());
  EXPECT_FALSE(desktop.left_button_down());
}

TEST_F(InputGuardOnSandbox, F7WithShiftHeldDoesNothing) {
  start();
  EXPECT_FALSE(board.press(VK_F7_KEY, /*shift=*/true));
  send_key(VK_SHIFT_KEY);
  EXPECT_FALSE(board.press(VK_F7_KEY));
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(log.events().empty());
}

TEST_F(InputGuardOnSandbox, TakenHotkeyGivesHotkeyErrorAndTheOthersStillWork) {
  board.take_hotkey(0, VK_F2_KEY);  // another program holds F2
  start();
  ASSERT_TRUE(log.wait_until([&] { return !log.events().empty(); }, 5s));
  EXPECT_EQ(log.events(), (std::vector<UiEvent>{{UiEventKind::hotkey_error, {}}}));
  ASSERT_TRUE(press_and_wait(VK_F3_KEY, 2));
  ASSERT_TRUE(press_and_wait(VK_F7_KEY, 3));
  ASSERT_TRUE(press_and_wait(VK_F2_KEY, 4, /*shift=*/true));
  EXPECT_EQ(log.events(), (std::vector<UiEvent>{{UiEventKind::hotkey_error, {}},
                                                {UiEventKind::menu, {}},
                                                {UiEventKind::pick, {}},
                                                {UiEventKind::toggle, {}}}));
}

TEST_F(InputGuardOnSandbox, StopFreesEveryHotkeyAndTheHookWithinTwoSeconds) {
  start();
  EXPECT_TRUE(board.hook_installed());
  auto asked = std::chrono::steady_clock::now();
  EXPECT_TRUE(guard->stop());
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
  for (const GuardHotkey& hotkey : GUARD_HOTKEYS) {
    EXPECT_FALSE(
        board.hotkey_registered(hotkey.modifiers, static_cast<std::uint16_t>(hotkey.virtual_key)));
  }
  EXPECT_FALSE(board.hook_installed());
  EXPECT_FALSE(board.press(VK_F2_KEY));  // free for other programs
}

TEST_F(InputGuardOnSandbox, RefusedHookGivesHookErrorAndNoHotkeys) {
  board.fail_hook_installs(true);
  start();
  ASSERT_TRUE(log.wait_until([&] { return guard->finished(); }, 5s));
  EXPECT_EQ(log.events(), (std::vector<UiEvent>{{UiEventKind::hook_error, {}}}));
  EXPECT_FALSE(board.press(VK_F2_KEY));
}

TEST_F(InputGuardOnSandbox, PlayerPressesPass) {
  start();
  EXPECT_FALSE(board.press_left_button());
  monitoring.set();  // during a run too
  EXPECT_FALSE(board.press_left_button());
}

}  // namespace
}  // namespace halvorn
