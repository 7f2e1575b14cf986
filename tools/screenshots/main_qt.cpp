// halvorn-screenshots: renders every page of the whole application (the controller on the
// simulated desktop) in the dark and the light appearance to PNG files at 1440 x 900,
// offscreen, so the look can be reviewed without a display. The Craft Studio page is shown as
// a player sees it mid-session: a real rare ring captured with F7, three targets (one with
// limits), and the library narrowed to the ring with a record highlighted and explained.
// The Statistics page shows a short recorded session, the Help page the guided tutorial open
// on step 3.
//
//   halvorn-screenshots OUTPUT_DIR [ASSET_PARENT]   (ASSET_PARENT holds assets/; default: .)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/controller.h"
#include "pages/help/guided_tutorial.h"
#include "platform/platform_backend.h"
#include "sandbox/backend/sandbox_backend.h"
#include "sandbox/sandbox_desktop.h"
#include "sandbox/sandbox_scene.h"
#include "shell/application_shell.h"
#include "ui/widgets/scrollable_page.h"

namespace {

// Message boxes go to the error stream; nothing waits for a click.
class PrintingDialogs final : public halvorn::Dialogs {
 public:
  void show_info(const std::string& title, const std::string& text) override {
    print("info", title, text);
  }
  void show_warning(const std::string& title, const std::string& text) override {
    print("warning", title, text);
  }
  void show_error(const std::string& title, const std::string& text) override {
    print("error", title, text);
  }

 private:
  static void print(const char* kind, const std::string& title, const std::string& text) {
    std::cerr << kind << " box \"" << title << "\": " << text << "\n";
  }
};

QString file_name(int index, const char* label, bool dark) {
  QString slug = QString::fromUtf8(label).toLower();
  slug.replace('&', "and");
  slug = slug.split(' ', Qt::SkipEmptyParts).join('-');
  return QStringLiteral("%1-%2-%3.png").arg(index).arg(slug, dark ? "dark" : "light");
}

// The session on the Craft Studio page: the real ring under the pointer captured as F7 does,
// three targets from the library narrowed to it, and one library row highlighted.
void play_a_session(halvorn::Controller& app, halvorn::SandboxScene& scene) {
  auto area = scene.desktop->with_game([&](halvorn::SandboxGame& game) {
    return game.item_cells()[scene.real_rare_ring_cell].area;
  });
  scene.desktop->place_pointer(area.center());
  app.capture_flow.capture_item(true);
  app.targets.replace_all({});
  struct Pick {
    const char* search;
    const char* state;
    halvorn::TargetLimits limits;
  };
  const Pick picks[] = {
      {"maximum life", "Any", {80.0, std::nullopt}},
      {"maximum mana", "Any", {}},
      {"rarity of items", "Standard", {}},
  };
  for (const Pick& pick : picks) {
    app.library.catalog_search_var.set(pick.search);
    app.library.search_catalog();
    if (app.library.catalog_results().empty()) continue;
    app.targets.add_catalog_target(*app.library.catalog_results().front(), pick.state, pick.limits);
  }
  app.library.catalog_search_var.set("life");
  app.library.search_catalog();
  if (auto* table = app.root->findChild<QTreeWidget*>("catalog_tree")) {
    if (table->topLevelItemCount() > 1) table->topLevelItem(1)->setSelected(true);
  }
}

// Lets the event loop (and with it the program's tick) run for about `ms` milliseconds.
void run_events_for(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The Statistics page after a short session: the clicker's events, handled by the tick.
void record_a_session(halvorn::Controller& app) {
  using halvorn::UiEvent;
  using halvorn::UiEventKind;
  const UiEvent attempt{UiEventKind::craft_attempt, "Chaos Orb"};
  const UiEvent check{UiEventKind::clipboard_check, {}};
  for (const UiEvent& event :
       {attempt, check, attempt, check, attempt, check,
        UiEvent{UiEventKind::craft_attempt, "Exalted Orb"}, check,
        UiEvent{UiEventKind::target_found, "1/1 targets: # to maximum Life (74)"}}) {
    app.run.ui_events.put(event);
  }
  run_events_for(300);
}

// The Help page with the guided tutorial open on step 3, drawn over the window where it opens.
QImage grab_with_tutorial(QMainWindow& window, halvorn::ApplicationShell& shell) {
  QWidget* page = halvorn::page_by_label(shell, "Help & Tutorial");
  for (QPushButton* button : page->findChildren<QPushButton*>()) {
    if (button->text() == "Start Guided Tutorial") button->click();
  }
  run_events_for(50);
  auto* tutorial = window.findChild<halvorn::GuidedTutorial*>();
  QImage shot = window.grab().toImage();
  if (!tutorial) return shot;
  tutorial->next();
  tutorial->next();
  run_events_for(50);
  QPainter painter(&shot);
  const QPoint at = tutorial->geometry().topLeft() - window.geometry().topLeft();
  const QPixmap picture = tutorial->grab();
  painter.drawPixmap(at, picture);
  // The offscreen platform draws no window frame; a thin outline shows where the window is.
  painter.setPen(QColor(shell.theme.theme_colors.at("border").c_str()));
  painter.drawRect(QRect(at, picture.size()).adjusted(0, 0, -1, -1));
  painter.end();
  tutorial->close();
  run_events_for(20);
  return shot;
}

}  // namespace

// The offscreen platform's own screen is 800 x 600, which would shrink the window; give it a
// 1920 x 1080 screen, on which the window takes its 1440 x 900 start-up size.
static void use_offscreen_full_hd() {
  if (!qgetenv("QT_QPA_PLATFORM").isEmpty()) return;
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / "halvorn-screenshots-screen.json";
  std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920,)"
                        << R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                        << R"( "dpr": 1}]})";
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.string().c_str());
}

