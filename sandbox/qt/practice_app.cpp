#include "sandbox/qt/practice_app.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "platform/ding.h"
#include "platform/dpi_awareness.h"
#include "app/app_entry.h"
#include "app/qt_dialogs.h"
#include "app/single_instance.h"
#include "sandbox/art_server/sandbox_art_server.h"
#include "sandbox/demo/practice_demo.h"
#include "sandbox/game_window/desktop_link.h"
#include "sandbox/game_window/game_window.h"

namespace halvorn {
namespace {

// The demo's boxes are printed, so a refused start is read in the output instead of waiting
// for a hand that is not there.
class PrintedDialogs final : public Dialogs {
 public:
  void show_info(const std::string& title, const std::string& text) override {
    std::cout << "   [" << title << "] " << text << std::endl;
  }
  void show_warning(const std::string& title, const std::string& text) override {
    std::cout << "   [" << title << "] " << text << std::endl;
  }
  void show_error(const std::string& title, const std::string& text) override {
    std::cerr << "[" << title << "] " << text << std::endl;
  }
};

// The demo keeps the player's settings file out of it: its own folder, removed at the end.
struct DemoFolder {
  std::filesystem::path path;
  DemoFolder() {
    path = std::filesystem::temp_directory_path() /
           ("halvorn-demo-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path);
  }
  ~DemoFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

int run_practice(SandboxScene& scene, SandboxHotkeyBoard& keyboard,
                 const PracticeOptions& options) {
  enable_dpi_awareness();
  const AppPaths& product_paths = process_paths();
  set_ding_sound_file(product_paths.DING_SOUND_FILE);

  static int argc = 1;
  static char name[] = "halvorn-sandbox";
  static char* argv[] = {name, nullptr};
  QtMessageHandler previous = qInstallMessageHandler(window_failure_handler);
  QApplication application(argc, argv);
  // One practice program per folder (the demo has a folder of its own): a second start shows
  // the first one's window and ends before it touches anything.
  std::optional<SingleInstance> instance;
  if (!options.demo) {
    instance.emplace(product_paths.APP_DIR);
    if (!instance->first()) {
      instance->ask_first_to_show();
      return 0;
    }
  }
  auto* window = new QMainWindow;  // destroyed by close()
  qInstallMessageHandler(previous);
  if (instance) {
    instance->on_show_request([window = QPointer<QMainWindow>(window)] { show_in_front(window); });
  }
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(window, &QObject::destroyed, &application, &QApplication::quit);

  std::optional<DemoFolder> demo_folder;
  QtDialogs boxes(window);
  PrintedDialogs printed;
  AppEnvironment environment;
  environment.paths = product_paths;
  environment.dialogs = &boxes;
  if (options.demo) {
    demo_folder.emplace();
    environment.paths = AppPaths::under(demo_folder->path, product_paths.ASSET_DIR);
    environment.dialogs = &printed;
    // The demo stays off the network: the start-up market refresh meets a closed port.
    environment.exchange_endpoints = closed_exchange_endpoints();
  }
  environment.make_guard_source = [&keyboard] { return keyboard.make_source(); };
  // Item pictures come from the practice mode's own loopback wiki, so they show offline.
  const std::filesystem::path art_folder =
      (demo_folder ? demo_folder->path : product_paths.APP_DIR) / "cache" / "practice-wiki";
  SandboxArtServer art_server(art_folder);
  if (art_server.started()) {
    environment.item_art_source = art_server.source();
    // The practice pictures are not the wiki's: they get a cache folder of their own.
    environment.paths.ITEM_ART_CACHE_DIR = art_folder / "item-art";
  }
  std::unique_ptr<Controller> app = construct_application(*window, std::move(environment));
  if (!app) return 1;

  SandboxGameWindow game_window(*scene.desktop, keyboard, product_paths.CURRENCY_ICON_DIR);
  PracticeDesktopLink link(*scene.desktop, keyboard, game_window, scene.halvorn_window);
  QObject::connect(window, &QObject::destroyed, &game_window, &QWidget::close);
  if (options.game_log) {
    game_window.set_change_log(
        [](const std::string& line) { std::cout << "game: " << line << std::endl; });
    app->capture.captured_item_var.subscribe(
        [](const std::string& line) { std::cout << "halvorn: captured " << line << std::endl; });
  }

  window->show();
  // The game takes the screen's right side, as large as the screen allows up to 1280 x 720.
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const int game_width = std::min({1280, screen.width(), screen.height() * 16 / 9});
  game_window.resize(game_width, game_width * 9 / 16);
  game_window.move(screen.left() + std::max(0, screen.width() - game_window.width()), screen.top());
  game_window.show();
  // Halvorn's start-up timers show and pin its window; the game comes to the front after them,
  // as when the player switches back to the game.
  auto game_to_front = [&] {
    game_window.raise();
    game_window.activateWindow();
    scene.desktop->bring_to_front(scene.game_window);
  };
  game_to_front();
  QTimer::singleShot(400, &game_window, game_to_front);

  int status = 0;
  if (options.demo) {
    PracticeDemo demo(*app, scene, keyboard, game_window, *window, options, std::cout, std::cerr);
    status = demo.run();
    app->close();
  } else {
    status = application.exec();
  }
  app.reset();
  return status;
}

}  // namespace halvorn
