// Starting a batch (its checks in order, each refusing before any input) and capturing the
// queue's items and the currency cells.

#include <gtest/gtest.h>

#include "smart_batch_fixture.h"

namespace halvorn::testing {
namespace {

class SmartBatchStart : public SmartBatchFixture {};

TEST_F(SmartBatchStart, EachCheckRefusesWithItsBoxBeforeAnyInput) {
  struct Case {
    const char* what;
    const char* mode;
    bool queued;
    int targets;
    std::vector<std::string> cells;
    long long exalted;
    const char* kind;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"another mode", "Explicit Spam", true, 2, {}, 2, "info",
       "Choose Fracture Batch or Magic Annul + Augment in the top Mode selector."},
      {"an empty queue", FRACTURE_BATCH_MODE, false, 2, {}, 2, "warning",
       "Capture at least one inventory item first."},
      {"no target", FRACTURE_BATCH_MODE, true, 0, {}, 2, "warning",
       "Select the modifier you want before starting."},
      {"one target", MAGIC_ANNUL_AUGMENT_MODE, true, 1, {}, 2, "warning",
       "This mode needs two selected modifier targets."},
      {"missing cells, sorted", FRACTURE_BATCH_MODE, true, 1, {"Preserved Rib"}, 2, "warning",
       "Capture these currency cells first:\n\nChaos Orb\nExalted Orb\nFracturing Orb"},
      {"no Exalted cell needed at 0", FRACTURE_BATCH_MODE, true, 1, {"Chaos Orb"}, 0, "warning",
       "Capture these currency cells first:\n\nFracturing Orb"},
      {"magic recipe cells", MAGIC_ANNUL_AUGMENT_MODE, true, 2, {}, 2, "warning",
       "Capture these currency cells first:\n\nOrb of Annulment\nPerfect Orb of Augmentation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.boxes.clear();
    vars.smart_item_positions = SettingsJson::array();
    vars.smart_currency_positions = SettingsJson::object();
    if (c.queued) queue_item(0, item("Sapphire Ring", 82, "Rare"));
    capture_cells(c.cells);
    std::vector<CraftTarget> chosen = {life_target(), fire_target()};
    chosen.resize(static_cast<std::size_t>(c.targets));
    set_targets(chosen);
    vars.smart_exalted_count_var.set_number(c.exalted);
    vars.craft_mode_var.set(c.mode);
    smart->start_smart_batch();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, c.kind);
    EXPECT_EQ(dialogs.boxes[0].title, "Smart batch");
    EXPECT_EQ(dialogs.boxes[0].text, c.text);
    EXPECT_FALSE(smart->running());
    EXPECT_FALSE(run.monitoring.is_set());
    EXPECT_TRUE(desktop->events().empty());
  }
}

TEST_F(SmartBatchStart, AnUnreadableLimitIsRefusedAndThePlayersTargetsStayAsTheyWere) {
  capture_cells({"Chaos Orb", "Exalted Orb", "Fracturing Orb"});
  queue_item(0, item("Sapphire Ring", 82, "Rare"));
  CraftTarget broken = life_target();
  broken.set_member("min_value", "lots");
  set_targets({broken});
  vars.craft_mode_var.set(FRACTURE_BATCH_MODE);
  smart->start_smart_batch();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_TRUE(dialogs.boxes[0].text.ends_with("No currency was used.")) << dialogs.boxes[0].text;
  EXPECT_FALSE(smart->running());
  EXPECT_EQ(targets.selected_targets()[0].state(), "Fractured");
}

class SmartBatchWhileRunning : public SmartBatchStart {
 protected:
  SmartBatchWhileRunning() { real_time = true; }
};

TEST_F(SmartBatchWhileRunning, ASecondStartAndACaptureAreRefused) {
  set_targets({life_target(100000)});
  capture_cells({"Chaos Orb", "Exalted Orb", "Fracturing Orb", "Preserved Collarbone"});
  queue_item(0, item("Sapphire Ring", 82, "Rare"));
  vars.craft_mode_var.set(FRACTURE_BATCH_MODE);
  smart->start_smart_batch();
  ASSERT_TRUE(smart->running());
  EXPECT_EQ(smart->smart_status_var.get(), "Running Fracture Batch. Press F2 to stop immediately.");
  smart->start_smart_batch();
  EXPECT_EQ(smart->smart_status_var.get(), SMART_BUSY_STATUS);
  smart->schedule_smart_capture("currency");
  EXPECT_TRUE(scheduled.empty());
  EXPECT_EQ(window.hidden, 0);

  smart->stop_smart_batch();
  EXPECT_EQ(smart->smart_status_var.get(), "Smart batch stopped. All held input was released.");
  ASSERT_TRUE(wait_for_end());
  EXPECT_TRUE(nothing_held());
  // Where the stop met the worker decides whether the slot counts as skipped.
  EXPECT_TRUE(statuses().back().starts_with("Batch complete: 0 completed, ")) << posted.back();
}

TEST_F(SmartBatchStart, CapturesStoreTheHoveredCellAndAlwaysShowTheWindowAgain) {
  const ScreenPoint ring_cell = inventory_cell_area(0, 0).center();
  desktop->with_game([&](SandboxGame& game) {
    game.item_cells()[inventory_index(0, 0)].item =
        make_sandbox_item(*rules, game.rng(), "Sapphire Ring", 82, "Rare");
  });
  auto capture = [&](const char* kind) {
    scheduled.clear();
    smart->schedule_smart_capture(kind);
    EXPECT_EQ(smart->smart_status_var.get(),
              "Capture in 3 seconds: hover the requested PoE 2 cell.");
    ASSERT_EQ(scheduled.size(), 1u);
    scheduled[0]();
  };
  int refreshed = 0;
  smart->add_lists_listener([&] { ++refreshed; });

  desktop->place_pointer(ring_cell);
  capture("item");
  EXPECT_EQ(smart->smart_status_var.get(), "Added Sapphire Ring, ilvl 82, to the smart queue.");
  ASSERT_EQ(smart->queue().size(), 1u);
  EXPECT_EQ(smart->queue()[0].position, ring_cell);
  EXPECT_EQ(smart->queue()[0].summary_text(), "Sapphire Ring \u00b7 Rings");
  EXPECT_EQ(smart->queue()[0].item_class, "Rings");

  vars.smart_currency_var.set("Ancient Rib");
  desktop->place_pointer({300, 400});
  capture("currency");
  EXPECT_EQ(smart->smart_status_var.get(), "Captured Ancient Rib at X 300, Y 400.");
  EXPECT_EQ(smart->currency_cells().find("Ancient Rib"), (ScreenPoint{300, 400}));
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(saves, 2);

  // Over an empty cell, and with another window in front: the box, and the window back.
  desktop->place_pointer(inventory_cell_area(5, 0).center());
  capture("item");
  desktop->bring_to_front(halvorn_window);
  capture("currency");
  ASSERT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_EQ(dialogs.boxes[0].title, "Smart capture");
  EXPECT_EQ(dialogs.boxes[0].text, "The hovered cell did not produce readable advanced item text.");
  EXPECT_EQ(dialogs.boxes[1].text,
            "Path of Exile 2 must be focused when the position is captured.");
  EXPECT_EQ(smart->smart_status_var.get(), dialogs.boxes[1].text);
  EXPECT_EQ(smart->queue().size(), 1u);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(window.hidden, 4);
  EXPECT_EQ(window.shown, 4);
  EXPECT_TRUE(desktop->events().size() > 0);  // the copies' keys
  for (const SandboxRecordedEvent& recorded : desktop->events()) {
    EXPECT_NE(recorded.event.kind, InputEventKind::left_down);  // no click is sent
    EXPECT_NE(recorded.event.kind, InputEventKind::right_down);
  }
}

TEST_F(SmartBatchStart, RemovingRowsGoesFromTheHighestIndexAndPassesOverOutsideOnes) {
  for (int column = 0; column < 4; ++column) queue_item(column, item("Sapphire Ring", 82, "Rare"));
  vars.smart_item_positions[2]["summary"] = 7;  // stored in another shape: kept as it is
  smart->remove_smart_item({});
  EXPECT_EQ(saves, 0);
  smart->remove_smart_item({3, 0, 9, 3});
  ASSERT_EQ(vars.smart_item_positions.size(), 2u);
  EXPECT_EQ(vars.smart_item_positions[1]["summary"], 7);
  EXPECT_EQ(smart->queue()[1].summary_text(), "Captured item");
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace halvorn::testing
