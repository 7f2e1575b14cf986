#pragma once
// Controller: composes the program's components on the main window and wires them to each
// other, to the window and to the two long-lived workers. Its own operations are only the
// composition: building the window, the UI tick with its event table, and the close sequence;
// everything else is called on the component that owns it (`app.library.search_catalog()`).
//
// The components, each owning its state:
//   vars          the UI values the settings file persists (SettingsVars)
//   targets       the target list and `state_lock` (TargetList)
//   run           the run flags, the UI event queue, the clicker's snapshot, the status line
//   settings      the settings file (SettingsStore)
//   modes         the craft mode's description and side effects (CraftModeSelection)
//   data          the base item catalog and the modifier library (GameData)
//   capture       the captured item and the item class selector (ItemCapture)
//   capture_flow  the capture button's countdown and the F7 pick (CaptureFlow)
//   library       the library browser (LibraryBrowser)
//   item_art      the captured item's picture (ItemArtSlot)
//   statistics    the session counters and their texts (SessionStatistics)
//   profiles      the recommended profiles and profile files (CraftProfiles)
//   market        the market client, its refresh and the Live Exchange texts (LiveExchangeMarket)
//   smart         the smart batch's queue, currency cells, status line and worker (SmartBatch)
//   weights_file  the weights file the cost estimate rolls with (WeightsFile)
//   estimator     the Craft Studio page's cost estimate and its worker (CostEstimator)
//   estimate_refresh  starts that estimate again after a change (EstimateRefresh)
//   shell         the main window's shell, once the window is built (ApplicationShell)
// Pages take the components they use, never the controller.
//
// Construction runs in a fixed order (later steps rely on what earlier ones made): the window's
// title, icons, native-icon timer, size and place; the run flags; the settings file read into
// the values and the run snapshot; the session; the target list; the data sets; the click
// delays; the status line and the library search; the whole window; the saving of every change;
// then the input guard is started before the clicker; last the close request and the start-up
// timers, the first of which shows what start-up found wrong.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include "app/capture_window.h"
#include "app/paths.h"
#include "app/startup_warnings.h"
#include "common/dialogs.h"
#include "common/observable.h"
#include "estimate/cost_estimator.h"
#include "estimate/estimate_refresh.h"
#include "estimate/weights_file.h"
#include "exchange/live_exchange_client.h"
#include "exchange/live_exchange_market.h"
#include "history/roll_history.h"
#include "item_art/item_art.h"
#include "item_art/item_art_loader.h"
#include "item_data/game_data.h"
#include "pages/craft_studio/item_art_slot.h"
#include "platform/input_guard_source.h"
#include "profiles/craft_profiles.h"
#include "profiles/saved_settings.h"
#include "run/clicker_settings.h"
#include "run/craft_mode_selection.h"
#include "run/long_lived_worker.h"
#include "run/run_control.h"
#include "settings/settings_store.h"
#include "settings/settings_vars.h"
#include "shell/application_shell.h"
#include "shell/page_list.h"
#include "shell/shell_values.h"
#include "smart_batch/smart_batch.h"
#include "statistics/session_statistics.h"
#include "targets/capture_flow.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"

class QMainWindow;
class QEvent;
class QWidget;

namespace halvorn {

class Controller;

// What differs between the product, the practice mode and tests.
struct AppEnvironment {
  AppPaths paths = process_paths();
  Dialogs* dialogs = nullptr;  // required; outlives the controller
  // The input guard's message source on the active desktop (Windows or the simulated one);
  // empty: the guard gets none.
  std::function<std::unique_ptr<GuardMessageSource>()> make_guard_source;
  // Replace the two workers (tests); empty: the program's own.
  std::function<std::unique_ptr<LongLivedWorker>(Controller&)> make_input_guard;
  std::function<std::unique_ptr<LongLivedWorker>(Controller&)> make_random_clicker;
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

class Controller : public QObject {
  Q_OBJECT

 public:
  // Builds the controller on an already created main window, which it owns from then on (close
  // and the destructor destroy it, so that no widget outlives the values it is bound to).
  // Throws when construction fails (for example a settings file whose values cannot be read),
  // which main turns into the crash log and the start-up error box.
  Controller(QMainWindow& root, AppEnvironment environment);
  ~Controller() override;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // The close request: save, clear the flags, release input, set stop_event, stop the guard
  // (at most 2 s), wait for the clicker (at most 2 s), destroy the window. Runs once.
  void close();
  bool closed() const { return closed_; }

  // ---- the UI tick ------------------------------------------------------------------------
  // Refreshes the snapshot, handles at most 200 events, writes the status line, and arms the
  // next tick 80 ms later (also when a step failed).
  void poll_ui();
  // One event of the table; unknown texts are dropped.
  void handle_ui_event(const UiEvent& event);

