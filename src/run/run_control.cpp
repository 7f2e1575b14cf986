#include "run/run_control.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/dialogs.h"
#include "platform/elevation_check.h"
#include "platform/input.h"
#include "settings/settings_vars.h"

namespace halvorn {

RunControl::RunControl(std::mutex& lock) : state_lock(lock) { seed_snapshot_values(SettingsValues{}); }

void RunControl::seed_snapshot_values(const SettingsValues& values) {
  std::lock_guard lock(state_lock);
  interval_value = std::max(5LL, values.interval_ms);
  poe_only_value = values.poe_only;
  auto_click_value = values.auto_click_enabled;
  hold_shift_value = values.hold_shift;
  clipboard_verify_value = values.clipboard_verify;
  match_rule_value = values.match_rule;
  required_count_value = std::max(1LL, values.required_count);
  affix_filter_value = values.affix_filter;
  currency_value = values.currency;
  auto_click_min_value = values.auto_click_min_seconds;
  auto_click_max_value = values.auto_click_max_seconds;
}

void RunControl::toggle_monitoring(Dialogs& dialogs, std::string_view craft_mode,
                                   const std::vector<CraftTarget>& targets) {
  if (monitoring.is_set()) {
    // A smart batch sees monitoring clear at its next check and ends itself.
    monitoring.clear();
    blocked.clear();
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
  {
    std::lock_guard lock(state_lock);
    ready = clipboard_verify_value && !targets.empty();
  }
  if (!ready) {
    dialogs.show_warning(
        "Detection target required",
        "Add at least one database target and keep clipboard verification enabled.");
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
  auto_click_value = false;
}

void RunControl::set_timed_clicking(bool on) {
  {
    std::lock_guard lock(state_lock);
    auto_click_value = on;
  }
  if (!on) release_all_inputs();
}

void RunControl::write_status_line() { status_var.set(status_line_text(*this)); }

bool refresh_snapshot_values(const SettingsVars& vars, RunControl& run) {
  std::lock_guard lock(run.state_lock);
  auto interval = vars.interval_var.number();
  if (!interval) return false;
  run.interval_value = std::max(5LL, *interval);
  run.poe_only_value = vars.poe_only_var.get();
  run.auto_click_value = vars.auto_click_var.get();
  run.hold_shift_value = vars.hold_shift_var.get();
  run.clipboard_verify_value = vars.clipboard_verify_var.get();
  run.match_rule_value = vars.match_rule_var.get();
  auto count = vars.required_count_var.number();
  if (!count) return false;
  run.required_count_value = std::max(1LL, *count);
  run.affix_filter_value = vars.affix_filter_var.get();
  run.currency_value = vars.currency_var.get();
  auto low = vars.auto_click_min_var.number();
  auto high = vars.auto_click_max_var.number();
  if (!low || !high) return false;
  std::tie(run.auto_click_min_value, run.auto_click_max_value) = normalized_click_range(low, high);
  return true;
}

ClickerSettings take_clicker_settings(RunControl& run, const std::vector<CraftTarget>& targets) {
  std::lock_guard lock(run.state_lock);
  ClickerSettings settings;
  settings.enabled = run.auto_click_value;
  settings.low = run.auto_click_min_value;
  settings.high = run.auto_click_max_value;
  settings.poe_only = run.poe_only_value;
  settings.hold_shift = run.hold_shift_value;
  settings.verify = run.clipboard_verify_value;
  settings.targets = targets;
  settings.match_rule = run.match_rule_value;
  settings.required_count = run.required_count_value;
  settings.affix_filter = run.affix_filter_value;
  settings.currency = run.currency_value;
  return settings;
}

std::string status_line_text(const RunControl& run) {
  if (run.blocked.is_set()) return "TARGET DETECTED";
  if (run.monitoring.is_set()) {
    return run.auto_click_value ? "MONITORING + CLICKING" : "MONITORING";
  }
  if (!run.last_stop_reason.empty()) return run.last_stop_reason;
  return "STOPPED";
}

ParsedUiEvent parse_ui_event(std::string_view event) {
  static constexpr std::array<std::pair<std::string_view, UiEventKind>, 8> whole = {{
      {"menu", UiEventKind::menu},
      {"pick", UiEventKind::pick},
      {"toggle", UiEventKind::toggle},
      {"stopped", UiEventKind::stopped},
      {"hook_error", UiEventKind::hook_error},
      {"hotkey_error", UiEventKind::hotkey_error},
      {"clipboard_check", UiEventKind::clipboard_check},
      {"live_exchange_ready", UiEventKind::live_exchange_ready},
  }};
  static constexpr std::array<std::pair<std::string_view, UiEventKind>, 7> prefixed = {{
      {"auto_click_error:", UiEventKind::auto_click_error},
      {"craft_attempt:", UiEventKind::craft_attempt},
      {"live_exchange_error:", UiEventKind::live_exchange_error},
      {"target_found:", UiEventKind::target_found},
      {"verification_failed:", UiEventKind::verification_failed},
      {"smart_status:", UiEventKind::smart_status},
      {"run_refused:", UiEventKind::run_refused},
  }};
  for (const auto& [text, kind] : whole) {
    if (event == text) return {kind, {}};
  }
  for (const auto& [prefix, kind] : prefixed) {
    if (event.substr(0, prefix.size()) == prefix) return {kind, event.substr(prefix.size())};
  }
  return {};
}

}  // namespace halvorn
