#include "run/run_control.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "common/dialogs.h"
#include "platform/elevation_check.h"
#include "platform/foreground_window.h"
#include "platform/input.h"
#include "run/random_clicker.h"
#include "settings/settings_vars.h"

namespace halvorn {

RunControl::RunControl(std::mutex& lock) : state_lock(lock) {
  seed_snapshot_values(SettingsValues{});
}

void RunControl::seed_snapshot_values(const SettingsValues& values) {
  ClickerSettings seeded;
  seeded.enabled = values.auto_click_enabled;
  seeded.low = values.auto_click_min_seconds;
  seeded.high = values.auto_click_max_seconds;
  seeded.hold_shift = values.hold_shift;
  seeded.verify = values.clipboard_verify;
  seeded.match_rule = values.match_rule;
  seeded.required_count = std::max(1LL, values.required_count);
  seeded.affix_filter = values.affix_filter;
  seeded.currency = values.currency;
  std::lock_guard lock(state_lock);
  clicker_settings = std::move(seeded);
}

void RunControl::toggle_monitoring(Dialogs& dialogs, std::string_view craft_mode,
                                   const std::vector<CraftTarget>& targets) {
  if (monitoring.is_set()) {
    // A smart batch sees monitoring clear at its next check and ends itself.
    monitoring.clear();
    release_all_inputs();
    last_stop_reason = "Stopped by F2";
    return;
  }
  if (craft_mode == "Profit Craft Planner") {
    dialogs.show_info(
        "Profit Craft Planner",
        "This profile prepares safe targets and costs. Choose Explicit Spam, Fracture Batch or "
        "Magic Annul + Augment when you are ready to run a craft.");
    return;
  }
  bool ready = false;
  bool clicks_without_shift = false;
  {
    std::lock_guard lock(state_lock);
    ready = clicker_settings.verify && !targets.empty();
    clicks_without_shift = clicker_settings.enabled && !clicker_settings.hold_shift;
  }
  if (!ready) {
    dialogs.show_warning(
        "Detection target required",
        "Add at least one database target and keep clipboard verification enabled.");
    return;
  }
  if (clicks_without_shift) {
    dialogs.show_warning(SHIFT_OFF_TITLE, SHIFT_OFF_REFUSAL);
    return;
  }
  if (auto refusal = elevated_game_refusal()) {
    last_stop_reason = *refusal;
    return;
  }
  last_stop_reason.clear();
  monitoring.set();
}

void RunControl::stopped_by_hotkey() {
  // The guard already cleared the flags and released input on its own thread.
  smart_batch_active.clear();
  release_all_inputs();
  last_stop_reason = "Stopped by F2";
}

void RunControl::switch_off_timed_clicking() {
  std::lock_guard lock(state_lock);
  clicker_settings.enabled = false;
}

void RunControl::set_timed_clicking(bool on) {
  {
    std::lock_guard lock(state_lock);
    clicker_settings.enabled = on;
  }
  if (!on) release_all_inputs();
}

void RunControl::write_status_line() {
  bool game_in_front = true;
  if (monitoring.is_set()) {
    const ForegroundWindow front = foreground_window();
    game_in_front = is_poe_window(front.title, front.process_name);
  }
  status_var.set(status_line_text(*this, game_in_front));
}

bool refresh_snapshot_values(const SettingsVars& vars, RunControl& run) {
  std::lock_guard lock(run.state_lock);
  ClickerSettings& settings = run.clicker_settings;
  // The clicker has no use for the scan interval, but an unreadable one has always held back
  // the whole refresh, as the first field of the row.
  if (!vars.interval_var.number()) return false;
  settings.enabled = vars.auto_click_var.get();
  settings.hold_shift = vars.hold_shift_var.get();
  settings.verify = vars.clipboard_verify_var.get();
  settings.match_rule = vars.match_rule_var.get();
  auto count = vars.required_count_var.number();
  if (!count) return false;
  settings.required_count = std::max(1LL, *count);
  settings.affix_filter = vars.affix_filter_var.get();
  settings.currency = vars.currency_var.get();
  auto low = vars.auto_click_min_var.number();
  auto high = vars.auto_click_max_var.number();
  if (!low || !high) return false;
  std::tie(settings.low, settings.high) = normalized_click_range(low, high);
  return true;
}

ClickerSettings take_clicker_settings(RunControl& run, const std::vector<CraftTarget>& targets) {
  std::lock_guard lock(run.state_lock);
  ClickerSettings settings = run.clicker_settings;
  settings.targets = targets;
  return settings;
}

std::string status_line_text(const RunControl& run, bool game_in_front) {
  if (run.monitoring.is_set()) {
    if (!run.clicker_settings.enabled) return "MONITORING";
    return game_in_front ? "MONITORING + CLICKING" : std::string(PAUSED_STATUS);
  }
  if (!run.last_stop_reason.empty()) return run.last_stop_reason;
  return "STOPPED";
}

}  // namespace halvorn
