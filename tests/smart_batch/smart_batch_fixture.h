#pragma once
// A smart batch on the simulated desktop: the component with its real worker thread, the game
// in front with the standard inventory and a stocked stash. On the simulated clock's virtual
// time the batch's fixed waits cost nothing and several hundred applications end at once; a
// test that acts while a batch runs takes real time instead, so the batch is still running
// whatever the machine's load.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "item_data/base_item_catalog.h"
#include "run/run_control.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/sandbox_clock.h"
#include "sandbox/sandbox_desktop.h"
#include "sandbox/sandbox_scene.h"
#include "settings/settings_vars.h"
#include "smart_batch/smart_batch.h"
#include "smart_batch/smart_batch_worker.h"
#include "support/recording_dialogs.h"
#include "targets/target_list.h"
#include "support/shipped_data.h"

namespace halvorn::testing {

inline CraftTarget target_of(const char* id, const char* text, const char* generation,
                             std::optional<double> minimum = std::nullopt) {
  CraftTarget target;
  target.set_id(id);
  target.set_text(text);
  target.set_category("Test");
  target.set_source("explicit");
  target.set_generation(generation);
  target.set_state("Fractured");  // the batch replaces it with "Any"
  target.set_min_value(minimum);
  return target;
}
inline CraftTarget life_target(std::optional<double> minimum = std::nullopt) {
  return target_of("life", "# to maximum Life", "prefix", minimum);
}
inline CraftTarget fire_target() { return target_of("fire", "#% to Fire Resistance", "suffix"); }

class RecordingWindow final : public CaptureWindow {
 public:
  void hide(const Observable<std::string>&) override { ++hidden; }
  void show_without_focus() override { ++shown; }
  int hidden = 0;
  int shown = 0;
};

class SmartBatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path data = HALVORN_GAME_DATA_DIR;
    rules = load_sandbox_rules(data);
    REQUIRE_SHIPPED_DATA(rules->loaded(), "The game-data export is not in " << data);
    bases = std::make_unique<BaseItemCatalog>(data / "base_items.min.json");
    auto game = std::make_unique<SandboxGame>(rules, 11);
    add_standard_layout(*game, 600);
    desktop = std::make_unique<SandboxDesktop>(real_time ? nullptr
                                                         : std::make_shared<VirtualSandboxClock>());
    halvorn_window = desktop->add_window("Halvorn", "halvorn-sandbox");
    desktop->attach_game(std::move(game));
    backend = std::make_unique<SandboxPlatformBackend>(*desktop);
    install_platform_backend(backend.get());
    smart = std::make_unique<SmartBatch>(
        vars, run, targets, bases.get(), dialogs, window,
        [this](int ms, std::function<void()> step) {
          scheduled_ms += ms;
          scheduled.push_back(std::move(step));
        },
        [this] { ++saves; });
  }
  void TearDown() override {
    smart.reset();
    install_platform_backend(nullptr);
  }

  CraftItem item(std::string_view base, int level, std::string_view rarity,
                 const std::vector<std::string>& modifiers = {}) {
    return desktop->with_game([&](SandboxGame& game) {
      return make_sandbox_item(*rules, game.rng(), base, level, rarity, modifiers);
    });
  }
  // Puts the item into inventory cell (column, 0) and queues that cell.
  void queue_item(int column, CraftItem placed) {
    const ScreenPoint centre = inventory_cell_area(column, 0).center();
    desktop->with_game([&](SandboxGame& game) {
      game.item_cells()[inventory_index(column, 0)].item = std::move(placed);
    });
    QueuedItemSlot slot;
    slot.position = centre;
    slot.summary = "queued";
    slot.item_level = 1;
    vars.smart_item_positions.push_back(slot.to_json());
  }
  void capture_cells(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const ScreenPoint cell = desktop->with_game([&](SandboxGame& game) {
        return game.currency_cells()[*game.currency_cell_named(name)].area.center();
      });
      vars.smart_currency_positions[name] = SettingsJson::array({cell.x, cell.y});
    }
  }
  void set_targets(std::vector<CraftTarget> chosen) {
    targets.replace_all(std::move(chosen), /*follow_up=*/false);
  }

  // Presses the start button and lets its countdown run out (the scheduled steps at once).
  void press_start() {
    scheduled.clear();
    smart->start_smart_batch();
    while (!scheduled.empty()) {
      auto step = std::move(scheduled.front());
      scheduled.erase(scheduled.begin());
      step();
    }
  }
  // Waits (real time, generously) until the worker has finished.
  bool wait_for_end(std::chrono::seconds timeout = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (smart->running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !smart->running();
  }
  // The smart status texts posted so far, in order.
  std::vector<std::string> statuses() {
    for (const UiEvent& event : run.ui_events.drain(100000)) {
      if (event.kind == UiEventKind::smart_status) posted.push_back(event.payload);
      if (event.kind == UiEventKind::craft_attempt) attempts.push_back(event.payload);
    }
    return posted;
  }
  // The currencies the game applied to inventory cell (column, 0), in order.
  std::vector<std::string> applied_to(int column) {
    std::vector<std::string> names;
    desktop->with_game([&](SandboxGame& game) {
      for (const SandboxApplication& application : game.applications()) {
        if (application.item_cell != inventory_index(column, 0)) continue;
        names.push_back(application.applied
                            ? application.currency
                            : application.currency + " refused: " + application.reason);
      }
    });
    return names;
  }
  bool nothing_held() {
    return desktop->keys_down().empty() && !desktop->left_button_down() &&
           !desktop->right_button_down();
  }

  bool real_time = false;  // set before SetUp
  std::shared_ptr<const CraftingRules> rules;
  std::unique_ptr<BaseItemCatalog> bases;
  std::unique_ptr<SandboxDesktop> desktop;
  int halvorn_window = 0;
  std::unique_ptr<SandboxPlatformBackend> backend;
  SettingsVars vars;
  TargetList targets;
  RunControl run{targets.state_lock()};
  RecordingDialogs dialogs;
  RecordingWindow window;
  std::vector<std::function<void()>> scheduled;
  int scheduled_ms = 0;  // the delays of every step scheduled so far, added up
  int saves = 0;
  std::unique_ptr<SmartBatch> smart;
  std::vector<std::string> posted;
  std::vector<std::string> attempts;
};

}  // namespace halvorn::testing
