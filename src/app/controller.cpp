#include "app/controller.h"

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

#include "app/window_placement.h"
#include "platform/input.h"
#include "platform/window_geometry.h"
#include "run/input_guard.h"
#include "run/random_clicker.h"
#include "shell/build_application_ui.h"
#include "shell/settings_shell_values.h"
#include "ui/guarded.h"

namespace halvorn {

Controller::Controller(QMainWindow& root_window, AppEnvironment env)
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

Controller::~Controller() {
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
  if (history_limit_subscription_ >= 0) vars.history_limit_mb_var.unsubscribe(history_limit_subscription_);
}

void Controller::stage(const char* name) {
  if (environment.construction_stage) *environment.construction_stage = name;
}

void Controller::construct() {
  stage("the main window's title");
  root->setWindowTitle("Halvorn");

  stage("the window icons");
  apply_window_icons();

  stage("the native icon timer");
  QTimer::singleShot(250, this, [this] {
    guarded("the native window icon", [this] {
      if (root) {
        WindowPlacement(*root).apply_native_window_icon(environment.paths.WINDOW_ICON_ICO);
      }
    });
  });

  stage("the window's size and place");
  place_window();

  stage("the run flags, the event queue and the lock");
  run.monitoring.clear();
  run.stop_event.clear();

  stage("reading the settings file");
  // The craft mode is validated before the currency is read (its default depends on it).
  const SettingsValues stored = read_settings(settings.load_settings());
  if (!settings.load_problem().empty()) {
    startup_warnings.add("Settings file", settings.load_problem());
  }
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
  if (const std::string problem = data.load_problem(); !problem.empty()) {
    // The library stays empty, as without the files.
    startup_warnings.add("Game data",
                         problem + "\nassets/data/README.md says where the files come from.");
  }
  if (const std::string problem = weights_file.restore_weights_file(); !problem.empty()) {
    startup_warnings.add(WEIGHTS_FILE_TITLE, problem);
  }

  stage("the snapshot values");
  refresh_snapshot_values(vars, run);

  stage("the status line and the library search");
  run.status_var.set("STOPPED");
  run.last_stop_reason.clear();
  // Every change of the target list or the captured item searches the library again; the
  // target list then saves, the capture saves after its search.
  targets.add_change_listener([this] { library.search_catalog(); });
  targets.set_save([this] { settings.save_settings(); });
  capture.add_change_listener([this] { library.search_catalog(); });
  capture.add_change_listener([this] { settings.save_settings(); });
  capture_flow.set_load_item_art([this] { item_art.load_item_art(*capture.captured_snapshot()); });
  library.search_catalog();

  stage("building the window");
  shell = build_application_ui(root.data(), shell_values());

  stage("saving every change");
  // Only now: what building the window wrote into the values is no change of the player's.
  watch_settings_vars(vars, [this] { settings.save_soon(); });
  // The roll history's size limit follows its setting.
  auto history_limit = [this] {
    const long long megabytes = std::max(1LL, vars.history_limit_mb_var.last_number());
    history.set_limit_bytes(std::uintmax_t(megabytes) << 20);
  };
  history_limit();
  history_limit_subscription_ =
      vars.history_limit_mb_var.subscribe([history_limit](const std::string&) { history_limit(); });
  profiles.track_changes();
  profiles.remove_leftover_export_files();

  stage("starting the input guard");
  input_guard =
      environment.make_input_guard ? environment.make_input_guard(*this) : make_input_guard();
  if (input_guard) input_guard->start();

  smart.set_roll_sink(history.sink());

  stage("starting the auto-craft clicker");
  random_clicker = environment.make_random_clicker ? environment.make_random_clicker(*this)
                                                   : make_random_clicker();
  if (random_clicker) random_clicker->start();

  stage("routing the close request");
  root->installEventFilter(this);

  stage("the start-up timers");
  // The boxes of what start-up found wrong, once the window is up.
  schedule(0, [this] { startup_warnings.show(*environment.dialogs); });
  arm_tick();
  QTimer::singleShot(120, this, [this] {
    guarded("showing the window", [this] {
      if (root) WindowPlacement(*root).force_initial_visibility();
    });
  });
  QTimer::singleShot(260, this, [this] {
    guarded("pinning the window", [this] {
      if (root) WindowPlacement(*root).pin_window_without_focus();
    });
  });
  QTimer::singleShot(1100, this, [this] {
    guarded("the first market refresh", [this] { market.refresh_live_exchange(false); });
  });
  stage("");
}

void Controller::apply_window_icons() {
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

void Controller::place_window() {
  QScreen* screen = root->screen() ? root->screen() : QGuiApplication::primaryScreen();
  QSize size = screen ? screen->geometry().size() : QSize(1920, 1080);
  WindowGeometry geometry = startup_window_geometry(size.width(), size.height());
  root->setMinimumSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
  root->resize(geometry.width, geometry.height);
  root->move(geometry.x, geometry.y);
}

void Controller::destroy_window() {
  // The window's widgets are bound to this object's values, so they must not outlive it.
  item_art.stop();
  if (root) delete root.data();
}

// ---- close ----------------------------------------------------------------------------------

bool Controller::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root && event->type() == QEvent::Close && !closed_) {
    event->ignore();
    close();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void Controller::close() {
  if (closed_) return;
  closed_ = true;
  settings.save_settings();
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

ShellValues Controller::shell_values() {
  ShellValues values = settings_shell_values(
      vars, run.status_var,
      {
          .craft_mode_changed = [this] { modes.craft_mode_changed(); },
          .manual_item_class_changed = [this] { manual_item_class_changed(); },
          .save_settings = [this] { settings.save_settings(); },
      },
      page_specs());
  values.brand_header_file = environment.paths.BRAND_HEADER_FILE.string();
  values.currency_icon_dir = environment.paths.CURRENCY_ICON_DIR.string();
  return values;
}

void Controller::manual_item_class_changed() {
  capture.manual_item_class_changed();
  item_art.clear_item_art(capture.picture_caption_var.get());
}

std::unique_ptr<LongLivedWorker> Controller::make_input_guard() {
  if (!environment.make_guard_source) return nullptr;
  return std::make_unique<WindowsInputGuard>(run.monitoring, run.ui_events,
                                             environment.make_guard_source());
}

std::unique_ptr<LongLivedWorker> Controller::make_random_clicker() {
  auto clicker = std::make_unique<RandomClicker>(
      run.monitoring, run.stop_event, [this] { return auto_click_settings(); }, run.ui_events);
  clicker->set_roll_sink(history.sink());
  return clicker;
}

void Controller::schedule(int ms, std::function<void()> step) {
  QTimer::singleShot(ms, this, [this, step = std::move(step)] {
    if (!closed_) guarded("a scheduled step", step);
  });
}

void Controller::toggle_window_visibility() {
  if (root) WindowPlacement(*root).toggle_window_visibility();
}

}  // namespace halvorn
