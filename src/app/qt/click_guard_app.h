#pragma once
// ClickGuardApp: composes the program's components on the main window and wires them to each
// other, to the window and to the two long-lived workers. It holds no behaviour of its own:
// every operation below forwards to the component that owns it, and keeps its name so each
// named operation can be found.
//
// The components, each owning its state:
//   vars          the UI values the settings file persists (SettingsVars)
//   targets       the target list and `state_lock` (TargetList)
//   run           the run flags, the UI event queue, the clicker's snapshot, the status line
//   settings      the settings file (SettingsStore)
//   modes         the craft mode's description and side effects (CraftModeSelection)
//   data          the base item catalog and the modifier library (GameData)
//   capture       the captured item and the item class selector (ItemCapture)
//   library       the library browser (LibraryBrowser)
//   statistics    the session counters and their texts (SessionStatistics)
//   profiles      the recommended profiles and profile files (CraftProfiles)
//   market        the market client, its refresh and the Live Exchange texts (LiveExchangeMarket)
//   smart         the smart batch's queue, currency cells, status line and worker (SmartBatch)
//   estimator     the Craft Studio page's cost estimate and its worker (CostEstimator)
// Pages take the components they use, never the controller.
//
// Construction runs in a fixed order (later steps rely on what earlier ones made): the window's
// title, icons, native-icon timer, size and place; the run flags; the settings file read into
// the values and the run snapshot; the session; the target list; the data sets; the click
// delays; the status line and the library search; the whole window; then the input guard is
// started before the clicker; last the close request and the start-up timers.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include "app/clicker_settings.h"
#include "app/craft_mode_selection.h"
#include "app/dialogs.h"
#include "app/input_guard_source.h"
#include "app/long_lived_worker.h"
#include "app/paths.h"
#include "app/qt/capture_window.h"
#include "app/run_control.h"
#include "app/settings_store.h"
#include "app/settings_vars.h"
#include "estimate/cost_estimator.h"
#include "exchange/live_exchange_client.h"
#include "exchange/live_exchange_market.h"
#include "common/observable.h"
#include "item_art/item_art.h"
#include "item_art/item_art_captions.h"
#include "item_art/item_art_loader.h"
#include "item_data/game_data.h"
#include "profiles/craft_profiles.h"
#include "smart_batch/smart_batch.h"
#include "statistics/session_statistics.h"
#include "targets/capture_flow.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"
#include "ui/item_art/item_art_slot.h"
#include "ui/shell/shell_values.h"

class QMainWindow;
class QEvent;
class QWidget;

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
  // Where item pictures are looked up and downloaded (tests and practice: a loopback wiki).
  ItemArtSource item_art_source;
  // Receives the name of the construction step under way, for the crash report.
  std::string* construction_stage = nullptr;
  // Where the market client goes; the real services unless a test names a loopback server.
  LiveExchangeEndpoints exchange_endpoints;
};

// The bounded waits of close().
inline constexpr std::chrono::milliseconds WORKER_STOP_TIMEOUT{2000};
inline constexpr int UI_TICK_MS = 80;
inline constexpr std::size_t UI_EVENTS_PER_TICK = 200;

class ClickGuardApp : public QObject {
  Q_OBJECT

 public:
  // Builds the controller on an already created main window, which it owns from then on (close
  // and the destructor destroy it, so that no widget outlives the values it is bound to).
  // Throws when construction fails (for example a settings file whose values cannot be read),
  // which main turns into the crash log and the start-up error box.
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
  void toggle_monitoring();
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
  void _save_settings();

  // ---- targets, library and capture -------------------------------------------------------
  void _search_catalog();
  const ModifierRecord* _selected_catalog_record() const;
  void _add_catalog_target();
  void _edit_target_value();
  void _remove_target();
  void _refresh_target_tree();
  void _refresh_session_statistics();
  void _reset_session();
  void _manual_item_class_changed();

  // ---- profiles ---------------------------------------------------------------------------
  ProfilePayload _profile_payload() const;
  void _apply_profile_payload(const ProfilePayload& payload);
  void _apply_selected_profile();
  void _reset_recommended();
  void _export_profile_file();
  void _import_profile_file();

