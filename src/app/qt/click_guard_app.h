#pragma once
// ClickGuardApp: the one object that owns the main window's contents, every UI-bound value,
// the settings, the target list, the session counters, the run flags and the two long-lived
// workers. Pages bind to its values (`app.craft_mode_var`) and call its operations.
//
// Construction runs in a fixed order (later steps rely on members made by earlier ones):
//   1-4   title, icons, the native-icon timer, size and place;
//   5-12  members: run flags and queue, the settings file, session values, the target list,
//         the two data sets, the click delays and snapshot values, status and search values;
//   13    _build_ui()              the whole window (the UI shell builds into it);
//   14    _make_input_guard()      then start it: the guard always starts before the clicker;
//   15    _make_random_clicker()   then start it;
//   16-17 the close request routed to close(), and the start-up timers.
//
// Seams filled by the parts that own them (each documented below): the window shell
// (_build_ui), the two workers (_make_input_guard, _make_random_clicker), window placement
// (toggle_window_visibility for "menu", _force_initial_visibility, _pin_window_without_focus,
// _apply_native_window_icon), capture ("pick"), statistics, and the market page.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include "app/clicker_settings.h"
#include "app/dialogs.h"
#include "app/input_guard_source.h"
#include "app/long_lived_worker.h"
#include "app/paths.h"
#include "app/run_control.h"
#include "app/settings_vars.h"
#include "common/observable.h"
#include "crafting/craft_session.h"
#include "crafting/item_snapshot.h"
#include "item_data/base_item_catalog.h"
#include "item_data/game_export.h"
#include "item_data/modifier_catalog.h"

class QMainWindow;
class QEvent;

namespace halvorn {

class ClickGuardApp;

// What differs between the product, the practice mode and tests.
struct AppEnvironment {
  AppPaths paths = process_paths();
  Dialogs* dialogs = nullptr;  // required; outlives the controller
  // The input guard's message source on the active desktop (Windows or the simulated one);
  // empty: the guard gets none.
  std::function<std::unique_ptr<GuardMessageSource>()> make_guard_source;
  // Replace the two workers (tests); empty: the program's own.
  std::function<std::unique_ptr<LongLivedWorker>(ClickGuardApp&)> make_input_guard;
  std::function<std::unique_ptr<LongLivedWorker>(ClickGuardApp&)> make_random_clicker;
  // Receives the name of the construction step under way, for the crash report.
  std::string* construction_stage = nullptr;
};

// The bounded waits of close().
inline constexpr std::chrono::milliseconds WORKER_STOP_TIMEOUT{2000};
inline constexpr int UI_TICK_MS = 80;
inline constexpr std::size_t UI_EVENTS_PER_TICK = 200;

class ClickGuardApp : public QObject, public SettingsVars, public RunControl {
  Q_OBJECT

 public:
  // Builds the controller on an already created main window, which it owns from then on (close
  // and the destructor destroy it, so that no widget outlives the values it is bound to).
  // Throws when construction fails
  // (for example a settings file whose values cannot be read), which main turns into the crash
  // log and the start-up error box.
  ClickGuardApp(QMainWindow& root, AppEnvironment environment);
  ~ClickGuardApp() override;
  ClickGuardApp(const ClickGuardApp&) = delete;
  ClickGuardApp& operator=(const ClickGuardApp&) = delete;

  // The close request: save, clear the flags, release input, set stop_event, stop the guard
  // (at most 2 s), wait for the clicker (at most 2 s), destroy the window. Runs once.
  void close();
  bool closed() const { return closed_; }

  // ---- run control ------------------------------------------------------------------------
  // The UI tick: refresh the snapshot, handle at most 200 events, write the status line, and
  // arm the next tick 80 ms later (also when a step failed).
  void _poll_ui();
  // Starts or stops a run (the START / STOP button and the "toggle" event).
  void toggle_monitoring();
  // The MODE selector's action (and profile application). Not a subscriber of craft_mode_var:
  // code that sets the mode calls it when the mode's side effects are wanted.
  void _craft_mode_changed();
  // The "Enable timed clicking" switch's action, run only for the player's flip of the switch;
  // setting auto_click_var from code (as "auto_click_error:" does) does not run it.
  void _auto_click_toggle_changed();
  // The clicker's snapshot provider; any thread.
  ClickerSettings _auto_click_settings();
  // One event of the table; unknown texts are dropped.
  void _handle_ui_event(const UiEvent& event);

  // ---- settings ---------------------------------------------------------------------------
  SettingsJson _load_settings() const;
  // Rewrites the settings file whole from the current values; never reports a failure (the
  // next save tries again).
  void _save_settings();

  // ---- seams ------------------------------------------------------------------------------
  // Step 13: builds the window's contents into a fresh central widget. Until the UI shell
  // takes over, the window shows the status line alone.
  void _build_ui();
  // Steps 14 and 15: the workers, created on the run flags, ui_events and (for the clicker)
  // _auto_click_settings; nothing until the input guard and the auto-craft loop are built in.
  std::unique_ptr<LongLivedWorker> _make_input_guard();
  std::unique_ptr<LongLivedWorker> _make_random_clicker();
  // Window placement: "menu" (F3), the 120 ms and 260 ms start-up timers, the 250 ms icon timer.
  void toggle_window_visibility();
  void _force_initial_visibility();
  void _pin_window_without_focus();
  void _apply_native_window_icon();
  // "pick" (F7): capture the hovered item at once, without the countdown.
  void _capture_item_v3(bool from_hotkey);
  // After each session change: rewrites the summary line (the Statistics page adds its detail).
  void _refresh_session_statistics();
  // The market page: "live_exchange_ready", and the first refresh 1100 ms after start-up.
  void _populate_live_exchange();
  void _refresh_live_exchange(bool force);

  // ---- members ----------------------------------------------------------------------------
  QPointer<QMainWindow> root;
  AppEnvironment environment;
  QPixmap window_icon;
  std::filesystem::path brand_header_file;
  std::filesystem::path currency_icon_dir;
  std::vector<std::string> exchange_leagues;

  Observable<std::string> craft_mode_description_var;
  Observable<std::string> captured_item_var;
  CraftSession session;
  Observable<std::string> session_summary_var;
  Observable<std::string> smart_status_var;
  Observable<std::string> exchange_source_var;
  std::vector<std::string> available_modes;
  std::vector<std::string> available_currencies;

  std::shared_ptr<const GameExport> game_export;
  BaseItemCatalog base_catalog;
  ModifierCatalog catalog;
  std::optional<ItemSnapshot> captured_snapshot;
  std::set<std::string> present_modifier_groups;
  std::vector<const ModifierRecord*> catalog_results;
  Observable<std::string> database_status_var;

  Observable<std::string> status_var;
  Observable<std::string> catalog_search_var;
  Observable<std::string> catalog_category_var;
  Observable<std::string> catalog_affix_var;
  Observable<std::string> catalog_count_var;

  // Declared last, so they end before the flags and the queue they use.
  std::unique_ptr<LongLivedWorker> input_guard;
  std::unique_ptr<LongLivedWorker> random_clicker;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void construct();
  void stage(const char* name);
  void apply_window_icons();
  void place_window();
  void arm_tick();
  void destroy_window();

  bool closed_ = false;
};

// "{bases} item bases · {modifiers} grouped modifiers", with comma thousands separators.
std::string database_status_text(std::size_t base_records, std::size_t modifier_records);

}  // namespace halvorn