  // ---- wiring between components ----------------------------------------------------------
  // START / STOP: the run control with the chosen mode and the target list.
  void toggle_monitoring();
  // The "Enable timed clicking" switch's action, run only for the player's flip of the switch;
  // setting auto_click_var from code (as "auto_click_error:" does) does not run it.
  void auto_click_toggle_changed();
  // The clicker's snapshot provider, from the run values and the target list; any thread.
  ClickerSettings auto_click_settings();
  // The ITEM CLASS selector: the capture's class, then the picture slot's caption.
  void manual_item_class_changed();

  // ---- window -----------------------------------------------------------------------------
  // The pages in sidebar order, each with its builder on the components it uses.
  std::vector<PageSpec> page_specs();
  // The values and actions the shell binds to, filled here and only here.
  ShellValues shell_values();

  // ---- components ---------------------------------------------------------------------------
  QPointer<QMainWindow> root;
  AppEnvironment environment;
  QPixmap window_icon;

  SettingsVars vars;
  TargetList targets;
  RunControl run{targets.state_lock()};
  // Every change of a value reaches the file within a second (the delayed saves run on the UI
  // thread's timers); some changes save at once.
  SettingsStore settings{environment.paths.SETTINGS_FILE,
                         [this] { return saved_settings_values(vars, targets); },
                         [this](std::chrono::milliseconds delay, std::function<void()> step) {
                           schedule(static_cast<int>(delay.count()), std::move(step));
                         }};
  // What start-up found wrong, shown once the window is up.
  StartupWarnings startup_warnings;
  CraftModeSelection modes{vars, [this] { settings.save_settings(); }};
  GameData data;
  ItemCapture capture{data.catalog, &data.base_catalog, vars.item_base_var};
  LibraryBrowser library{data.catalog, capture, targets};
  MainWindowCapture capture_window{root};
  CaptureFlow capture_flow{
      capture, *environment.dialogs, capture_window, run.status_var,
      [this](int ms, std::function<void()> step) { schedule(ms, std::move(step)); }};
  // The picture slot and its loader; stopped before the window's widgets are destroyed.
  ItemArtSlot item_art{capture, environment.paths.ITEM_ART_CACHE_DIR, environment.item_art_source};
  SessionStatistics statistics;
  // Every verified roll, kept in history/ beside the settings file; it outlives the workers
  // that hand rolls to it.
  RollHistory history{{environment.paths.SETTINGS_FILE.parent_path() / "history",
                       std::uintmax_t(DEFAULT_HISTORY_LIMIT_MB) << 20, &data.base_catalog,
                       [this](const std::string& message) {
                         run.ui_events.put({UiEventKind::history_problem, message});
                       }}};
  CraftProfiles profiles{vars, targets, modes, run, *environment.dialogs};
  LiveExchangeMarket market{
      std::make_shared<const LiveExchangeClient>(environment.paths.EXCHANGE_CACHE_FILE, 900,
                                                 environment.exchange_endpoints),
      vars, run.ui_events,
      [this](int ms, std::function<void()> step) { schedule(ms, std::move(step)); }};
  // The weights file the cost estimate rolls with, and the estimate of the Craft Studio page,
  // priced from the market's snapshot.
  WeightsFile weights_file{data, vars.weights_file_var, *environment.dialogs};
  CostEstimator estimator{data,    capture, targets, vars, [this] { return market.live_exchange(); },
                          &weights_file};
  // A new estimate shortly after the item, the targets or the choices change (not while a run
  // clicks).
  EstimateRefresh estimate_refresh{estimator,
                                   capture,
                                   targets,
                                   vars,
                                   [this] { return run.monitoring.is_set(); },
                                   [this](std::chrono::milliseconds delay, std::function<void()> step) {
                                     schedule(static_cast<int>(delay.count()), std::move(step));
                                   }};
  Observable<std::string> database_status_var;
  // Declared after the values, flags and queue its worker uses, so it stops first.
  SmartBatch smart{vars,
                   run,
                   targets,
                   &data.base_catalog,
                   *environment.dialogs,
                   capture_window,
                   [this](int ms, std::function<void()> step) { schedule(ms, std::move(step)); },
                   [this] { settings.save_settings(); }};
  // The smart batch's status line, written by its events.
  Observable<std::string>& smart_status_var = smart.smart_status_var;
  // The window's shell, which the window owns; set by the window-building step.
  QPointer<ApplicationShell> shell;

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
  // The two workers, created on the run flags, ui_events and (for the clicker)
  // auto_click_settings.
  std::unique_ptr<LongLivedWorker> make_input_guard();
  std::unique_ptr<LongLivedWorker> make_random_clicker();
  // The F3 step of the event table: hides or shows the main window.
  void toggle_window_visibility();

  bool closed_ = false;
  int history_limit_subscription_ = -1;
};

}  // namespace halvorn
