// The simulated desktop: which window gets input, the game's asynchronous copy answer, the
// clipboard's owner, and use from several threads at once.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/platform.h"
#include "sandbox/backend/sandbox_backend.h"
#include "common/text.h"
#include "sandbox_test_support.h"

namespace halvorn {
namespace {

InputEvent key(InputEventKind kind, std::uint16_t vk) { return {kind, vk, CLICK_GUARD_EXTRA_INFO}; }

TEST(SandboxDesktop, TheGameCopiesALittleAfterTheKeysGoDownNotBefore) {
  SANDBOX_REQUIRE_GAME_DATA();
  auto options = sandbox_test::virtual_time_scene();
  auto clock = std::static_pointer_cast<VirtualSandboxClock>(options.clock);
  options.game.copy_delay = std::chrono::milliseconds(20);
  SandboxScene scene = make_default_scene(options);
  SandboxDesktop& desktop = *scene.desktop;
  const std::array down{key(InputEventKind::key_down, VK_CONTROL_KEY),
                        key(InputEventKind::key_down, VK_C_KEY)};
  ASSERT_EQ(desktop.insert_events(down).inserted, 2u);
  EXPECT_FALSE(desktop.clipboard().has_value());
  clock->advance(std::chrono::milliseconds(19));
  EXPECT_FALSE(desktop.clipboard().has_value());
  clock->advance(std::chrono::milliseconds(1));
  const auto text = desktop.clipboard();
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(contains(*text, "Item Class: Rings"));
  EXPECT_FALSE(contains(*text, "{ "));  // Ctrl+C without Alt: the plain text
}

TEST(SandboxDesktop, OnlyTheWindowInFrontGetsTheInputAndEveryEventIsRecorded) {
  SANDBOX_REQUIRE_GAME_DATA();
  SandboxScene scene = make_default_scene(sandbox_test::virtual_time_scene());
  SandboxDesktop& desktop = *scene.desktop;
  const int browser = desktop.add_window("Path of Exile 2 - Mozilla Firefox", "firefox.exe");
  const std::array click{InputEvent{InputEventKind::left_down, 0, 7},
                         InputEvent{InputEventKind::left_up, 0, 7}};
  desktop.insert_events(click);
  desktop.bring_to_front(scene.game_window);
  desktop.insert_events(click);
  const auto events = desktop.events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].foreground_window, browser);
  EXPECT_FALSE(events[0].reached_game);
  EXPECT_TRUE(events[2].reached_game);
  for (const auto& record : events) EXPECT_EQ(record.event.extra_info, 7u);
  const auto applications =
      desktop.with_game([](SandboxGame& game) { return game.applications().size(); });
  EXPECT_EQ(applications, 1u);  // the one click that reached the game applied the Chaos Orb
}

TEST(SandboxDesktop, KeysAndButtonsDownFollowTheEventsReceived) {
  SandboxDesktop desktop;
  desktop.add_window("Notepad", "notepad.exe");
  const std::array down{key(InputEventKind::key_down, VK_SHIFT_KEY),
                        InputEvent{InputEventKind::right_down, 0, 0}};
  desktop.insert_events(down);
  EXPECT_TRUE(desktop.key_down(VK_SHIFT_KEY));
  EXPECT_TRUE(desktop.right_button_down());
  const std::array up{key(InputEventKind::key_up, VK_SHIFT_KEY),
                      InputEvent{InputEventKind::right_up, 0, 0}};
  desktop.insert_events(up);
  EXPECT_TRUE(desktop.keys_down().empty());
  EXPECT_FALSE(desktop.right_button_down());
}

TEST(SandboxDesktop, TheGameWaitsForTheClipboardToBeClosedBeforeWriting) {
  SANDBOX_REQUIRE_GAME_DATA();
  auto options = sandbox_test::virtual_time_scene();
  auto clock = std::static_pointer_cast<VirtualSandboxClock>(options.clock);
  SandboxScene scene = make_default_scene(options);
  SandboxDesktop& desktop = *scene.desktop;
  const std::array copy{key(InputEventKind::key_down, VK_CONTROL_KEY),
                        key(InputEventKind::key_down, VK_C_KEY)};
  desktop.insert_events(copy);
  ASSERT_TRUE(desktop.open_clipboard());
  clock->advance(std::chrono::seconds(1));
  EXPECT_FALSE(desktop.clipboard_text().has_value());
  desktop.close_clipboard();
  EXPECT_TRUE(desktop.clipboard().has_value());
}

TEST(SandboxDesktop, ClickerGuardAndUiThreadsCanUseItAtOnce) {
  SANDBOX_REQUIRE_GAME_DATA();
  SandboxSceneOptions options = sandbox_test::virtual_time_scene();
  options.clock = nullptr;
  options.game.copy_delay = std::chrono::milliseconds(1);
  SandboxScene scene = make_default_scene(options);
  SandboxPlatformBackend backend(*scene.desktop);
  ScopedPlatformBackend installed(backend);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  std::thread clicker([&] {
    send_key(VK_SHIFT_KEY);
    for (int i = 0; i < 15; ++i) {
      send_left_click();
      EXPECT_TRUE(contains(copy_hovered_item_text(), "Item Class:"));
    }
    release_all_inputs();
    done = true;
  });
  std::thread guard([&] {
    while (!done) {
      release_left_button();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  while (!done) {
    scene.desktop->with_game([](SandboxGame& game) { return game.applications().size(); });
    scene.desktop->events();
    ++reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  clicker.join();
  guard.join();
  EXPECT_GT(reads.load(), 0);
  const auto applied = scene.desktop->with_game([](SandboxGame& game) {
    return std::count_if(game.applications().begin(), game.applications().end(),
                         [](const auto& a) { return a.applied; });
  });
  EXPECT_EQ(applied, 15);
}

}  // namespace
}  // namespace halvorn
