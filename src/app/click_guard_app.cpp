#include "app/click_guard_app.h"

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

#include "run/input_guard.h"
#include "platform/input.h"
#include "ui/guarded.h"
#include "app/window_placement.h"
#include "run/random_clicker.h"
#include "platform/window_geometry.h"
#include "crafting/craft_vocabulary.h"
#include "pages/craft_studio/craft_studio_page.h"
#include "shell/application_shell.h"
#include "pages/market/live_exchange_page.h"
#include "pages/smart_batch/currency_layout_page.h"
#include "pages/smart_batch/smart_queue_page.h"
#include "pages/statistics/statistics_page.h"
#include "pages/help/help_page.h"
#include "pages/settings/settings_page.h"
#include "shell/build_application_ui.h"
#include "shell/links.h"

namespace halvorn {

ClickGuardApp::ClickGuardApp(QMainWindow& root_window, AppEnvironment env)
    : root(&root_window), environment(std::move(env)) {
  try {
    construct();
  } catch (...) {
    // Widgets bound to this object's values must not outlive it.
    closed_ = true;
    run.monitoring.clear();
    run.stop_event.set();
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
    run.monitoring.clear();
    release_all_inputs();
    run.stop_event.set();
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
  stage("the main window's title");
  root->setWindowTitle("Halvorn");

  stage("the window icons");
  apply_window_icons();

  stage("the native icon timer");
  QTimer::singleShot(250, this, [this] {
    guarded("the native window icon", [this] { apply_native_window_icon(); });
  });

  stage("the window's size and place");
  place_window();

  stage("the run flags, the event queue and the lock");
  run.monitoring.clear();
  run.stop_event.clear();

  stage("reading the settings file");
  // The craft mode is validated before the currency is read (its default depends on it).
  const SettingsValues stored = read_settings(load_settings());
  apply_settings_values(stored, vars);
  modes.show_description();
  run.seed_snapshot_values(stored);

  stage("session values");
  statistics.reset_session();
  smart_status_var.set(SMART_IDLE_STATUS);
  run.smart_batch_active.clear();

  stage("the target list");
  targets.replace_all(stored.selected_targets, /*follow_up=*/false);

  stage("the base item data set and the modifier library");
  data = GameData::load(environment.paths.REPOE_MODS_FILE.parent_path());
  database_status_var.set(data.database_status());

  stage("the snapshot values");
  refresh_snapshot_values(vars, run);

  stage("the status line and the library search");
  run.status_var.set("STOPPED");
  run.last_stop_reason.clear();
  // Every change of the target list or the captured item searches the library again; the
  // target list then saves, the capture saves after its search.
  targets.add_change_listener([this] { search_catalog(); });
  targets.set_save([this] { save_settings(); });
  capture.add_change_listener([this] { search_catalog(); });
  capture.add_change_listener([this] { save_settings(); });
  capture_flow.set_load_item_art([this] { load_item_art(*capture.captured_snapshot()); });
  search_catalog();

  stage("building the window");
  build_ui();

  stage("starting the input guard");
  input_guard =
      environment.make_input_guard ? environment.make_input_guard(*this) : make_input_guard();
  if (input_guard) input_guard->start();

  stage("starting the auto-craft clicker");
  random_clicker = environment.make_random_clicker ? environment.make_random_clicker(*this)
                                                   : make_random_clicker();
  if (random_clicker) random_clicker->start();

  stage("routing the close request");
  root->installEventFilter(this);

  stage("the start-up timers");
  arm_tick();
  QTimer::singleShot(120, this, [this] {
    guarded("showing the window", [this] { force_initial_visibility(); });
  });
  QTimer::singleShot(260, this, [this] {
    guarded("pinning the window", [this] { pin_window_without_focus(); });
  });
  QTimer::singleShot(1100, this, [this] {
    guarded("the first market refresh", [this] { refresh_live_exchange(false); });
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
  item_art.stop();
  if (root) delete root.data();
}

// ---- settings -------------------------------------------------------------------------------

SettingsJson ClickGuardApp::load_settings() const { return settings.load_settings(); }
void ClickGuardApp::save_settings() { settings.save_settings(); }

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
  save_settings();
  run.monitoring.clear();
  release_all_inputs();
  run.stop_event.set();
  if (input_guard) {
    guarded("stopping the input guard", [this] { input_guard->stop(WORKER_STOP_TIMEOUT); });
  }
  if (random_clicker) {
    guarded("stopping the clicker", [this] { random_clicker->stop(WORKER_STOP_TIMEOUT); });
  }
  item_art.stop();
  if (root) {
    root->removeEventFilter(this);
    root->hide();
    root->deleteLater();  // the event loop ends when the window is gone
  }
}

// ---- window and workers ---------------------------------------------------------------------

void ClickGuardApp::build_ui() { build_application_ui(root.data(), shell_values()); }

ShellValues ClickGuardApp::shell_values() {
  std::vector<std::string> modes_list;
  for (const CraftMode& mode : CRAFT_MODES) modes_list.emplace_back(mode.name);
  ShellValues values{
      .status_var = run.status_var,
      .dark_mode_var = vars.dark_mode_var,
      .craft_mode_var = vars.craft_mode_var,
      .currency_var = vars.currency_var,
      .item_base_var = vars.item_base_var,
      .match_rule_var = vars.match_rule_var,
      .required_count_var = vars.required_count_var,
      .available_modes = std::move(modes_list),
      .available_currencies = {CURRENCIES.begin(), CURRENCIES.end()},
      .item_bases = {ITEM_BASES.begin(), ITEM_BASES.end()},
      .brand_header_file = environment.paths.BRAND_HEADER_FILE.string(),
      .currency_icon_dir = environment.paths.CURRENCY_ICON_DIR.string(),
      .craft_mode_changed = [this] { craft_mode_changed(); },
      .manual_item_class_changed = [this] { manual_item_class_changed(); },
      .save_settings = [this] { save_settings(); },
  };
  values.page_builders[0] = [this](QWidget* page) { build_craft_page(page); };
  values.page_builders[1] = [this](QWidget* page) { build_positions_page(page); };
  values.page_builders[2] = [this](QWidget* page) { build_currency_layout_page(page); };
  values.page_builders[3] = [this](QWidget* page) { build_statistics_page(page); };
  values.page_builders[4] = [this](QWidget* page) { build_live_exchange_page(page); };
  values.page_builders[5] = [this](QWidget* page) { build_settings_page(page); };
  values.page_builders[6] = [this](QWidget* page) { build_help_page(page); };
  return values;
}

void ClickGuardApp::build_statistics_page(QWidget* parent) {
  halvorn::build_statistics_page(parent, statistics);
}
void ClickGuardApp::build_settings_page(QWidget* parent) {
  halvorn::build_settings_page(parent, profiles, vars, database_status_var);
}
void ClickGuardApp::build_live_exchange_page(QWidget* parent) {
  halvorn::build_live_exchange_page(parent, market, vars);
}
void ClickGuardApp::build_positions_page(QWidget* parent) {
  if (ApplicationShell* shell = ApplicationShell::of(root.data())) {
    halvorn::build_positions_page(parent, smart, vars, *shell);
  }
}
void ClickGuardApp::build_currency_layout_page(QWidget* parent) {
  if (ApplicationShell* shell = ApplicationShell::of(root.data())) {
    halvorn::build_currency_layout_page(parent, smart, vars, *shell, shell->load_currency_icons());
  }
}
void ClickGuardApp::schedule_smart_capture(const std::string& kind) {
  smart.schedule_smart_capture(kind);
}
void ClickGuardApp::finish_smart_capture(const std::string& kind) {
  smart.finish_smart_capture(kind);
}
void ClickGuardApp::refresh_smart_trees() { smart.refresh_smart_trees(); }
void ClickGuardApp::start_smart_batch() { smart.start_smart_batch(); }
void ClickGuardApp::stop_smart_batch() { smart.stop_smart_batch(); }
void ClickGuardApp::build_help_page(QWidget* parent) {
  halvorn::build_help_page(parent, {std::string(DISCORD_URL), std::string(YOUTUBE_URL), {}});
}

void ClickGuardApp::build_craft_page(QWidget* content) {
  ApplicationShell* shell = ApplicationShell::of(root.data());
  if (!shell) return;
  const CraftStudioPage page = halvorn::build_craft_page(
      content,
      CraftStudioPageValues{
          .vars = vars,
          .capture = capture,
          .library = library,
          .targets = targets,
          .craft_mode_description_var = modes.craft_mode_description_var,
          .dialogs = *environment.dialogs,
          .estimator = estimator,
          .capture_item = [this] { capture_item(false); },
          .auto_click_toggle_changed = [this] { auto_click_toggle_changed(); },
          .toggle_monitoring = [this] { toggle_monitoring(); },
          .remove_target = [this] { remove_target(); },
          .edit_target_value = [this] { edit_target_value(); },
          .search_catalog = [this] { search_catalog(); },
          .add_catalog_target = [this] { add_catalog_target(); },
          .estimate_cost = [this] { estimate_cost(); },
          .cancel_estimate = [this] { cancel_estimate(); },
      },
      *shell);
  item_art.set_label(page.item_art_label);
}

std::unique_ptr<LongLivedWorker> ClickGuardApp::make_input_guard() {
  if (!environment.make_guard_source) return nullptr;
  return std::make_unique<WindowsInputGuard>(run.monitoring, run.ui_events,
                                             environment.make_guard_source());
}

std::unique_ptr<LongLivedWorker> ClickGuardApp::make_random_clicker() {
  return std::make_unique<RandomClicker>(
      run.monitoring, run.stop_event, [this] { return auto_click_settings(); }, run.ui_events);
}

void ClickGuardApp::toggle_window_visibility() {
  if (root) WindowPlacement(*root).toggle_window_visibility();
}
void ClickGuardApp::force_initial_visibility() {
  if (root) WindowPlacement(*root).force_initial_visibility();
}
void ClickGuardApp::pin_window_without_focus() {
  if (root) WindowPlacement(*root).pin_window_without_focus();
}
void ClickGuardApp::apply_native_window_icon() {
  if (root) WindowPlacement(*root).apply_native_window_icon(environment.paths.WINDOW_ICON_ICO);
}
void ClickGuardApp::schedule(int ms, std::function<void()> step) {
  QTimer::singleShot(ms, this, [this, step = std::move(step)] {
    if (!closed_) guarded("a scheduled step", step);
  });
}

void ClickGuardApp::capture_item(bool from_hotkey) {
  capture_flow.capture_item_v3(from_hotkey);
}

void ClickGuardApp::search_catalog() { library.search_catalog(); }
const ModifierRecord* ClickGuardApp::selected_catalog_record() const {
  return library.selected_catalog_record();
}
void ClickGuardApp::add_catalog_target() {
  targets.add_catalog_target(selected_catalog_record(), vars.target_state_var.get(),
                             *environment.dialogs);
}
void ClickGuardApp::edit_target_value() { targets.edit_target_value(*environment.dialogs); }
void ClickGuardApp::remove_target() { targets.remove_target(); }
void ClickGuardApp::refresh_target_tree() { targets.refresh_target_tree(); }
void ClickGuardApp::refresh_session_statistics() { statistics.refresh_session_statistics(); }
void ClickGuardApp::reset_session() { statistics.reset_session(); }
void ClickGuardApp::manual_item_class_changed() {
  capture.manual_item_class_changed();
  clear_item_art(capture.picture_caption_var.get());
}

void ClickGuardApp::load_item_art(const ItemSnapshot& snapshot) {
  item_art.load_item_art(snapshot);
}
void ClickGuardApp::clear_item_art(std::string_view text) { item_art.clear_item_art(text); }
void ClickGuardApp::apply_item_art(const ItemArtResult& result) {
  item_art.apply_item_art(result);
}

ProfilePayload ClickGuardApp::profile_payload() const { return profiles.profile_payload(); }
void ClickGuardApp::apply_profile_payload(const ProfilePayload& payload) {
  profiles.apply_profile_payload(payload);
}
void ClickGuardApp::apply_selected_profile() { profiles.apply_selected_profile(); }
void ClickGuardApp::reset_recommended() { profiles.reset_recommended(); }
void ClickGuardApp::export_profile_file() { profiles.export_profile_file(); }
void ClickGuardApp::import_profile_file() { profiles.import_profile_file(); }

void ClickGuardApp::populate_live_exchange() { market.populate_live_exchange(); }
void ClickGuardApp::refresh_live_exchange(bool force) { market.refresh_live_exchange(force); }
void ClickGuardApp::live_exchange_selected() { market.live_exchange_selected(); }
void ClickGuardApp::estimate_cost() { estimator.estimate_cost(); }
void ClickGuardApp::cancel_estimate() { estimator.cancel_estimate(); }

}  // namespace halvorn
