// The platform operations running against the simulated desktop and game.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "sandbox/backend/sandbox_backend.h"
#include "common/text.h"
#include "sandbox_test_support.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

class SandboxPlatformOperations : public ::testing::Test {
 protected:
  void start(SandboxSceneOptions options) {
    installed_.reset();
    backend_.reset();
    scene_ = make_default_scene(options);
    backend_ = std::make_unique<SandboxPlatformBackend>(*scene_.desktop);
    installed_ = std::make_unique<ScopedPlatformBackend>(*backend_);
  }
  void SetUp() override { start(sandbox_test::virtual_time_scene()); }

  SandboxDesktop& desktop() { return *scene_.desktop; }
  void hover(std::size_t cell) {
    desktop().place_pointer(desktop().with_game(
        [&](SandboxGame& game) { return game.item_cells()[cell].area.center(); }));
  }
  int c_presses() {
    int presses = 0;
    for (const auto& record : desktop().events()) {
      presses +=
          record.event.kind == InputEventKind::key_down && record.event.virtual_key == VK_C_KEY;
    }
    return presses;
  }

  SandboxScene scene_;
  std::unique_ptr<SandboxPlatformBackend> backend_;
  std::unique_ptr<ScopedPlatformBackend> installed_;
};

TEST_F(SandboxPlatformOperations, OverAnItemTheFirstCopyReturnsAdvancedTextAndNoCtrlCIsSent) {
  const std::string text = copy_hovered_item_text();
  EXPECT_TRUE(contains(text, "Item Class: Rings"));
  EXPECT_TRUE(contains(text, "{ Prefix Modifier") || contains(text, "{ Suffix Modifier"));
  EXPECT_EQ(c_presses(), 1);
  std::vector<std::pair<InputEventKind, std::uint16_t>> keys;
  for (const auto& record : desktop().events()) {
    EXPECT_EQ(record.event.extra_info, CLICK_GUARD_EXTRA_INFO);
    EXPECT_TRUE(record.reached_game);
    keys.emplace_back(record.event.kind, record.event.virtual_key);
  }
  const std::vector<std::pair<InputEventKind, std::uint16_t>> expected{
      {InputEventKind::key_down, VK_CONTROL_KEY}, {InputEventKind::key_down, VK_MENU_KEY},
      {InputEventKind::key_down, VK_C_KEY},       {InputEventKind::key_up, VK_C_KEY},
      {InputEventKind::key_up, VK_MENU_KEY},      {InputEventKind::key_up, VK_CONTROL_KEY}};
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(desktop().keys_down().empty());
}

TEST_F(SandboxPlatformOperations, OverEmptySpaceBothAttemptsRunAndNothingIsCopied) {
  hover(scene_.empty_item_cell);
  desktop().put_clipboard("an old unrelated text");
  EXPECT_EQ(copy_hovered_item_text(), "");
  EXPECT_EQ(c_presses(), 2);
}

TEST_F(SandboxPlatformOperations, TheGameAnswersOnRealTimeToo) {
  SandboxSceneOptions options = sandbox_test::virtual_time_scene();
  options.clock = nullptr;  // real time, as the clicker thread sees it
  start(options);
  EXPECT_TRUE(contains(copy_hovered_item_text(), "Item Class:"));
  EXPECT_EQ(c_presses(), 1);
}

TEST_F(SandboxPlatformOperations, AClickIsOneInsertionOfTwoAndAPartialInsertionIsAnInputError) {
  send_left_click();
  EXPECT_EQ(desktop().insertion_sizes(), std::vector<std::size_t>{2});
  SandboxFaults partial;
  partial.insert_at_most = 1;
  desktop().set_faults(partial);
  try {
    send_left_click();
    FAIL() << "a partial insertion must fail";
  } catch (const InputError& error) {
    EXPECT_EQ(error.code(), SANDBOX_ACCESS_DENIED);
    EXPECT_FALSE(error.system_message().empty());
  }
  // Only the button-down went in; releasing everything lets it go.
  EXPECT_TRUE(desktop().left_button_down());
  release_all_inputs();
  EXPECT_FALSE(desktop().left_button_down());
}