int main(int argc, char** argv) {
  use_offscreen_full_hd();
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: halvorn-screenshots OUTPUT_DIR [ASSET_PARENT]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path asset_parent = argc > 2 ? argv[2] : ".";
  QDir().mkpath(out);

  halvorn::SandboxSceneOptions scene_options;
  scene_options.data_dir = asset_parent / "assets" / "data";
  halvorn::SandboxScene scene = halvorn::make_default_scene(scene_options);
  halvorn::SandboxPlatformBackend backend(*scene.desktop);
  halvorn::ScopedPlatformBackend installed(backend);
  PrintingDialogs dialogs;

  int written = 0;
  int page_count = 0;
  for (bool dark : {true, false}) {
    QTemporaryDir folder;  // the settings file of a first start, with the appearance chosen
    // A queue and a currency layout as a player captures them, for the smart batch pages.
    std::ofstream(std::filesystem::path(folder.path().toStdString()) / "settings.json")
        << R"({"dark_mode": )" << (dark ? "true" : "false") << R"(,
          "smart_item_positions": [
            {"x": 1294, "y": 606, "summary": "Sapphire Ring \u00b7 Rings", "item_level": 82,
             "item_class": "Rings", "base_type": "Sapphire Ring"},
            {"x": 1346, "y": 606, "summary": "Gold Amulet \u00b7 Amulets", "item_level": 75,
             "item_class": "Amulets", "base_type": "Gold Amulet"}],
          "smart_currency_positions": {"Chaos Orb": [286, 606], "Exalted Orb": [234, 606],
            "Fracturing Orb": [598, 606], "Preserved Collarbone": [650, 606]}})";
    halvorn::AppEnvironment environment;
    environment.paths = halvorn::AppPaths::under(folder.path().toStdString(), asset_parent);
    environment.dialogs = &dialogs;

    QPointer<QMainWindow> window = new QMainWindow;
    auto app = std::make_unique<halvorn::Controller>(*window, environment);
    window->resize(1440, 900);
    window->show();
    halvorn::ApplicationShell* shell = app->shell;
    if (!shell) {
      std::fprintf(stderr, "the window has no shell\n");
      return 1;
    }
    QApplication::processEvents();
    play_a_session(*app, scene);
    const std::vector<halvorn::PageSpec>& pages = shell->values().pages;
    page_count = static_cast<int>(pages.size());
    for (int i = 0; i < page_count; ++i) {
      const std::string& label = pages[static_cast<size_t>(i)].label;
      shell->select_page(i);
      if (label == "Statistics") record_a_session(*app);
      QApplication::processEvents();
      const QString path = QDir(out).filePath(file_name(i, label.c_str(), dark));
      const QImage shot = label == "Help & Tutorial" ? grab_with_tutorial(*window, *shell)
                                                     : window->grab().toImage();
      if (shot.save(path, "PNG")) {
        ++written;
      } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
      }
      // The Craft Studio page again at its end, where the library's details area is.
      if (label == "Craft Studio" && shell->pages[static_cast<size_t>(i)]) {
        shell->pages[static_cast<size_t>(i)]->scroll_units(100);
        QApplication::processEvents();
        const QString end = QDir(out).filePath(
            QStringLiteral("0-craft-studio-end-%1.png").arg(dark ? "dark" : "light"));
        if (!window->grab().save(end, "PNG"))
          std::fprintf(stderr, "could not write %s\n", qPrintable(end));
        shell->pages[static_cast<size_t>(i)]->scroll_units(-100);
      }
    }
    app.reset();
    delete window.data();
    QApplication::processEvents();
  }
  std::printf("%d screenshots in %s\n", written, qPrintable(QDir(out).absolutePath()));
  return written == 2 * page_count ? 0 : 1;
}
