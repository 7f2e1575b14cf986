#pragma once
// The Craft Studio page in the real shell, on the components it takes (the real export's
// library, a target list, a capture), with recorded boxes and a value dialog answered by the
// test unless a test opens the real one.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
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
#include "support/shipped_data.h"

namespace halvorn::test {

class BoxLog final : public Dialogs {
 public:
  void show_info(const std::string& title, const std::string& text) override {
    boxes.push_back("info|" + title + "|" + text);
  }
  void show_warning(const std::string& title, const std::string& text) override {
    boxes.push_back("warning|" + title + "|" + text);
  }
  void show_error(const std::string& title, const std::string& text) override {
    boxes.push_back("error|" + title + "|" + text);
  }
  std::optional<std::filesystem::path> ask_open_file(const std::string& title,
                                                     const std::vector<FileType>&,
                                                     const std::filesystem::path&) override {
    boxes.push_back("open|" + title);
    return open_answer;
  }
  std::vector<std::string> boxes;
  std::optional<std::filesystem::path> open_answer;  // what the open dialog answers
};

inline const GameData& real_game_data() {
  static const GameData data = GameData::load(HALVORN_GAME_DATA_DIR);
  return data;
}

inline void send_key(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

class CraftStudioPageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(real_game_data().catalog.size() != 0, "no game-data export");
    // As the controller wires them: every change searches again; the saves are counted.
    targets.add_change_listener([this] { library.search_catalog(); });
    targets.set_save([this] { ++saves; });
    capture.add_change_listener([this] { library.search_catalog(); });
    capture.add_change_listener([this] { ++saves; });

    // The program's wiring of the page; the run's actions are recorded.
    CraftStudioPageValues page_values = craft_studio_page_values(
        {vars, capture, library, targets, estimator, weights_file, description_var, status_var,
         dialogs},
        {
            .capture_item = [this] { calls.push_back("capture"); },
            .auto_click_toggle_changed = [this] { calls.push_back("auto_click"); },
            .toggle_monitoring = [this] { calls.push_back("toggle"); },
        });
    page_values.search_catalog = [this] {
      calls.push_back("search");
      library.search_catalog();
    };
    ShellValues values = settings_shell_values(
        vars, status_var,
        {
            .craft_mode_changed = [] {},
            .manual_item_class_changed = [this] { capture.manual_item_class_changed(); },
            .save_settings = [] {},
        },
        {{"Craft Studio", "CRAFT WORKSPACE", "Item-aware Craft Studio", "Capture an item.",
          [this, page_values](QWidget* content, ApplicationShell& shell) {
            page = build_craft_page(content, page_values, shell.theme);
          }}});
    shell = build_application_ui(window.get(), std::move(values));
    window->resize(1440, 900);
    window->show();
    QApplication::processEvents();
    page_prompt = targets.limits_prompt();  // the real dialog, as the page wires it
    targets.set_limits_prompt([this](const std::string& text, const TargetLimits&) {
      prompted.push_back(text);
      return answer;
    });
  }

  // Highlights library row `row` as a click would.
  void highlight_library_row(int row) {
    page.catalog_tree->clearSelection();
    page.catalog_tree->topLevelItem(row)->setSelected(true);
  }
  std::vector<std::string> tree_column(QTreeWidget* tree, int column) {
    std::vector<std::string> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      out.push_back(tree->topLevelItem(i)->text(column).toStdString());
    return out;
  }

  SettingsVars vars;
  Observable<std::string> status_var{"STOPPED"};
  Observable<std::string> description_var{"Explicit Spam description"};
  TargetList targets;
  ItemCapture capture{real_game_data().catalog, &real_game_data().base_catalog, vars.item_base_var};
  LibraryBrowser library{real_game_data().catalog, capture, targets};
  BoxLog dialogs;
  WeightsFile weights_file{real_game_data(), vars.weights_file_var, dialogs};
  CostEstimator estimator{real_game_data(), capture, targets, vars,
                          [] { return std::shared_ptr<const LiveMarket>(); }, &weights_file};
  std::vector<std::string> calls;
  int saves = 0;
  std::optional<TargetLimits> answer = TargetLimits{};
  std::vector<std::string> prompted;
  LimitsPrompt page_prompt;

  // Declared after the values so that the window and its widgets go first.
  std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
  ApplicationShell* shell = nullptr;
  CraftStudioPage page;
};

}  // namespace halvorn::test
