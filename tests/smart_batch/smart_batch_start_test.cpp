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
  press_start();
  ASSERT_TRUE(smart->running());
  EXPECT_EQ(smart->smart_status_var.get(), "Running Fracture Batch. Press F2 to stop immediately.");
  const int hidden = window.hidden;
  smart->start_smart_batch();
  EXPECT_EQ(smart->smart_status_var.get(), SMART_BUSY_STATUS);
  smart->schedule_smart_capture("currency");
  EXPECT_TRUE(scheduled.empty());
  EXPECT_EQ(window.hidden, hidden);

  smart->stop_smart_batch();
  EXPECT_EQ(smart->smart_status_var.get(), "Smart batch stopped. All held input was released.");
  ASSERT_TRUE(wait_for_end());
  EXPECT_TRUE(nothing_held());
  EXPECT_EQ(statuses().back(),
            "Smart batch stopped: F2 or STOP was pressed \u00b7 0 completed, 0 skipped.");
}

TEST_F(SmartBatchStart, CapturesStoreTheHoveredCellAndAlwaysShowTheWindowAgain) {
  const ScreenPoint ring_cell = inventory_cell_area(0, 0).center();
  desktop->with_game([&](SandboxGame& game) {
    game.item_cells()[inventory_index(0, 0)].item =
        make_sandbox_item(*rules, game.rng(), "Sapphire Ring", 82, "Rare");
  });
  // The countdown's steps run one by one: it counts the seconds down and captures after three.
  auto capture = [&](const char* kind) {
    scheduled.clear();
    scheduled_ms = 0;
    smart->schedule_smart_capture(kind);
    std::vector<std::string> seen = {smart->smart_status_var.get()};
    while (!scheduled.empty()) {
      auto step = std::move(scheduled.front());
      scheduled.erase(scheduled.begin());
      step();
      seen.push_back(smart->smart_status_var.get());
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "Capture in 3 seconds: hover the requested PoE 2 cell.");
    EXPECT_EQ(seen[1], "Capture in 2 seconds: hover the requested PoE 2 cell.");
    EXPECT_EQ(seen[2], "Capture in 1 second: hover the requested PoE 2 cell.");
    EXPECT_EQ(scheduled_ms, 3000);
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

class SmartBatchCountdown : public SmartBatchStart {
 protected:
  void prepare_fracture_batch() {
    set_targets({life_target()});
    capture_cells({"Chaos Orb", "Exalted Orb", "Fracturing Orb", "Preserved Collarbone"});
    queue_item(0, item("Sapphire Ring", 82, "Rare", {"IncreasedLife5"}));
    vars.craft_mode_var.set(FRACTURE_BATCH_MODE);
  }
  // Runs the countdown's steps one by one, with `between` after each, and returns the
  // status line seen after each step.
  std::vector<std::string> count_down(const std::function<void()>& between = {}) {
    std::vector<std::string> seen = {smart->smart_status_var.get()};
    while (!scheduled.empty()) {
      auto step = std::move(scheduled.front());
      scheduled.erase(scheduled.begin());
      if (between) between();
      step();
      seen.push_back(smart->smart_status_var.get());
    }
    return seen;
  }
  bool no_input_sent() { return desktop->events().empty() && desktop->pointer_moves().empty(); }
};

TEST_F(SmartBatchCountdown, TheButtonHidesTheWindowCountsDownAndStartsWithTheGameInFront) {
  prepare_fracture_batch();
  // The press puts Halvorn in front; the player brings the game back during the countdown.
  desktop->bring_to_front(halvorn_window);
  smart->start_smart_batch();
  EXPECT_EQ(window.hidden, 1);
  EXPECT_TRUE(smart->running());  // no second start or capture during the countdown
  EXPECT_TRUE(no_input_sent());
  const auto seen = count_down([&] {
    EXPECT_TRUE(no_input_sent());
    desktop->bring_to_front(desktop->game_window_id());
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "Smart batch in 3 seconds: bring Path of Exile 2 to the front.");
  EXPECT_EQ(seen[1], "Smart batch in 2 seconds: bring Path of Exile 2 to the front.");
  EXPECT_EQ(seen[2], "Smart batch in 1 second: bring Path of Exile 2 to the front.");
  EXPECT_EQ(seen[3], "Running Fracture Batch. Press F2 to stop immediately.");
  EXPECT_EQ(window.shown, 1);
  ASSERT_TRUE(wait_for_end());
  EXPECT_EQ(statuses().back(), "Batch complete: 1 completed, 0 skipped.");
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SmartBatchCountdown, WithoutTheGameInFrontOrAfterAStopNothingIsSent) {
  struct Case {
    const char* what;
    bool stop_during_countdown;
    const char* status;
    std::size_t boxes;
  };
  const std::vector<Case> cases = {
      {"Halvorn still in front", false, SMART_NOT_IN_FRONT_STATUS, 1},
      {"F2 during the countdown", true, SMART_COUNTDOWN_STOPPED_STATUS, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.boxes.clear();
    window.shown = 0;
    prepare_fracture_batch();
    desktop->bring_to_front(c.stop_during_countdown ? desktop->game_window_id() : halvorn_window);
    smart->start_smart_batch();
    count_down([&] {
      if (c.stop_during_countdown) run.monitoring.clear();  // what F2 does
    });
    EXPECT_EQ(smart->smart_status_var.get(), c.status);
    ASSERT_EQ(dialogs.boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(dialogs.boxes[0].text, SMART_NOT_IN_FRONT_STATUS);
    }
    EXPECT_EQ(window.shown, 1);
    EXPECT_FALSE(smart->running());
    EXPECT_FALSE(run.monitoring.is_set());
    EXPECT_FALSE(run.smart_batch_active.is_set());
    EXPECT_TRUE(no_input_sent());
    EXPECT_TRUE(statuses().empty());
  }
}

// F2 during a countdown (the controller's cancel): the window comes back at once, and the
// countdown's remaining steps capture or start nothing.
TEST_F(SmartBatchCountdown, CancellingACountdownEndsItAtOnce) {
  EXPECT_FALSE(smart->cancel_countdown());  // none runs
  struct Case {
    const char* what;
    std::function<void()> begin;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"a capture", [&] { smart->schedule_smart_capture("currency"); },
       SMART_CAPTURE_CANCELLED_STATUS},
      {"the batch",
       [&] {
         prepare_fracture_batch();
         smart->start_smart_batch();
         run.monitoring.clear();  // what the guard does on F2 before the event reaches here
       },
       SMART_COUNTDOWN_STOPPED_STATUS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.shown = 0;
    scheduled.clear();
    desktop->bring_to_front(desktop->game_window_id());
    c.begin();
    ASSERT_FALSE(scheduled.empty());
    EXPECT_TRUE(smart->cancel_countdown());
    EXPECT_EQ(smart->smart_status_var.get(), c.status);
    EXPECT_EQ(window.shown, 1);
    EXPECT_FALSE(smart->running());
    EXPECT_FALSE(run.monitoring.is_set());
    EXPECT_FALSE(run.smart_batch_active.is_set());
    count_down();  // the timers already armed
    EXPECT_EQ(smart->smart_status_var.get(), c.status);
    EXPECT_EQ(window.shown, 1);
    if (std::string(c.what) == "a capture") {  // nothing was captured
      EXPECT_FALSE(smart->currency_cells().find(vars.smart_currency_var.get()));
    }
    EXPECT_TRUE(no_input_sent());
    EXPECT_TRUE(dialogs.boxes.empty());
  }
}

TEST(SmartBatchPlan, TheJobTakesTheTargetsTheModeNeedsAsAnyAndKeepsTheLevelsInOrder) {
  SettingsJson stored = {{"Chaos Orb", {1, 2}}, {"Fracturing Orb", {3, 4}},
                         {"Orb of Annulment", {5, 6}}, {"Perfect Orb of Augmentation", {7, 8}}};
  const SmartCurrencyCells cells(stored);
  SmartBatchRequest request;
  request.items = {QueuedItemSlot{}};
  request.selected = {life_target(), fire_target(), target_of("mana", "# to maximum Mana", "prefix")};
  request.minimum_item_level = -5;
  request.maximum_item_level = -9;  // below the minimum: raised to it
  request.exalted_count = 0;
  for (const char* mode : {FRACTURE_BATCH_MODE, MAGIC_ANNUL_AUGMENT_MODE}) {
    SCOPED_TRACE(mode);
    request.mode = mode;
    const SmartBatchPlan plan = plan_smart_batch(request, cells);
    const auto* job = std::get_if<SmartBatchJob>(&plan);
    ASSERT_NE(job, nullptr) << std::get<SmartBatchRefusal>(plan).text;
    EXPECT_EQ(job->targets.size(), std::string(mode) == FRACTURE_BATCH_MODE ? 1u : 2u);
    for (const CraftTarget& target : job->targets) EXPECT_EQ(target.state(), "Any");
    EXPECT_EQ(job->targets[0].id(), "life");
    EXPECT_EQ(job->minimum_item_level, 1);
    EXPECT_EQ(job->maximum_item_level, 1);
  }
  EXPECT_EQ(request.selected[0].state(), "Fractured");  // the player's targets stay as they were
}

}  // namespace
}  // namespace halvorn::testing
