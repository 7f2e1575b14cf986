#pragma once
// Run control shared by the UI thread and the workers: the four run flags, the UI event queue,
// `state_lock` and the snapshot values the clicker's settings are copied from. The controller
// derives from this struct, so the flags read as `app.monitoring` and so on.
//
// `blocked` is kept: the mouse hook and the clicker consult it and every stop path clears it,
// although no operation sets it today (so the status line never shows "TARGET DETECTED").

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/clicker_settings.h"
#include "common/threads.h"
#include "crafting/craft_target.h"

namespace halvorn {

struct SettingsVars;

struct RunControl {
  Flag monitoring;          // a run is active (the auto-craft loop or a smart batch)
  Flag blocked;             // the mouse hook would hold back the player's own left presses
  Flag stop_event;          // the process is closing
  Flag smart_batch_active;  // a smart batch is running
  UiEventQueue ui_events;

  // Guards the snapshot values below (and the market snapshot). Held only while values are
  // copied; no other lock is taken under it.
  std::mutex state_lock;
  long long interval_value = 25;
  bool poe_only_value = true;
  bool auto_click_value = false;
  bool hold_shift_value = true;
  bool clipboard_verify_value = true;
  std::string match_rule_value = "Any selected";
  long long required_count_value = 1;
  std::string affix_filter_value = "All";
  std::string currency_value = "Chaos Orb";
  double auto_click_min_value = 0.85;
  double auto_click_max_value = 1.15;

  // Why the last run stopped; the status line shows it while no run is active. UI thread.
  std::string last_stop_reason;
};

// Step 1 of the UI tick: copies the UI values into the snapshot values, holding `state_lock`,
// in the order interval, focus option, timed clicking, hold Shift, verify, rule, count, affix
// filter, currency, delay pair. A numeric field that holds no number ends the refresh there:
// the values before it take their new values, it and the rest keep their previous ones.
// Returns whether every value was refreshed.
bool refresh_snapshot_values(const SettingsVars& vars, RunControl& run);

// The clicker's settings, read in one hold of `state_lock`, with its own copy of the targets.
ClickerSettings take_clicker_settings(RunControl& run, const std::vector<CraftTarget>& targets);

// The status line: "TARGET DETECTED" while blocked, "MONITORING + CLICKING" or "MONITORING"
// during a run, else the last stop reason, else "STOPPED". UI thread.
std::string status_line_text(const RunControl& run);

// The kinds of UiEvent the tick handles. The kind is the text before the first colon, the
// payload everything after it (so a payload may hold colons).
enum class UiEventKind {
  unknown,  // matches no row: dropped
  menu,
  pick,
  toggle,
  stopped,
  hook_error,
  hotkey_error,
  auto_click_error,
  craft_attempt,
  clipboard_check,
  live_exchange_ready,
  live_exchange_error,
  target_found,
  verification_failed,
  smart_status,
};

struct ParsedUiEvent {
  UiEventKind kind = UiEventKind::unknown;
  std::string_view payload;  // points into the event text
};

// Payload-less kinds match the whole text; the others match by their prefix up to and
// including the colon.
ParsedUiEvent parse_ui_event(std::string_view event);

}  // namespace halvorn
