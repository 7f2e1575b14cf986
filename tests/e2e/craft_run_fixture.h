#pragma once
// The whole program on the simulated desktop: the controller on an offscreen main window, its
// input guard on the simulated keyboard, its clicker against the simulated game, and the
// player's hotkeys pressed on that keyboard. The test thread is the UI thread: the program's
// tick runs only while the test pumps events, so a test that does not pump holds the UI thread
// as a modal box would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "app/controller.h"
#include "platform/platform.h"
#include "run/input_guard.h"
#include "run/random_clicker.h"
#include "run/random_clicker_trace.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/backend/sandbox_guard_source.h"
#include "sandbox/qt/sandbox_environment.h"
#include "sandbox/sandbox_scene.h"
#include "support/recording_dialogs.h"
#include "support/shipped_data.h"

namespace halvorn::testing {

inline CraftTarget life_target(std::optional<double> minimum) {
  CraftTarget target;
  target.set_id("life");
  target.set_text("# to maximum Life");
  target.set_category("Life");
  target.set_source("explicit");
  target.set_generation("prefix");
  target.set_state("Any");
  target.set_min_value(minimum);
  return target;
}

class CraftRunFixture : public ::testing::Test {
 protected:
  // Before SetUp: the seed and whatever else the scene needs.
  std::uint64_t seed = 6;
  // The program reads the game-data export (its library and base items), as the shipped
  // program does beside its executable.
  bool load_game_data = false;

  void SetUp() override {
    const std::filesystem::path data = HALVORN_GAME_DATA_DIR;
    REQUIRE_SHIPPED_DATA(std::filesystem::exists(data / "repoe_mods.min.json"),
                         "The game-data export is not in " << data);
    folder = std::filesystem::temp_directory_path() /
             ("halvorn-e2e-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    SandboxSceneOptions options;
    options.seed = seed;
    options.data_dir = data;
    scene = make_default_scene(options);
    backend = std::make_unique<SandboxPlatformBackend>(*scene.desktop);
    install_platform_backend(backend.get());
    board = std::make_unique<SandboxHotkeyBoard>(*scene.desktop);
  }

  void TearDown() override {
    if (app) {
      app->close();
      pump_for(std::chrono::milliseconds(50));
      app.reset();
    }
    delete root.data();
    install_platform_backend(nullptr);
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  // Builds the controller as the practice mode does, with quick delays and one target.
  void start_program(const std::function<void(SandboxHotkeyBoard&)>& before = {}) {
    if (before) before(*board);
    root = new QMainWindow;
    AppEnvironment environment = sandbox_app_environment(AppPaths::under(folder), dialogs, *board);
    if (load_game_data) {
      const std::filesystem::path data = HALVORN_GAME_DATA_DIR;
      environment.paths.REPOE_MODS_FILE = data / "repoe_mods.min.json";
      environment.paths.BASE_ITEMS_FILE = data / "base_items.min.json";
    }
    app = std::make_unique<Controller>(*root, std::move(environment));
    app->vars.auto_click_var.set(true);
    app->vars.auto_click_min_var.set_number(0.1);
    app->vars.auto_click_max_var.set_number(0.12);
    app->vars.currency_var.set("Chaos Orb");
    set_targets({life_target(60)});
    pump_until([&] { return board->hotkey_registered(GUARD_MOD_SHIFT, VK_F2_KEY); },
               std::chrono::seconds(10));
    pump_for(std::chrono::milliseconds(100));  // a tick takes the values
  }

  void set_targets(std::vector<CraftTarget> targets) {
    app->targets.replace_all(std::move(targets), /*follow_up=*/false);
  }

  // Runs the UI thread's event loop until the condition holds; false after the time-out.
  bool pump_until(const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }
  void pump_for(std::chrono::milliseconds duration) {
    pump_until([] { return false; }, duration);
  }
  std::string status() { return app->run.status_var.get(); }
  std::vector<TraceStep> trace() { return trace_of(scene.desktop->events()); }
  int clicks() { return count_steps(trace(), TraceStep::Kind::click); }
  bool nothing_held() {
    return scene.desktop->keys_down().empty() && !scene.desktop->left_button_down();
  }
  void hover(std::size_t cell) {
    auto area =
        scene.desktop->with_game([&](SandboxGame& game) { return game.item_cells()[cell].area; });
    scene.desktop->place_pointer(area.center());
  }

  std::filesystem::path folder;
  SandboxScene scene;
  std::unique_ptr<SandboxPlatformBackend> backend;
  std::unique_ptr<SandboxHotkeyBoard> board;
  RecordingDialogs dialogs;
  QPointer<QMainWindow> root;
  std::unique_ptr<Controller> app;
};

}  // namespace halvorn::testing
