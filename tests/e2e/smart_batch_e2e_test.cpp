// A smart batch on the whole program: items and currency cells captured and the batch started
// through the Smart Craft pages' own buttons, the countdown with the game in front or not, and a
// batch stopped by F2 pressed on the simulated keyboard.
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>

#include "craft_run_fixture.h"
#include "history/roll_record.h"
#include "smart_batch/smart_batch.h"
#include "smart_batch/smart_batch_worker.h"
#include "ui/widgets/icon_menu_select.h"

namespace halvorn::testing {
namespace {

using namespace std::chrono_literals;

class SmartBatchEndToEnd : public CraftRunFixture {
 protected:
  void SetUp() override {
    load_game_data = true;
    CraftRunFixture::SetUp();
  }
  std::size_t applied() {
    return scene.desktop->with_game([](SandboxGame& game) { return game.applications().size(); });
  }
};

TEST_F(SmartBatchEndToEnd, F2DuringChaosRollsEndsTheBatchWithTheCompletionMessageLast) {
  start_program();
  set_targets({life_target(100000)});  // never met
  scene.desktop->with_game([&](SandboxGame& game) {
    game.set_cursor_currency(std::nullopt);
    for (const char* name : {"Chaos Orb", "Exalted Orb", "Fracturing Orb", "Preserved Collarbone"}) {
      const ScreenPoint cell = game.currency_cells()[*game.currency_cell_named(name)].area.center();
      app->vars.smart_currency_positions[name] = SettingsJson::array({cell.x, cell.y});
    }
    const ScreenPoint ring = game.item_cells()[scene.rare_item_cell].area.center();
    app->vars.smart_item_positions.push_back(
        {{"x", ring.x}, {"y", ring.y}, {"summary", "ring"}, {"item_level", 82},
         {"item_class", "Rings"}, {"base_type", ""}});
  });
  app->vars.craft_mode_var.set(FRACTURE_BATCH_MODE);
  app->smart.start_smart_batch();
  ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
  ASSERT_TRUE(pump_until([&] { return applied() >= 2; })) << app->smart_status_var.get();

  board->press(VK_F2_KEY);
  const std::string stopped =
      "Smart batch stopped: F2 or STOP was pressed \u00b7 0 completed, 0 skipped.";
  ASSERT_TRUE(pump_until([&] { return app->smart_status_var.get() == stopped; }))
      << app->smart_status_var.get();
  EXPECT_FALSE(app->run.smart_batch_active.is_set());
  EXPECT_FALSE(app->run.monitoring.is_set());
  EXPECT_TRUE(nothing_held());
  const std::size_t after_stop = applied();
  pump_for(500ms);
  EXPECT_EQ(applied(), after_stop);
  EXPECT_EQ(status(), "Stopped by F2");

  // Each application whose read came back is in the roll history, as one batch.
  ASSERT_TRUE(app->history.wait_until_written(10s));
  std::vector<RollRecord> records;
  for (const auto& file : history_files(app->history.folder())) {
    const HistoryFileContent content = read_history_file(file);
    records.insert(records.end(), content.records.begin(), content.records.end());
  }
  EXPECT_GE(records.size() + 1, after_stop);  // the last click may have been cut before its read
  EXPECT_LE(records.size(), after_stop);
  for (const RollRecord& record : records) {
    EXPECT_EQ(record.currency, "Chaos Orb");
    EXPECT_EQ(record.run, records.front().run);
    EXPECT_FALSE(record.targets_met);
  }
}

// The player's way: capture two magic rings and the two currency cells with the pages' buttons,
// choose Magic Annul + Augment in the top bar, press RUN SELECTED SMART BATCH (which puts
// Halvorn in front) and bring the game back during the countdown, or not.
class SmartBatchCountdownEndToEnd : public SmartBatchEndToEnd {
 protected:
  QPushButton* button(const QString& text) {
    for (QPushButton* found : root->findChildren<QPushButton*>())
      if (found->text() == text) return found;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
  }
  // The selector offering `value` (the currency cell's offers the bones, the top bar's the
  // modes).
  IconMenuSelect* selector_offering(const std::string& value) {
    // The selector has no meta-object of its own: findChildren would take every button.
    for (QPushButton* candidate : root->findChildren<QPushButton*>()) {
      auto* found = dynamic_cast<IconMenuSelect*>(candidate);
      if (!found) continue;
      const auto& values = found->values();
      if (std::find(values.begin(), values.end(), value) != values.end()) return found;
    }
    ADD_FAILURE() << "no selector offers " << value;
    return nullptr;
  }
  // Presses a capture button over `point` and waits for its three-second countdown.
  void capture_with(const QString& text, ScreenPoint point) {
    const std::string before = app->smart_status_var.get();
    scene.desktop->place_pointer(point);
    button(text)->click();
    ASSERT_TRUE(pump_until(
        [&] {
          const std::string now = app->smart_status_var.get();
          return now.starts_with("Added ") || now.starts_with("Captured ");
        },
        std::chrono::seconds(20)))
        << app->smart_status_var.get();
    app->smart_status_var.set(before);
  }
  void capture_everything() {
    const auto rules = load_sandbox_rules(HALVORN_GAME_DATA_DIR);
    scene.desktop->with_game([](SandboxGame& game) { game.set_cursor_currency(std::nullopt); });
    std::vector<ScreenPoint> rings;
    for (int column : {0, 1}) {
      const std::size_t cell = inventory_index(column, 3);
      rings.push_back(scene.desktop->with_game([&](SandboxGame& game) {
        game.item_cells()[cell].item =
            make_sandbox_item(*rules, game.rng(), "Sapphire Ring", 82, "Magic",
                              {"IncreasedMana9", "FireResist7"});
        return game.item_cells()[cell].area.center();
      }));
    }
    for (const ScreenPoint ring : rings) capture_with("Capture Inventory Item", ring);
    rings_ = rings;
    IconMenuSelect* currency = selector_offering("Ancient Collarbone");
    for (const char* name : {"Orb of Annulment", "Perfect Orb of Augmentation"}) {
      currency->choose(name);
      const ScreenPoint cell = scene.desktop->with_game([&](SandboxGame& game) {
        return game.currency_cells()[*game.currency_cell_named(name)].area.center();
      });
      capture_with("Capture Selected Currency", cell);
    }
    ASSERT_EQ(app->smart.queue().size(), 2u);
    selector_offering(MAGIC_ANNUL_AUGMENT_MODE)->choose(MAGIC_ANNUL_AUGMENT_MODE);
    // Both rings show both already: each slot is read and completed without currency, so the
    // outcome does not depend on the rolls (the recipe has its own tests).
    CraftTarget mana = life_target(std::nullopt);
    mana.set_id("mana");
    mana.set_text("# to maximum Mana");
    CraftTarget fire = mana;
    fire.set_id("fire");
    fire.set_text("#% to Fire Resistance");
    fire.set_generation("suffix");
    set_targets({mana, fire});
  }
  std::vector<ScreenPoint> rings_;
};

TEST_F(SmartBatchCountdownEndToEnd, TheRunButtonCountsDownAndTheBatchRunsWithTheGameInFront) {
  start_program();
  capture_everything();
  scene.desktop->bring_to_front(scene.halvorn_window);  // pressing the button
  button("RUN SELECTED SMART BATCH")->click();
  EXPECT_EQ(app->smart_status_var.get(),
            "Smart batch in 3 seconds: bring Path of Exile 2 to the front.");
  ASSERT_NE(app->capture_window.badge(), nullptr);  // the countdown stays in sight
  ASSERT_TRUE(pump_until([&] {
    return app->capture_window.badge() &&
           app->capture_window.badge()->text() ==
               "Smart batch in 2 seconds: bring Path of Exile 2 to the front.";
  }));
  scene.desktop->bring_to_front(scene.game_window);  // the player goes back to the game
  ASSERT_TRUE(pump_until(
      [&] { return app->smart_status_var.get().starts_with("Batch complete: "); }))
      << app->smart_status_var.get();
  EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
  EXPECT_EQ(app->smart_status_var.get(), "Batch complete: 2 completed, 0 skipped.");
  EXPECT_EQ(app->capture_window.badge(), nullptr);
  const std::vector<ScreenPoint> moves = scene.desktop->pointer_moves();
  for (const ScreenPoint ring : rings_)
    EXPECT_NE(std::find(moves.begin(), moves.end(), ring), moves.end());  // each slot was read
  EXPECT_TRUE(nothing_held());
}

TEST_F(SmartBatchCountdownEndToEnd, WithHalvornStillInFrontTheBatchSendsNothingAndSaysWhy) {
  start_program();
  capture_everything();
  const std::size_t events_before = scene.desktop->events().size();
  const std::size_t moves_before = scene.desktop->pointer_moves().size();
  scene.desktop->bring_to_front(scene.halvorn_window);
  button("RUN SELECTED SMART BATCH")->click();
  ASSERT_TRUE(pump_until([&] { return !app->smart.running(); }, std::chrono::seconds(20)));
  EXPECT_EQ(app->smart_status_var.get(), SMART_NOT_IN_FRONT_STATUS);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, SMART_NOT_IN_FRONT_STATUS);
  EXPECT_EQ(scene.desktop->events().size(), events_before);
  EXPECT_EQ(scene.desktop->pointer_moves().size(), moves_before);
  EXPECT_EQ(applied(), 0u);
  EXPECT_FALSE(app->run.monitoring.is_set());
}

}  // namespace
}  // namespace halvorn::testing
