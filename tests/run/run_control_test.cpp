// Run control without the window: the snapshot refresh, the clicker's copy, the status line
// and the event queue.
#include <gtest/gtest.h>

#include "run/random_clicker.h"
#include "run/run_control.h"
#include "support/recording_dialogs.h"
#include "settings/settings_vars.h"
#include "support/ui_event_print.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

TEST(RunControl, RefreshEndsAtTheFirstFieldThatHoldsNoNumber) {
  SettingsVars vars;
  TargetList targets;
  RunControl run(targets.state_lock());
  vars.interval_var.set("40");
  vars.hold_shift_var.set(false);
  vars.match_rule_var.set("At least");
  vars.required_count_var.set("");  // an emptied spin box
  vars.affix_filter_var.set("Prefix");
  vars.auto_click_min_var.set("2");
  EXPECT_FALSE(refresh_snapshot_values(vars, run));
  const ClickerSettings& settings = run.clicker_settings;
  EXPECT_FALSE(settings.hold_shift);
  EXPECT_EQ(settings.match_rule, "At least");
  // The count and everything after it keep their previous values.
  EXPECT_EQ(settings.required_count, 1);
  EXPECT_EQ(settings.affix_filter, "All");
  EXPECT_EQ(settings.low, 0.85);

  vars.required_count_var.set("0");
  vars.auto_click_max_var.set("0.5");
  EXPECT_TRUE(refresh_snapshot_values(vars, run));
  EXPECT_EQ(settings.required_count, 1);
  EXPECT_EQ(settings.affix_filter, "Prefix");
  EXPECT_EQ(settings.low, 0.5);  // the pair is normalised
  EXPECT_EQ(settings.high, 2.0);

  // An unreadable scan interval, the first field of the row, holds back every value.
  vars.interval_var.set("");
  vars.hold_shift_var.set(true);
  EXPECT_FALSE(refresh_snapshot_values(vars, run));
  EXPECT_FALSE(settings.hold_shift);
}

TEST(RunControl, AnEmptiedDelayKeepsTheLastReadablePair) {
  SettingsVars vars;
  TargetList targets;
  RunControl run(targets.state_lock());
  vars.auto_click_min_var.set("0.3");
  vars.auto_click_max_var.set("0.6");
  ASSERT_TRUE(refresh_snapshot_values(vars, run));
  vars.auto_click_max_var.set("");
  vars.currency_var.set("Exalted Orb");
  EXPECT_FALSE(refresh_snapshot_values(vars, run));
  EXPECT_EQ(run.clicker_settings.currency, "Exalted Orb");
  EXPECT_EQ(run.clicker_settings.low, 0.3);
  EXPECT_EQ(run.clicker_settings.high, 0.6);
}

TEST(RunControl, TheClickerGetsItsOwnCopyOfTheSnapshot) {
  SettingsVars vars;
  TargetList targets;
  RunControl run(targets.state_lock());
  vars.auto_click_var.set(true);
  vars.currency_var.set("Regal Orb");
  refresh_snapshot_values(vars, run);
  targets.replace_all(default_selected_targets(), /*follow_up=*/false);
  ClickerSettings settings = take_clicker_settings(run, targets.selected_targets());
  targets.replace_all({}, /*follow_up=*/false);
  EXPECT_TRUE(settings.enabled);
  EXPECT_EQ(settings.currency, "Regal Orb");
  ASSERT_EQ(settings.targets.size(), 1u);
  EXPECT_EQ(settings.targets[0].text(), "# to Level of all Spell Skills");
  EXPECT_EQ(settings.low, 0.85);
  EXPECT_EQ(settings.high, 1.15);
}

// Timed clicking needs Shift held: without it the next click picks the item up.
TEST(ShiftOffRefusal, TimedClickingWithoutShiftIsRefusedAtTheStart) {
  struct Case {
    bool timed_clicking;
    bool hold_shift;
    bool starts;
  };
  for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true},
                       Case{false, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "timed " << c.timed_clicking << ", shift " << c.hold_shift);
    SettingsVars vars;
    TargetList targets;
    RunControl run(targets.state_lock());
    RecordingDialogs dialogs;
    vars.auto_click_var.set(c.timed_clicking);
    vars.hold_shift_var.set(c.hold_shift);
    ASSERT_TRUE(refresh_snapshot_values(vars, run));
    run.toggle_monitoring(dialogs, "Explicit Spam", default_selected_targets());
    EXPECT_EQ(run.monitoring.is_set(), c.starts);
    if (c.starts) {
      EXPECT_TRUE(dialogs.boxes.empty());
    } else {
      ASSERT_EQ(dialogs.boxes.size(), 1u);
      EXPECT_EQ(dialogs.boxes[0].kind, "warning");
      EXPECT_EQ(dialogs.boxes[0].title, SHIFT_OFF_TITLE);
      EXPECT_EQ(dialogs.boxes[0].text, SHIFT_OFF_REFUSAL);
    }
  }
}

TEST(RunControl, StatusLineTakesTheFirstRuleThatApplies) {
  TargetList targets;
  RunControl run(targets.state_lock());
  EXPECT_EQ(status_line_text(run), "STOPPED");
  run.last_stop_reason = "Stopped by F2";
  EXPECT_EQ(status_line_text(run), "Stopped by F2");
  run.monitoring.set();
  EXPECT_EQ(status_line_text(run), "MONITORING");
  run.clicker_settings.enabled = true;
  EXPECT_EQ(status_line_text(run), "MONITORING + CLICKING");
}

TEST(RunControl, EventsReachTheTickInOrderWithTheirKindAndPayload) {
  std::mutex lock;
  RunControl run(lock);
  const std::vector<UiEvent> posted = {
      {UiEventKind::toggle, {}},
      {UiEventKind::craft_attempt, "Chaos Orb"},
      {UiEventKind::target_found, "+# to maximum Life: 45"},  // a payload may hold colons
      {UiEventKind::run_refused,
       "Path of Exile 2 runs as administrator; start Halvorn the same way"},
  };
  for (const UiEvent& event : posted) run.ui_events.put(event);
  EXPECT_EQ(run.ui_events.drain(3), std::vector<UiEvent>(posted.begin(), posted.begin() + 3));
  EXPECT_EQ(run.ui_events.get_nowait(), posted.back());
  EXPECT_TRUE(run.ui_events.empty());
}

TEST(RunControl, ASaveWritesTheLastNumberOfAnEmptiedField) {
  SettingsVars vars;
  vars.smart_max_ilvl_var.set("82");
  vars.smart_max_ilvl_var.set("");
  vars.exchange_budget_var.set("abc");
  SettingsValues values = collect_settings_values(vars);
  EXPECT_EQ(values.smart_max_ilvl, 82);
  EXPECT_EQ(values.exchange_budget, 100.0);
  EXPECT_EQ(vars.smart_max_ilvl_var.number(), std::nullopt);
}

}  // namespace
}  // namespace halvorn
