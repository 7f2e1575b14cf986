// A run against a game that runs as administrator while Halvorn does not, on the simulated
// desktop: as on Windows, the desktop refuses input to the elevated game's window and the
// backend answers the elevation of the two processes. The run must not start, the status line
// says why, and not one event reaches the desktop.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>

#include "platform/platform.h"
#include "run/random_clicker.h"
#include "run/run_control.h"
#include "settings/settings_file.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox_test_support.h"
#include "support/recording_dialogs.h"
#include "support/ui_event_print.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

constexpr const char* REFUSAL = "Path of Exile 2 runs as administrator; start Halvorn the same way";

class ElevatedGameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    SANDBOX_REQUIRE_GAME_DATA();
    SandboxSceneOptions options;
    options.seed = 5;
    options.data_dir = sandbox_test::game_data_dir();
    scene = make_default_scene(options);
    backend = std::make_unique<SandboxPlatformBackend>(*scene.desktop);
    installed = std::make_unique<ScopedPlatformBackend>(*backend);
    targets.replace_all(default_selected_targets(), /*follow_up=*/false);
  }

  void TearDown() override {
    if (clicker) {
      run.stop_event.set();
      EXPECT_TRUE(clicker->join(2.0));
    }
  }

  // The game's process runs elevated (or stops doing so); Halvorn's elevation as given.
  void elevate_game(bool elevated, bool halvorn_elevated = false) {
    scene.desktop->set_window_elevated(scene.game_window, elevated);
    backend->set_elevation_answer(
        {elevated ? ProcessElevation::elevated : ProcessElevation::not_elevated, halvorn_elevated});
  }

  void start_clicker() {
    clicker = std::make_unique<RandomClicker>(
        run.monitoring, run.stop_event,
        [this] {
          ClickerSettings settings = take_clicker_settings(run, targets.selected_targets());
          settings.enabled = true;
          settings.low = 0.05;
          settings.high = 0.06;
          return settings;
        },
        run.ui_events);
    clicker->start();
  }

  // Takes the clicker's events off the queue the way the UI tick does for "run_refused".
  std::vector<UiEvent> drain_events() {
    std::vector<UiEvent> out;
    while (auto event = run.ui_events.get_nowait()) {
      if (event->kind == UiEventKind::run_refused) run.last_stop_reason = event->payload;
      out.push_back(*event);
    }
    return out;
  }

  SandboxScene scene;
  std::unique_ptr<SandboxPlatformBackend> backend;
  std::unique_ptr<ScopedPlatformBackend> installed;
  TargetList targets;
  RunControl run{targets.state_lock()};
  RecordingDialogs dialogs;
  std::unique_ptr<RandomClicker> clicker;
};

TEST_F(ElevatedGameRun, StartWithTheGameInFrontIsRefusedWithTheReason) {
  elevate_game(true);
  run.toggle_monitoring(dialogs, "Explicit Spam", targets.selected_targets());
  EXPECT_FALSE(run.monitoring.is_set());
  EXPECT_EQ(status_line_text(run), REFUSAL);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(scene.desktop->events().empty());

  // Started the same way, Halvorn's input reaches the game: the run starts.
  elevate_game(true, /*halvorn_elevated=*/true);
  run.toggle_monitoring(dialogs, "Explicit Spam", targets.selected_targets());
  EXPECT_TRUE(run.monitoring.is_set());
  EXPECT_EQ(status_line_text(run), "MONITORING");
}

TEST_F(ElevatedGameRun, ARunStartedFromHalvornsWindowEndsBeforeItsFirstInput) {
  elevate_game(true);
  const int halvorn_window = scene.desktop->add_window("Halvorn", "halvorn.exe");
  scene.desktop->bring_to_front(halvorn_window);
  run.toggle_monitoring(dialogs, "Explicit Spam", targets.selected_targets());
  ASSERT_TRUE(run.monitoring.is_set()) << "Halvorn's own window is in front: nothing to refuse";

  start_clicker();
  scene.desktop->bring_to_front(scene.game_window);  // the player switches to the game
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (run.monitoring.is_set() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(run.monitoring.is_set());
  const std::vector<UiEvent> events = drain_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (UiEvent{UiEventKind::run_refused, REFUSAL}));
  EXPECT_EQ(status_line_text(run), REFUSAL);
  std::this_thread::sleep_for(300ms);  // time enough for input that should not come
  EXPECT_TRUE(scene.desktop->events().empty()) << "no key or click was sent";
  EXPECT_TRUE(scene.desktop->insertion_sizes().empty()) << "nothing was even attempted";
}

TEST_F(ElevatedGameRun, AGameWithoutElevationGetsTheRunsInput) {
  elevate_game(false);
  start_clicker();
  run.toggle_monitoring(dialogs, "Explicit Spam", targets.selected_targets());
  ASSERT_TRUE(run.monitoring.is_set());
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (scene.desktop->events().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(scene.desktop->events().empty()) << "the start read copies the hovered item";
  for (const UiEvent& event : drain_events()) {
    EXPECT_NE(event.kind, UiEventKind::run_refused) << event.payload;
  }
}

}  // namespace
}  // namespace halvorn
