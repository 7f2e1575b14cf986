// A smart batch on the whole program: started from the controller, stopped by F2 pressed on the
// simulated keyboard, its status line ending on the completion message.
#include <gtest/gtest.h>

#include "craft_run_fixture.h"
#include "smart_batch/smart_batch_worker.h"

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
  ASSERT_TRUE(pump_until([&] {
    return app->smart_status_var.get().starts_with("Batch complete: ");
  })) << app->smart_status_var.get();
  EXPECT_EQ(app->smart_status_var.get(), "Batch complete: 0 completed, 1 skipped.");
  EXPECT_FALSE(app->run.smart_batch_active.is_set());
  EXPECT_FALSE(app->run.monitoring.is_set());
  EXPECT_TRUE(nothing_held());
  const std::size_t after_stop = applied();
  pump_for(500ms);
  EXPECT_EQ(applied(), after_stop);
  EXPECT_EQ(status(), "Stopped by F2");
}

}  // namespace
}  // namespace halvorn::testing
