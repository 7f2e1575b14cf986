// The batch worker on the simulated game: both recipes, skips, limits, stops and the order of
// the status texts, with real threads.

#include <gtest/gtest.h>

#include "platform/elevation_check.h"
#include "smart_batch_fixture.h"

namespace halvorn::testing {
namespace {

const std::vector<std::string> FRACTURE_CELLS = {"Chaos Orb", "Exalted Orb", "Fracturing Orb",
                                                 "Preserved Collarbone", "Ancient Collarbone"};

class SmartBatchRun : public SmartBatchFixture {
 protected:
  void start(const char* mode) {
    vars.craft_mode_var.set(mode);
    press_start();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
    ASSERT_TRUE(wait_for_end());
  }
  // A rare ring that Chaos Orbs can reroll, without the life modifier.
  CraftItem rolling_ring() {
    return item("Sapphire Ring", 82, "Rare", {"FireResist3", "ColdResist3", "LightningResist3"});
  }
  CraftItem ring_with_life(int level = 82) {
    return item("Sapphire Ring", level, "Rare", {"IncreasedLife5", "FireResist3", "ColdResist3"});
  }
};

TEST_F(SmartBatchRun, FractureBatchSkipsWhatFailsValidationAndGoesOn) {
  set_targets({life_target(), fire_target()});
  capture_cells(FRACTURE_CELLS);
  vars.smart_min_ilvl_var.set_number(50);
  CraftItem corrupted = ring_with_life();
  corrupted.corrupted = true;
  queue_item(0, ring_with_life());  // already shows the target: no Chaos Orb
  queue_item(1, std::move(corrupted));
  queue_item(2, ring_with_life(40));  // below the batch's minimum level
  queue_item(3, ring_with_life());
  start(FRACTURE_BATCH_MODE);

  const auto texts = statuses();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "Fracture attempted on slot 1; continuing regardless of the result.");
  EXPECT_EQ(texts[1], "Skipped slot 2: Corrupted items are excluded from smart batches.");
  EXPECT_TRUE(texts[2].starts_with("Skipped slot 3: Item level 40")) << texts[2];
  EXPECT_EQ(texts[3], "Fracture attempted on slot 4; continuing regardless of the result.");
  EXPECT_EQ(texts[4], "Batch complete: 2 completed, 2 skipped.");
  const std::vector<std::string> recipe = {"Exalted Orb", "Exalted Orb", "Preserved Collarbone",
                                           "Fracturing Orb"};
  EXPECT_EQ(applied_to(0), recipe);
  EXPECT_TRUE(applied_to(1).empty());
  EXPECT_TRUE(applied_to(2).empty());
  EXPECT_EQ(applied_to(3), recipe);
  EXPECT_FALSE(run.monitoring.is_set());
  EXPECT_FALSE(run.smart_batch_active.is_set());
  EXPECT_TRUE(nothing_held());
  EXPECT_FALSE(vars.auto_click_var.get());  // timed clicking is switched off for the batch
}

TEST_F(SmartBatchRun, ChaosRollsStopAtTheSafetyLimitAndTheBoneFollowsTheTierAndClass) {
  set_targets({life_target(100000)});  // no roll reaches it
  capture_cells(FRACTURE_CELLS);
  vars.smart_exalted_count_var.set_number(0);
  vars.smart_bone_tier_var.set("Ancient");
  queue_item(0, rolling_ring());
  queue_item(1, rolling_ring());
  start(FRACTURE_BATCH_MODE);

  const auto texts = statuses();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Slot 1 stopped after the 500-Chaos safety limit.");
  EXPECT_EQ(texts[1], "Slot 2 stopped after the 500-Chaos safety limit.");
  EXPECT_EQ(texts[2], "Batch complete: 0 completed, 2 skipped.");
  EXPECT_EQ(applied_to(0), std::vector<std::string>(500, "Chaos Orb"));
  EXPECT_EQ(attempts.size(), 1000u);

  // Reachable now: no Exalted Orb (setting 0), then the Ancient Collarbone of a ring.
  set_targets({life_target()});
  vars.smart_item_positions = SettingsJson::array();
  posted.clear();
  queue_item(2, ring_with_life());
  start(FRACTURE_BATCH_MODE);
  EXPECT_EQ(applied_to(2), (std::vector<std::string>{"Ancient Collarbone", "Fracturing Orb"}));
}

TEST_F(SmartBatchRun, AnItemWithoutABoneOrWithoutItsCellIsSkipped) {
  set_targets({life_target()});
  capture_cells({"Chaos Orb", "Exalted Orb", "Fracturing Orb"});
  vars.smart_bone_tier_var.set("Ancient");
  queue_item(0, item("Sapphire Ring", 82, "Rare"));      // no Ancient Collarbone captured
  queue_item(1, item("Tribal Mask", 82, "Rare"));        // a helmet: Rib, not captured
  queue_item(2, item("Twig Focus", 82, "Rare"));         // no bone at all
  start(FRACTURE_BATCH_MODE);
  const auto texts = statuses();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Skipped Sapphire Ring: capture the matching Ancient Collarbone cell first.");
  EXPECT_TRUE(texts[1].ends_with(": capture the matching Ancient Rib cell first.")) << texts[1];
  EXPECT_EQ(texts[2], "Skipped Twig Focus: capture the matching Ancient Unsupported cell first.");
  EXPECT_EQ(texts[3], "Batch complete: 0 completed, 3 skipped.");
  for (int column = 0; column < 3; ++column) EXPECT_TRUE(applied_to(column).empty());
}

TEST_F(SmartBatchRun, MagicAnnulAugmentAlternatesByTheExplicitCountUntilBothTargets) {
  // Both can come from a Perfect Orb of Augmentation (modifier level 70 and above).
  set_targets({target_of("mana", "# to maximum Mana", "prefix"), fire_target()});
  capture_cells({"Orb of Annulment", "Perfect Orb of Augmentation"});
  queue_item(0, item("Sapphire Ring", 82, "Magic", {"FireResist7"}));
  queue_item(1, item("Sapphire Ring", 82, "Magic", {"IncreasedEvasionRating9", "FireResist7"}));
  queue_item(2, item("Sapphire Ring", 82, "Rare", {"FireResist7"}));  // not magic
  start(MAGIC_ANNUL_AUGMENT_MODE);

  const auto texts = statuses();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Both targets found on slot 1.");
  EXPECT_EQ(texts[1], "Both targets found on slot 2.");
  EXPECT_EQ(texts[2], "Skipped slot 3: Magic Annul + Augment requires a magic item.");
  EXPECT_EQ(texts[3], "Batch complete: 2 completed, 1 skipped.");
  const auto first = applied_to(0);
  const auto second = applied_to(1);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(first.front(), "Perfect Orb of Augmentation");  // one explicit modifier
  EXPECT_EQ(second.front(), "Orb of Annulment");            // two
  // Each annulment leaves one modifier, which the next application augments.
  for (const auto* sequence : {&first, &second}) {
    for (std::size_t i = 1; i < sequence->size(); ++i) {
      if ((*sequence)[i - 1] == "Orb of Annulment") {
        EXPECT_EQ((*sequence)[i], "Perfect Orb of Augmentation");
      }
    }
  }
  EXPECT_TRUE(applied_to(2).empty());  // skipped after one re-read, before any currency
}

class SmartBatchStop : public SmartBatchRun {
 protected:
  SmartBatchStop() { real_time = true; }
};

TEST_F(SmartBatchStop, F2DuringChaosRollsEndsTheBatchWithoutAnotherClick) {
  set_targets({life_target(100000)});
  capture_cells(FRACTURE_CELLS);
  queue_item(0, rolling_ring());
  queue_item(1, rolling_ring());
  vars.craft_mode_var.set(FRACTURE_BATCH_MODE);
  press_start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (applied_to(0).size() < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.monitoring.clear();  // what F2 does on the guard's thread
  const std::size_t at_stop = applied_to(0).size();
  ASSERT_TRUE(wait_for_end());

  EXPECT_LE(applied_to(0).size(), at_stop + 1);  // at most the click already under way
  EXPECT_TRUE(applied_to(1).empty());
  // A stop is not the safety limit, and the last line says what ended the batch.
  EXPECT_EQ(statuses(), std::vector<std::string>{
                            "Smart batch stopped: F2 or STOP was pressed \u00b7 0 completed, 0 skipped."});
  EXPECT_TRUE(nothing_held());
}

TEST_F(SmartBatchStop, LosingTheGameWindowEndsTheBatchBeforeTheNextInput) {
  set_targets({life_target(100000)});
  capture_cells(FRACTURE_CELLS);
  queue_item(0, rolling_ring());
  vars.craft_mode_var.set(FRACTURE_BATCH_MODE);
  press_start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (applied_to(0).size() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  desktop->bring_to_front(halvorn_window);
  ASSERT_TRUE(wait_for_end());

  for (const SandboxRecordedEvent& recorded : desktop->events()) {
    const bool click = recorded.event.kind == InputEventKind::left_down ||
                       recorded.event.kind == InputEventKind::right_down;
    EXPECT_FALSE(click && recorded.foreground_window == halvorn_window);
  }
  EXPECT_EQ(statuses(), std::vector<std::string>{
                            "Smart batch stopped: Path of Exile 2 lost focus \u00b7 0 completed, 0 skipped."});
  EXPECT_TRUE(nothing_held());
}

TEST_F(SmartBatchRun, RefusedInputEndsTheBatchSafely) {
  set_targets({life_target(100000)});
  capture_cells(FRACTURE_CELLS);
  queue_item(0, item("Sapphire Ring", 82, "Rare"));
  SandboxFaults faults;
  faults.refuse_input = true;
  desktop->set_faults(faults);
  start(FRACTURE_BATCH_MODE);
  const auto texts = statuses();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].starts_with("Smart batch stopped: ")) << texts[0];
  EXPECT_TRUE(texts[0].ends_with(" \u00b7 0 completed, 0 skipped.")) << texts[0];
  EXPECT_TRUE(applied_to(0).empty());
}

TEST_F(SmartBatchRun, AGameRunningAsAdministratorGetsNoInput) {
  set_targets({life_target()});
  capture_cells(FRACTURE_CELLS);
  queue_item(0, ring_with_life());
  backend->set_elevation_answer({ProcessElevation::elevated, false});
  start(FRACTURE_BATCH_MODE);
  const auto texts = statuses();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].starts_with("Smart batch stopped: Path of Exile 2 runs as administrator"))
      << texts[0];
  EXPECT_TRUE(texts[0].ends_with(" \u00b7 0 completed, 0 skipped.")) << texts[0];
  for (const SandboxRecordedEvent& recorded : desktop->events()) {
    EXPECT_NE(recorded.event.kind, InputEventKind::left_down);
    EXPECT_NE(recorded.event.kind, InputEventKind::right_down);
  }
}

}  // namespace
}  // namespace halvorn::testing