TEST_F(SandboxPlatformOperations, InputToAnElevatedWindowIsRefusedAndTheCopyFails) {
  const int admin = desktop().add_window("Administrator: Command Prompt", "cmd.exe");
  desktop().set_window_elevated(admin, true);
  EXPECT_THROW(send_left_click(), InputError);
  EXPECT_THROW(copy_hovered_item_text(), InputError);
  EXPECT_TRUE(desktop().events().empty());
  SandboxFaults refuse_all;
  refuse_all.refuse_input = true;
  desktop().set_faults(refuse_all);
  desktop().bring_to_front(scene_.game_window);
  EXPECT_THROW(send_key(VK_SHIFT_KEY), InputError);
}

TEST_F(SandboxPlatformOperations, ReleaseAllWithNothingHeldSendsOneLeftUpAndFourKeyUps) {
  release_all_inputs();
  EXPECT_EQ(desktop().insertion_sizes(), std::vector<std::size_t>(5, 1));
  std::vector<std::pair<InputEventKind, std::uint16_t>> events;
  for (const auto& record : desktop().events()) {
    events.emplace_back(record.event.kind, record.event.virtual_key);
  }
  const std::vector<std::pair<InputEventKind, std::uint16_t>> expected{
      {InputEventKind::left_up, 0},
      {InputEventKind::key_up, VK_C_KEY},
      {InputEventKind::key_up, VK_MENU_KEY},
      {InputEventKind::key_up, VK_CONTROL_KEY},
      {InputEventKind::key_up, VK_SHIFT_KEY}};
  EXPECT_EQ(events, expected);
}

TEST_F(SandboxPlatformOperations, ABusyClipboardGivesEmptyTextAfterEightTries) {
  desktop().put_clipboard("kept text");
  desktop().make_clipboard_busy(8);
  EXPECT_EQ(read_clipboard_text(), "");
  EXPECT_EQ(desktop().clipboard_open_attempts(), 8);
  desktop().make_clipboard_busy(7);
  EXPECT_EQ(read_clipboard_text(), "kept text");
}

TEST_F(SandboxPlatformOperations, IsPoeWindowOverTheDesktopsWindows) {
  struct Case {
    const char* title;
    const char* process;
    bool openable;
    bool expected;
  };
  const std::vector<Case> cases{
      {"Path of Exile 2", "PathOfExile.exe", true, true},
      {"Path of Exile 2", "PATHOFEXILE_X64.EXE", true, true},
      {"Path of Exile 2 - Mozilla Firefox", "firefox.exe", true, false},
      {"", "PathOfExile.exe", true, false},
      {"Path of Exile 2", "PathOfExile.exe", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " / " + c.process);
    const int id = desktop().add_window(c.title, c.process);
    desktop().set_process_openable(id, c.openable);
    const ForegroundWindow front = foreground_window();
    EXPECT_EQ(front.title, c.title);
    EXPECT_EQ(front.process_name, c.openable ? c.process : "");
    EXPECT_EQ(is_poe_window(front.title, front.process_name), c.expected);
  }
  desktop().clear_foreground();
  EXPECT_EQ(foreground_window().title, "");
}

TEST_F(SandboxPlatformOperations, ASecondDingWhileOnePlaysIsDropped) {
  const TempFolder folder;
  const auto sound = folder.path() / "ding.mp3";
  std::ofstream(sound) << "ID3";
  set_ding_sound_file(sound);
  desktop().hold_sounds(true);
  auto wait_until = [](auto condition) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  };
  play_ding();
  ASSERT_TRUE(wait_until([&] { return desktop().sound_playing(); }));
  play_ding();
  desktop().hold_sounds(false);
  ASSERT_TRUE(wait_until([&] { return !ding_is_playing(); }));
  EXPECT_EQ(desktop().sounds_started(), 1);
  play_ding();
  ASSERT_TRUE(wait_until([&] { return desktop().sounds_finished() == 2 && !ding_is_playing(); }));
  EXPECT_EQ(desktop().sounds_started(), 2);
  EXPECT_EQ(desktop().beeps(), 0);
}

}  // namespace
}  // namespace halvorn
