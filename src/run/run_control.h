#pragma once
// Run control shared by the UI thread and the workers: the four run flags, the UI event queue,
// the snapshot values the clicker's settings are copied from (guarded by `state_lock`, which
// the target list owns, so one hold copies both), the starting and stopping of a run, and the
// status line.
//
// `blocked` is kept: the mouse hook and the clicker consult it and every stop path clears it,
// although no operation sets it (so the status line never shows "TARGET DETECTED").

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "run/clicker_settings.h"
#include "common/observable.h"
#include "common/threads.h"
#include "crafting/craft_target.h"

namespace halvorn {

class Dialogs;
struct SettingsValues;
struct SettingsVars;

class RunControl {
 public:
  // The snapshot values start at the settings' defaults.
  explicit RunControl(std::mutex& state_lock);
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  Flag monitoring;          // a run is active (the auto-craft loop or a smart batch)
  Flag blocked;             // the mouse hook would hold back the player's own left presses
  Flag stop_event;          // the process is closing
  Flag smart_batch_active;  // a smart batch is running
  UiEventQueue ui_events;

  // Guards the snapshot values below and the target list. Held only while values are copied;
  // no other lock is taken under it.
  std::mutex& state_lock;
  long long interval_value;
  bool poe_only_value;
  bool auto_click_value;
  bool hold_shift_value;
  bool clipboard_verify_value;
  std::string match_rule_value;
  long long required_count_value;
  std::string affix_filter_value;
  std::string currency_value;
  double auto_click_min_value;
  double auto_click_max_value;

  // Why the last run stopped; the status line shows it while no run is active. UI thread.
  std::string last_stop_reason;
  // The status line of the top bar, rewritten by every UI tick.
  Observable<std::string> status_var{"STOPPED"};

  // Sets the snapshot values from the file's values (start-up), holding `state_lock`.
  void seed_snapshot_values(const SettingsValues& values);

  // Starts or stops a run (the START / STOP button and the "toggle" event). A start is refused
  // with a box in the planner mode, and without targets or with verification off; it is
  // refused with the reason on the status line when the game in front runs elevated and
  // Halvorn does not.
  void toggle_monitoring(Dialogs& dialogs, std::string_view craft_mode,
                         const std::vector<CraftTarget>& targets);
  // F2 pressed on the guard's thread already stopped the run ("stopped").
  void stopped_by_hotkey();
  // The loop's input failed ("auto_click_error:"): the snapshot value is switched off before
  // any box opens, so the loop stops clicking while the box holds the tick.
  void switch_off_timed_clicking();
  // The player flipped the timed-clicking switch: the loop sees it before the next tick, and
  // switching off releases every held input.
  void set_timed_clicking(bool on);
  // Writes the status line from the flags and the last stop reason.
  void write_status_line();
};

// The first step of the UI tick: copies the UI values into the snapshot values, holding `state_lock`,
// in the order interval, focus option, timed clicking, hold Shift, verify, rule, count, affix
// filter, currency, delay pair. A numeric field that holds no number ends the refresh there:
// the values before it take their new values, it and the rest keep their previous ones.
// Returns whether every value was refreshed.
bool refresh_snapshot_values(const SettingsVars& vars, RunControl& run);

// The clicker's settings, read in one hold of `state_lock`, with its own copy of the targets
// (`targets` is the target list's, which changes only while `state_lock` is held).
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
  run_refused,  // the clicker would not send input to the game; the payload says why
};

struct ParsedUiEvent {
  UiEventKind kind = UiEventKind::unknown;
  std::string_view payload;  // points into the event text
};

// Payload-less kinds match the whole text; the others match by their prefix up to and
// including the colon.
ParsedUiEvent parse_ui_event(std::string_view event);

}  // namespace halvorn
