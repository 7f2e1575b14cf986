#include "app/qt/click_guard_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <iostream>

#include "app/input_guard.h"
#include "app/platform/input.h"
#include "app/qt/guarded.h"
#include "app/qt/window_placement.h"
#include "app/random_clicker.h"
#include "app/window_geometry.h"
#include "common/text.h"
#include "crafting/craft_vocabulary.h"
#include "ui/shell/build_application_ui.h"

namespace halvorn {

std::string database_status_text(std::size_t base_records, std::size_t modifier_records) {
  return with_thousands(static_cast<long long>(base_records)) + " item bases \u00b7 " +
         with_thousands(static_cast<long long>(modifier_records)) + " grouped modifiers";
}

ClickGuardApp::ClickGuardApp(QMainWindow& root_window, AppEnvironment env)
    : root(&root_window), environment(std::move(env)) {
  try {
    construct();
  } catch (...) {
    // Widgets bound to this object's values must not outlive it.
    closed_ = true;
    monitoring.clear();
    blocked.clear();
    stop_event.set();
    if (input_guard) input_guard->stop(WORKER_STOP_TIMEOUT);
    if (random_clicker) random_clicker->stop(WORKER_STOP_TIMEOUT);
    destroy_window();
    throw;
  }
}

ClickGuardApp::~ClickGuardApp() {
  if (!closed_) {
    // Destroyed without close (tests, or the loop ended another way): still end the workers.
    closed_ = true;
    monitoring.clear();
    blocked.clear();
    release_all_inputs();
    stop_event.set();
    if (input_guard) input_guard->stop(WORKER_STOP_TIMEOUT);
    if (random_clicker) random_clicker->stop(WORKER_STOP_TIMEOUT);
  }
  if (root) root->removeEventFilter(this);
  destroy_window();
}

void ClickGuardApp::stage(const char* name) {
  if (environment.construction_stage) *environment.construction_stage = name;
}

void ClickGuardApp::construct() {
  stage("step 1: the main window's title");
  root->setWindowTitle("Halvorn");

  stage("step 2: the window icons");
  apply_window_icons();

  stage("step 3: the native icon timer");
  QTimer::singleShot(250, this, [this] {
    guarded("the native window icon", [this] { _apply_native_window_icon(); });
  });

  stage("step 4: the window's size and place");
  place_window();

  stage("step 5: asset paths and leagues");
  brand_header_file = environment.paths.BRAND_HEADER_FILE;
  currency_icon_dir = environment.paths.CURRENCY_ICON_DIR;
  exchange_leagues = default_exchange_leagues();

  stage("step 6: the run flags, the event queue and the lock");
  monitoring.clear();
  blocked.clear();
  stop_event.clear();

  stage("step 7: reading the settings file");
  SettingsVocabulary vocabulary = program_settings_vocabulary();
  vocabulary.exchange_leagues = exchange_leagues;
  // The craft mode is validated before the currency is read (its default depends on it).
  const SettingsValues settings = read_settings(_load_settings(), vocabulary);
  apply_settings_values(settings, *this);
  craft_mode_description_var.set(std::string(mode_metadata(craft_mode_var.get()).description));
  {
    std::lock_guard lock(state_lock);
    match_rule_value = match_rule_var.get();
    required_count_value = std::max(1LL, settings.required_count);
    affix_filter_value = affix_filter_var.get();
    currency_value = currency_var.get();
  }

  stage("step 8: session values");
  captured_item_var.set("No item captured");
  session = CraftSession{};
  session_summary_var.set("Attempts 0  \u2022  Matches 0  \u2022  Completed items 0");
  smart_status_var.set("No smart batch is running.");
  smart_batch_active.clear();
  // The market snapshot and its client join here with the market page.

  stage("step 9: the target list and the selector choices");
  {
    std::lock_guard lock(state_lock);
    selected_targets = settings.selected_targets;
  }
  available_modes.clear();
  for (const CraftMode& mode : CRAFT_MODES) available_modes.emplace_back(mode.name);
  available_currencies.assign(CURRENCIES.begin(), CURRENCIES.end());

  stage("step 10: the base item data set and the modifier library");
  game_export = load_game_export(environment.paths.REPOE_MODS_FILE.parent_path());
  base_catalog = game_export ? BaseItemCatalog(*game_export) : BaseItemCatalog();
  catalog = game_export ? ModifierCatalog(*game_export) : ModifierCatalog();
  captured_snapshot.reset();
  present_modifier_groups.clear();
  catalog_results.clear();
  database_status_var.set(database_status_text(base_catalog.records().size(), catalog.size()));

  stage("step 11: the click delays and the snapshot values");
  auto_click_min_var.set_number(settings.auto_click_min_seconds);
  auto_click_max_var.set_number(settings.auto_click_max_seconds);
  refresh_snapshot_values(*this, *this);

  stage("step 12: the status line and the library search values");
  status_var.set("STOPPED");
  catalog_search_var.set("spell skills");
  catalog_category_var.set("All");
  catalog_affix_var.set("All");
  catalog_count_var.set("");
  last_stop_reason.clear();

  stage("step 13: building the window");
  _build_ui();

  stage("step 14: starting the input guard");
  input_guard =
      environment.make_input_guard ? environment.make_input_guard(*this) : _make_input_guard();
  if (input_guard) input_guard->start();

  stage("step 15: starting the auto-craft clicker");
  random_clicker = environment.make_random_clicker ? environment.make_random_clicker(*this)
                                                   : _make_random_clicker();
  if (random_clicker) random_clicker->start();

  stage("step 16: routing the close request");
  root->installEventFilter(this);

  stage("step 17: the start-up timers");
  arm_tick();
  QTimer::singleShot(120, this, [this] {
    guarded("showing the window", [this] { _force_initial_visibility(); });
  });
  QTimer::singleShot(260, this, [this] {
    guarded("pinning the window", [this] { _pin_window_without_focus(); });
  });
  QTimer::singleShot(1100, this, [this] {
    guarded("the first market refresh", [this] { _refresh_live_exchange(false); });
  });
  stage("");
}

void ClickGuardApp::apply_window_icons() {
  // The first step that fails ends this one silently; what was applied before it stays.
  QPixmap picture;
  if (!picture.load(QString::fromStdString(environment.paths.WINDOW_ICON_PNG.string()))) return;
  window_icon = picture;
  root->setWindowIcon(QIcon(picture));
  QApplication::setWindowIcon(QIcon(picture));
  QIcon ico(QString::fromStdString(environment.paths.WINDOW_ICON_ICO.string()));
  if (ico.isNull() || ico.availableSizes().isEmpty()) return;
  QApplication::setWindowIcon(ico);
}

void ClickGuardApp::place_window() {
  QScreen* screen = root->screen() ? root->screen() : QGuiApplication::primaryScreen();
  QSize size = screen ? screen->geometry().size() : QSize(1920, 1080);
  WindowGeometry geometry = startup_window_geometry(size.width(), size.height());
  root->setMinimumSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
  root->resize(geometry.width, geometry.height);
  root->move(geometry.x, geometry.y);
}

void ClickGuardApp::destroy_window() {
  // The window's widgets are bound to this object's values, so they must not outlive it.
  if (root) delete root.data();
}

// ---- settings -------------------------------------------------------------------------------

SettingsJson ClickGuardApp::_load_settings() const {
  return halvorn::_load_settings(environment.paths.SETTINGS_FILE);
}

void ClickGuardApp::_save_settings() {
  guarded("saving the settings", [this] {
    SettingsValues values = collect_settings_values(*this);
    {
      // The delays of the latest tick, already normalised.
      std::lock_guard lock(state_lock);
      values.auto_click_min_seconds = auto_click_min_value;
      values.auto_click_max_seconds = auto_click_max_value;
    }
    replace_file_atomically(environment.paths.SETTINGS_FILE, settings_text(values));
  });
}

// ---- close ----------------------------------------------------------------------------------

bool ClickGuardApp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root && event->type() == QEvent::Close && !closed_) {
    event->ignore();
    close();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void ClickGuardApp::close() {
  if (closed_) return;
  closed_ = true;
  _save_settings();
  monitoring.clear();
  blocked.clear();
  release_all_inputs();
  stop_event.set();
  if (input_guard) {
    guarded("stopping the input guard", [this] { input_guard->stop(WORKER_STOP_TIMEOUT); });
  }
  if (random_clicker) {
    guarded("stopping the clicker", [this] { random_clicker->stop(WORKER_STOP_TIMEOUT); });
  }
  if (root) {
    root->removeEventFilter(this);
    root->hide();
    root->deleteLater();  // the event loop ends when the window is gone
  }
}

// ---- seams ----------------------------------------------------------------------------------

void ClickGuardApp::_build_ui() { build_application_ui(*this, root.data()); }

std::unique_ptr<LongLivedWorker> ClickGuardApp::_make_input_guard() {
  if (!environment.make_guard_source) return nullptr;
  return std::make_unique<WindowsInputGuard>(blocked, monitoring, ui_events,
                                             environment.make_guard_source());
}

std::unique_ptr<LongLivedWorker> ClickGuardApp::_make_random_clicker() {
  return std::make_unique<RandomClicker>(
      monitoring, blocked, stop_event, [this] { return _auto_click_settings(); }, ui_events);
}

void ClickGuardApp::toggle_window_visibility() {
  if (root) WindowPlacement(*root).toggle_window_visibility();
}
void ClickGuardApp::_force_initial_visibility() {
  if (root) WindowPlacement(*root)._force_initial_visibility();
}
void ClickGuardApp::_pin_window_without_focus() {
  if (root) WindowPlacement(*root)._pin_window_without_focus();
}
void ClickGuardApp::_apply_native_window_icon() {
  if (root) WindowPlacement(*root)._apply_native_window_icon(environment.paths.WINDOW_ICON_ICO);
}
void ClickGuardApp::_capture_item_v3(bool /*from_hotkey*/) {}

void ClickGuardApp::_refresh_session_statistics() {
  session_summary_var.set("Attempts " + std::to_string(session.attempts) + "  \u2022  Matches " +
                          std::to_string(session.matches) + "  \u2022  Completed items " +
                          std::to_string(session.completed_items));
}

void ClickGuardApp::_populate_live_exchange() {}
void ClickGuardApp::_refresh_live_exchange(bool /*force*/) {}

}  // namespace halvorn
