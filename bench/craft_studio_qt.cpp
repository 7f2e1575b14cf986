// Speed of the Craft Studio page on the real export, offscreen: from the text an F7 capture
// copied to the library table filled for that item (parse, group detection, search, table
// rows), and one more letter in the search field searched and the table refilled.
#include <benchmark/benchmark.h>

#include "bench/qt_benchmark_main.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTreeWidget>

#include "common/dialogs.h"
#include "crafting/craft_vocabulary.h"
#include "estimate/cost_estimator.h"
#include "estimate/weights_file.h"
#include "item_data/game_data.h"
#include "pages/craft_studio/craft_studio_page.h"
#include "pages/craft_studio/craft_studio_wiring.h"
#include "settings/settings_vars.h"
#include "shell/build_application_ui.h"
#include "shell/settings_shell_values.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"

namespace {

using namespace halvorn;

const std::filesystem::path RARE_RING = std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) /
                                        "041-rare-rings-rune-loop-prismatic-ring-adv.txt";

class NoBoxes final : public Dialogs {
 public:
  void show_info(const std::string&, const std::string&) override {}
  void show_warning(const std::string&, const std::string&) override {}
  void show_error(const std::string&, const std::string&) override {}
};

// The page on its components as the controller wires them.
struct Studio {
  GameData data = GameData::load(HALVORN_GAME_DATA_DIR);
  SettingsVars vars;
  Observable<std::string> status_var{"STOPPED"};
  Observable<std::string> description_var{"Explicit Spam"};
  TargetList targets;
  ItemCapture capture{data.catalog, &data.base_catalog, vars.item_base_var};
  LibraryBrowser library{data.catalog, capture, targets};
  NoBoxes dialogs;
  WeightsFile weights_file{data, vars.weights_file_var, dialogs};
  CostEstimator estimator{data, capture, targets, vars,
                          [] { return std::shared_ptr<const LiveMarket>(); }, &weights_file};
  std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
  CraftStudioPage page;

  Studio() {
    targets.add_change_listener([this] { library.search_catalog(); });
    capture.add_change_listener([this] { library.search_catalog(); });
    ShellValues values = settings_shell_values(
        vars, status_var,
        {.craft_mode_changed = [] {}, .manual_item_class_changed = [] {}, .save_settings = [] {}},
        {{"Craft Studio", "CRAFT WORKSPACE", "Item-aware Craft Studio", "Capture an item.",
          [this](QWidget* content, ApplicationShell& shell) {
            page = build_craft_page(content,
                                    craft_studio_page_values({vars, capture, library, targets,
                                                              estimator, weights_file,
                                                              description_var, status_var,
                                                              dialogs},
                                                             {.capture_item = [] {},
                                                              .auto_click_toggle_changed = [] {},
                                                              .toggle_monitoring = [] {}}),
                                    shell.theme);
          }}});
    build_application_ui(window.get(), std::move(values));
    window->resize(1440, 900);
    window->show();
    QApplication::processEvents();
  }
};

// Never destroyed: its widgets must not outlive the application object, which main owns.
Studio& studio() {
  static Studio* shared = new Studio;
  return *shared;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void press_return(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// The copied text of the F7 capture to the library table filled for that item.
void BM_CapturedTextToLibraryTable(benchmark::State& state) {
  Studio& s = studio();
  const std::string text = read_file(RARE_RING);
  if (s.data.catalog.size() == 0 || text.empty()) {
    state.SkipWithError("no game-data export or item samples");
    return;
  }
  s.library.catalog_search_var.set("");
  for (auto _ : state) {
    s.capture.capture_text(text);
    benchmark::DoNotOptimize(s.page.catalog_tree->topLevelItemCount());
  }
  state.counters["rows"] = s.page.catalog_tree->topLevelItemCount();
}
BENCHMARK(BM_CapturedTextToLibraryTable)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One more letter in the search field ("maximum lif" -> "maximum life"), then Return: the
// library searched again and its table refilled, with the ring captured.
void BM_SearchLetterToLibraryTable(benchmark::State& state) {
  Studio& s = studio();
  const std::string text = read_file(RARE_RING);
  if (s.data.catalog.size() == 0 || text.empty()) {
    state.SkipWithError("no game-data export or item samples");
    return;
  }
  s.capture.capture_text(text);
  bool longer = false;
  for (auto _ : state) {
    s.page.search_field->setText(longer ? "maximum life" : "maximum lif");
    press_return(s.page.search_field);
    longer = !longer;
    benchmark::DoNotOptimize(s.page.catalog_tree->topLevelItemCount());
  }
}
BENCHMARK(BM_SearchLetterToLibraryTable)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with no item captured and an empty search before the letter: the longest table.
void BM_FirstLetterOverTheWholeLibrary(benchmark::State& state) {
  Studio& s = studio();
  if (s.data.catalog.size() == 0) {
    state.SkipWithError("no game-data export");
    return;
  }
  s.vars.item_base_var.set("Any item");
  s.capture.manual_item_class_changed();
  bool letter = false;
  for (auto _ : state) {
    s.page.search_field->setText(letter ? "a" : "");
    press_return(s.page.search_field);
    letter = !letter;
    benchmark::DoNotOptimize(s.page.catalog_tree->topLevelItemCount());
  }
}
BENCHMARK(BM_FirstLetterOverTheWholeLibrary)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

HALVORN_QT_BENCHMARK_MAIN()
