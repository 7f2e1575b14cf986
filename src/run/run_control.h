#pragma once
// Run control shared by the UI thread and the workers: the three run flags, the UI event queue,
// the clicker's settings (guarded by `state_lock`, which the target list owns, so one hold
// copies both), the starting and stopping of a run, and the status line.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "common/observable.h"
#include "common/threads.h"
#include "crafting/craft_target.h"
#include "run/clicker_settings.h"

namespace halvorn {

inline constexpr const char* PAUSED_STATUS =
    "MONITORING + CLICKING \u00b7 paused: Path of Exile 2 is not in front";

class Dialogs;
struct SettingsValues;
struct SettingsVars;

class RunControl {
 public:
  // The clicker's settings start at the settings' defaults.
  explicit RunControl(std::mutex& state_lock);
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  Flag monitoring;          // a run is active (the auto-craft loop or a smart batch)
  Flag stop_event;          // the process is closing
  Flag smart_batch_active;  // a smart batch is running
  UiEventQueue ui_events;

  // Guards `clicker_settings` and the target list. Held only while values are copied; no
  // other lock is taken under it.
  std::mutex& state_lock;
  // What the clicker reads, its targets left empty (see take_clicker_settings). Written on the
  // UI thread only, always under `state_lock`.
  ClickerSettings clicker_settings;

  // Why the last run stopped; the status line shows it while no run is active. UI thread.
  std::string last_stop_reason;
  // The status line of the top bar, rewritten by every UI tick.
  Observable<std::string> status_var{"STOPPED"};

  // Sets the clicker's settings from the file's values (start-up), holding `state_lock`.
  void seed_snapshot_values(const SettingsValues& values);

  // Starts or stops a run (the START / STOP button and the "toggle" event). A start is refused
  // with a box in the planner mode, and without targets or with verification off; it is
  // refused with the reason on the status line when the game in front runs elevated and
  // Halvorn does not.
  void toggle_monitoring(Dialogs& dialogs, std::string_view craft_mode,
                         const std::vector<CraftTarget>& targets);
  // F2 pressed on the guard's thread already stopped the run ("stopped").
  void stopped_by_hotkey();
  // The loop's input failed ("auto_click_error"): the clicker's switch is turned off before
  // any box opens, so the loop stops clicking while the box holds the tick.
  void switch_off_timed_clicking();
  // The player flipped the timed-clicking switch: the loop sees it before the next tick, and
  // switching off releases every held input.
  void set_timed_clicking(bool on);
  // Writes the status line from the flags and the last stop reason.
  void write_status_line();
};

// The first step of the UI tick: copies the UI values into the clicker's settings, holding
// `state_lock`, in the order timed clicking, hold Shift, verify, rule, count, affix filter,
// currency, delay pair. A numeric field that holds no number ends the refresh there: the values
// before it take their new values, it and the rest keep their previous ones. An unreadable scan
// interval ends it before the first. Returns whether every value was refreshed.
bool refresh_snapshot_values(const SettingsVars& vars, RunControl& run);

// The clicker's settings, read in one hold of `state_lock`, with its own copy of the targets
// (`targets` is the target list's, which changes only while `state_lock` is held).
ClickerSettings take_clicker_settings(RunControl& run, const std::vector<CraftTarget>& targets);

// The status line: "MONITORING + CLICKING" or "MONITORING" during a run, else the last stop
// reason, else "STOPPED". UI thread. `game_in_front`: whether Path of Exile 2 is the window in front; a clicking run pauses
// without it, and the line says so.
std::string status_line_text(const RunControl& run, bool game_in_front = true);

}  // namespace halvorn
