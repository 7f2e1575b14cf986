// The platform operations against the simulated desktop and game: what the game sees, and
// how the operations answer its faults.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/sandbox_test_support.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

class PlatformLayerSandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    SANDBOX_REQUIRE_GAME_DATA();
    fresh_scene();
  }
  // The default scene (the game in front, a rare item hovered), installed as the backend.
  void fresh_scene() {
    scope_.reset();
    backend_.reset();
    scene_ = make_default_scene(sandbox_test::virtual_time_scene());
    backend_ = std::make_unique<SandboxPlatformBackend>(*scene_.desktop);
    scope_ = std::make_unique<ScopedPlatformBackend>(*backend_);
  }
  void TearDown() override {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (ding_is_playing() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(2ms);
    }
    set_ding_sound_file({});
    scope_.reset();
  }

  SandboxDesktop& desktop() { return *scene_.desktop; }
  void hover_item_cell(std::size_t cell) {
    desktop().place_pointer(desktop().with_game(
        [&](SandboxGame& game) { return game.item_cells()[cell].area.center(); }));
  }
  std::vector<std::uint16_t> key_downs() {
    std::vector<std::uint16_t> keys;
    for (const auto& recorded : desktop().events()) {
      if (recorded.event.kind == InputEventKind::key_down)
        keys.push_back(recorded.event.virtual_key);
    }
    return keys;
  }

  SandboxScene scene_;
  std::unique_ptr<SandboxPlatformBackend> backend_;
  std::unique_ptr<ScopedPlatformBackend> scope_;
};

TEST_F(PlatformLayerSandbox, OverAnItemTheFirstCopyReturnsAdvancedTextWithoutCtrlC) {
  hover_item_cell(scene_.rare_item_cell);
  const std::string text = copy_hovered_item_text();
  EXPECT_TRUE(text.starts_with("Item Class: ")) << text;
  EXPECT_NE(text.find("{ Prefix Modifier"), std::string::npos) << "advanced text expected:\n"
                                                               << text;
  EXPECT_EQ(key_downs(), (std::vector<std::uint16_t>{VK_CONTROL_KEY, VK_MENU_KEY, VK_C_KEY}));
  EXPECT_TRUE(desktop().keys_down().empty());
  for (const auto& recorded : desktop().events()) {
    EXPECT_EQ(recorded.event.extra_info, CLICK_GUARD_EXTRA_INFO);
    EXPECT_TRUE(recorded.reached_game);
  }
}

TEST_F(PlatformLayerSandbox, OverEmptySpaceBothAttemptsRunAndGiveEmptyText) {
  hover_item_cell(scene_.empty_item_cell);
  desktop().put_clipboard("Item Class: what another program left");
  EXPECT_EQ(copy_hovered_item_text(), "");
  EXPECT_EQ(key_downs(), (std::vector<std::uint16_t>{VK_CONTROL_KEY, VK_MENU_KEY, VK_C_KEY,
                                                     VK_CONTROL_KEY, VK_C_KEY}));
  EXPECT_TRUE(desktop().keys_down().empty());
}

TEST_F(PlatformLayerSandbox, RefusedInputFailsTheCopyAndLeavesNoKeyDown) {
  hover_item_cell(scene_.rare_item_cell);
  desktop().set_window_elevated(scene_.game_window, true);
  try {
    copy_hovered_item_text();
    FAIL() << "input to an elevated window must be refused";
  } catch (const InputError& error) {
    EXPECT_EQ(error.code(), SANDBOX_ACCESS_DENIED);
    EXPECT_FALSE(error.system_message().empty());
  }
  EXPECT_TRUE(desktop().keys_down().empty());
}

TEST_F(PlatformLayerSandbox, ClickIsOneInsertionOfTwoAndAPartialInsertionIsAnInputError) {
  hover_item_cell(scene_.rare_item_cell);
  send_left_click();
  send_right_click();
  EXPECT_EQ(desktop().insertion_sizes(), (std::vector<std::size_t>{2, 2}));

  desktop().clear_events();
  SandboxFaults faults;
  faults.insert_at_most = 1;
  desktop().set_faults(faults);
  EXPECT_THROW(send_left_click(), InputError);
  EXPECT_EQ(desktop().insertion_sizes(), (std::vector<std::size_t>{2}));
  EXPECT_EQ(desktop().events().size(), 1u);
}

