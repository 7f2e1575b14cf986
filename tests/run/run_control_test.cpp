// Run control without the window: the snapshot refresh, the clicker's copy, the status line
// and the event kinds.
#include <gtest/gtest.h>

#include "run/run_control.h"
#include "settings/settings_vars.h"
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
  EXPECT_EQ(run.interval_value, 40);
  EXPECT_FALSE(run.hold_shift_value);
  EXPECT_EQ(run.match_rule_value, "At least");
  // The count and everything after it keep their previous values.
  EXPECT_EQ(run.required_count_value, 1);
  EXPECT_EQ(run.affix_filter_value, "All");
  EXPECT_EQ(run.auto_click_min_value, 0.85);

  vars.required_count_var.set("0");
  vars.auto_click_max_var.set("0.5");
  EXPECT_TRUE(refresh_snapshot_values(vars, run));
  EXPECT_EQ(run.required_count_value, 1);
  EXPECT_EQ(run.affix_filter_value, "Prefix");
  EXPECT_EQ(run.auto_click_min_value, 0.5);  // the pair is normalised
  EXPECT_EQ(run.auto_click_max_value, 2.0);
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
  EXPECT_EQ(run.currency_value, "Exalted Orb");
  EXPECT_EQ(run.auto_click_min_value, 0.3);
  EXPECT_EQ(run.auto_click_max_value, 0.6);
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

TEST(RunControl, StatusLineTakesTheFirstRuleThatApplies) {
  TargetList targets;
  RunControl run(targets.state_lock());
  EXPECT_EQ(status_line_text(run), "STOPPED");
  run.last_stop_reason = "Stopped by F2";
  EXPECT_EQ(status_line_text(run), "Stopped by F2");
  run.monitoring.set();
  EXPECT_EQ(status_line_text(run), "MONITORING");
  run.auto_click_value = true;
  EXPECT_EQ(status_line_text(run), "MONITORING + CLICKING");
  run.blocked.set();
  EXPECT_EQ(status_line_text(run), "TARGET DETECTED");
}

TEST(RunControl, EventKindsMatchWholeTextsOrPrefixes) {
  struct Case {
    const char* text;
    UiEventKind kind;
    const char* payload;
  };
  const Case cases[] = {
      {"menu", UiEventKind::menu, ""},
      {"pick", UiEventKind::pick, ""},
      {"toggle", UiEventKind::toggle, ""},
      {"stopped", UiEventKind::stopped, ""},
      {"hook_error", UiEventKind::hook_error, ""},
      {"hotkey_error", UiEventKind::hotkey_error, ""},
      {"clipboard_check", UiEventKind::clipboard_check, ""},
      {"live_exchange_ready", UiEventKind::live_exchange_ready, ""},
      {"craft_attempt:Chaos Orb", UiEventKind::craft_attempt, "Chaos Orb"},
      {"craft_attempt:", UiEventKind::craft_attempt, ""},
      {"target_found:+# to maximum Life: 45", UiEventKind::target_found, "+# to maximum Life: 45"},
      {"auto_click_error:Access is denied.", UiEventKind::auto_click_error, "Access is denied."},
      {"live_exchange_error:timed out", UiEventKind::live_exchange_error, "timed out"},
      {"verification_failed:No currency was used.", UiEventKind::verification_failed,
       "No currency was used."},
      {"smart_status:Item 1 of 3", UiEventKind::smart_status, "Item 1 of 3"},
      {"run_refused:Path of Exile 2 runs as administrator; start Halvorn the same way",
       UiEventKind::run_refused,
       "Path of Exile 2 runs as administrator; start Halvorn the same way"},
      {"menu:now", UiEventKind::unknown, ""},
      {"toggled", UiEventKind::unknown, ""},
      {"target_found", UiEventKind::unknown, ""},
      {"", UiEventKind::unknown, ""},
  };
  for (const Case& c : cases) {
    ParsedUiEvent parsed = parse_ui_event(c.text);
    EXPECT_EQ(parsed.kind, c.kind) << c.text;
    EXPECT_EQ(parsed.payload, c.payload) << c.text;
  }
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