  // ---- smart batches ------------------------------------------------------------------------
  void _schedule_smart_capture(const std::string& kind);
  void _finish_smart_capture(const std::string& kind);
  void _refresh_smart_trees();
  void _start_smart_batch();
  void _stop_smart_batch();
  // The capture button (false: after the countdown) and "pick" (F7, true: at once).
  void _capture_item_v3(bool from_hotkey);

  // ---- item art -----------------------------------------------------------------------------
  void _load_item_art(const ItemSnapshot& snapshot);
  void _clear_item_art(std::string_view text = ITEM_ART_CAPTION);
  // On the UI thread, with a result the loader handed over.
  void _apply_item_art(const ItemArtResult& result);

  // ---- window -----------------------------------------------------------------------------
  // Builds the window's contents: the shell with every value and action it needs.
  void _build_ui();
  // The values and actions the shell binds to, filled here and only here.
  ShellValues _shell_values();
  // The page builders the shell calls, each with its page's content frame.
  void _build_craft_page(QWidget* parent);
  void _build_statistics_page(QWidget* parent);
  void _build_settings_page(QWidget* parent);
  void _build_help_page(QWidget* parent);
  void _build_live_exchange_page(QWidget* parent);
  void _build_positions_page(QWidget* parent);
  void _build_currency_layout_page(QWidget* parent);
  // The two workers, created on the run flags, ui_events and (for the clicker)
  // _auto_click_settings.
  std::unique_ptr<LongLivedWorker> _make_input_guard();
  std::unique_ptr<LongLivedWorker> _make_random_clicker();
  // Window placement: "menu" (F3), the 120 ms and 260 ms start-up timers, the 250 ms icon timer.
  void toggle_window_visibility();
  void _force_initial_visibility();
  void _pin_window_without_focus();
  void _apply_native_window_icon();
  // The market page: "live_exchange_ready", and the first refresh 1100 ms after start-up.
  void _populate_live_exchange();
  void _refresh_live_exchange(bool force);
  void _live_exchange_selected();
  // The Craft Studio page's "Estimate cost" and its Cancel.
  void _estimate_cost();
  void _cancel_estimate();

  // ---- components ---------------------------------------------------------------------------
  QPointer<QMainWindow> root;
  AppEnvironment environment;
  QPixmap window_icon;

  SettingsVars vars;
  TargetList targets;
  RunControl run{targets.state_lock()};
  SettingsStore settings{environment.paths.SETTINGS_FILE, vars, run, targets};
  CraftModeSelection modes{vars, [this] { _save_settings(); }};
  GameData data;
  ItemCapture capture{data.catalog, &data.base_catalog, vars.item_base_var};
  LibraryBrowser library{data.catalog, capture, targets};
  MainWindowCapture capture_window{root};
  CaptureFlow capture_flow{
      capture, *environment.dialogs, capture_window, run.status_var,
      [this](int ms, std::function<void()> step) { schedule(ms, std::move(step)); }};
  // The picture slot and its loader; stopped before the window's widgets are destroyed.
  ItemArtSlot item_art{capture, environment.paths.ITEM_ART_CACHE_DIR,
                       environment.item_art_source};
  SessionStatistics statistics;
  CraftProfiles profiles{vars, targets, modes, run, *environment.dialogs};
  LiveExchangeMarket market{
      std::make_shared<const LiveExchangeClient>(environment.paths.EXCHANGE_CACHE_FILE, 900,
                                                 environment.exchange_endpoints),
      vars, run.ui_events};
  // The cost estimate of the Craft Studio page, priced from the market's snapshot.
  CostEstimator estimator{data, capture, targets, vars, [this] { return market.live_exchange(); }};
  Observable<std::string> database_status_var;
  // Declared after the values, flags and queue its worker uses, so it stops first.
  SmartBatch smart{vars,
                   run,
                   targets,
                   &data.base_catalog,
                   *environment.dialogs,
                   capture_window,
                   [this](int ms, std::function<void()> step) { schedule(ms, std::move(step)); },
                   [this] { _save_settings(); }};
  // The smart batch's status line, written by its events.
  Observable<std::string>& smart_status_var = smart.smart_status_var;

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
  // Runs `step` once on the UI thread after `ms` milliseconds, unless closed by then.
  void schedule(int ms, std::function<void()> step);
  void destroy_window();

  bool closed_ = false;
};

}  // namespace halvorn