TEST_F(PlatformLayerSandbox, ReleaseAllWithNothingHeldSendsOneLeftUpAndFourKeyUps) {
  release_all_inputs();
  std::vector<std::string> seen;
  for (const auto& recorded : desktop().events()) {
    EXPECT_EQ(recorded.event.extra_info, CLICK_GUARD_EXTRA_INFO);
    seen.push_back(recorded.event.kind == InputEventKind::left_up
                       ? "left up"
                       : "key up " + std::to_string(recorded.event.virtual_key));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"left up", "key up 67", "key up 18", "key up 17",
                                            "key up 16"}));
  EXPECT_EQ(desktop().insertion_sizes(), (std::vector<std::size_t>{1, 1, 1, 1, 1}));

  SandboxFaults refused;
  refused.refuse_input = true;
  desktop().set_faults(refused);
  EXPECT_NO_THROW(release_all_inputs());
}

TEST_F(PlatformLayerSandbox, BusyClipboardGivesEmptyTextAfterEightTries) {
  desktop().put_clipboard("Item Class: Rings");
  desktop().make_clipboard_busy(8);
  EXPECT_EQ(read_clipboard_text(), "");
  EXPECT_EQ(desktop().clipboard_open_attempts(), 8);

  desktop().make_clipboard_busy(7);
  EXPECT_EQ(read_clipboard_text(), "Item Class: Rings");
}

TEST_F(PlatformLayerSandbox, PointerMovesWithoutAnEventAndReadsBack) {
  move_pointer(300, 200);
  EXPECT_EQ(read_pointer_position(), (ScreenPoint{300, 200}));
  EXPECT_TRUE(desktop().events().empty());

  SandboxFaults faults;
  faults.pointer_move_fails = true;
  faults.pointer_read_fails = true;
  desktop().set_faults(faults);
  EXPECT_THROW(move_pointer(1, 1), InputError);
  EXPECT_EQ(read_pointer_position(), std::nullopt);
}

TEST_F(PlatformLayerSandbox, GameWindowRules) {
  EXPECT_TRUE(is_poe_window(foreground_window().title, foreground_window().process_name));

  struct Case {
    const char* what;
    std::function<void(SandboxDesktop&, int game)> change;
  };
  const Case cases[] = {
      {"a browser with the game's title",
       [](SandboxDesktop& d, int) { d.add_window("Path of Exile 2", "firefox.exe"); }},
      {"the game with an empty title",
       [](SandboxDesktop& d, int game) { d.set_window_title(game, ""); }},
      {"the game's process cannot be opened",
       [](SandboxDesktop& d, int game) { d.set_process_openable(game, false); }},
      {"no window in front", [](SandboxDesktop& d, int) { d.clear_foreground(); }},
  };
  for (const Case& c : cases) {
    fresh_scene();
    c.change(desktop(), scene_.game_window);
    const ForegroundWindow front = foreground_window();
    EXPECT_FALSE(is_poe_window(front.title, front.process_name)) << c.what;
  }
}

TEST_F(PlatformLayerSandbox, ASecondDingWhileOnePlaysIsDropped) {
  const TempFolder folder;
  const auto sound = folder.path() / "ding.mp3";
  std::ofstream(sound) << "ID3";
  set_ding_sound_file(sound);
  desktop().hold_sounds(true);

  play_ding();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (desktop().sounds_started() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(desktop().sounds_started(), 1);
  play_ding();
  desktop().hold_sounds(false);
  while (ding_is_playing() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(desktop().sounds_started(), 1);
  EXPECT_EQ(desktop().sounds_finished(), 1);
  EXPECT_EQ(desktop().beeps(), 0);

  set_ding_sound_file(sound.parent_path() / "no-such-ding.mp3");
  play_ding();
  while (ding_is_playing() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(desktop().beeps(), 1);
}

}  // namespace
}  // namespace halvorn
