// The Smart Craft Queue and Currency Layout pages on the real controller: their tables list the
// lists read from the settings file at start-up, every build refreshes every table that exists,
// and their buttons reach the smart batch.
#include <gtest/gtest.h>

#include <fstream>

#include <QGroupBox>
#include <QTreeWidget>

#include "app_fixture.h"
#include "page_finder.h"
#include "shell/application_shell.h"
#include "ui/widgets/icon_menu_select.h"

namespace halvorn {
namespace {

constexpr const char* QUEUE_PAGE = "Smart Craft Queue";
constexpr const char* CURRENCY_PAGE = "Currency Layout";

QStringList rows(QTreeWidget* tree) {
  QStringList texts;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int column = 0; column < tree->columnCount(); ++column) {
      cells << tree->topLevelItem(i)->text(column);
    }
    texts << cells.join(" | ");
  }
  return texts;
}

class SmartBatchPagesTest : public AppFixture {
 protected:
  void SetUp() override {
    std::ofstream(settings_file()) << R"({
      "smart_item_positions": [
        {"x": 1500, "y": 600, "summary": "Sapphire Ring \u00b7 Rings", "item_level": 82,
         "item_class": "Rings", "base_type": "Sapphire Ring"},
        {"x": 1552, "y": 600}
      ],
      "smart_currency_positions": {"Chaos Orb": [100, 200], "Ancient Rib": [140, 200]}
    })";
  }
  QWidget* page(const char* label) { return page_by_label(*app_->shell, label); }
  QTreeWidget* queue_tree(QWidget* root) { return root->findChild<QTreeWidget*>("smart_queue_tree"); }
  QTreeWidget* currency_tree(QWidget* root) {
    return root->findChild<QTreeWidget*>("smart_currency_tree");
  }
};

TEST_F(SmartBatchPagesTest, TheListsFromTheSettingsFileAreListedAtStartUp) {
  AppEnvironment env = environment();
  env.paths.CURRENCY_ICON_DIR = std::filesystem::path(HALVORN_SOURCE_DIR) / "assets/icons/currency";
  make_app(std::move(env));
  QTreeWidget* queue = queue_tree(page(QUEUE_PAGE));
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->headerItem()->text(1), "Validated item");
  EXPECT_EQ(rows(queue), (QStringList{QString::fromUtf8("1 | Sapphire Ring \u00b7 Rings | 82"),
                                      "2 | Captured item | ?"}));
  QTreeWidget* cells = currency_tree(page(CURRENCY_PAGE));
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(rows(cells), (QStringList{" | Ancient Rib | X 140, Y 200", " | Chaos Orb | X 100, Y 200"}));
  EXPECT_FALSE(cells->topLevelItem(1)->icon(0).isNull());  // the Chaos Orb's icon

  const QStringList texts = test::label_texts(page(QUEUE_PAGE));
  EXPECT_TRUE(texts.contains("Smart Craft Queue"));
  EXPECT_TRUE(texts.contains("No smart batch is running."));
  for (const char* title : {"Batch safeguards", "Selected inventory bases"}) {
    bool found = false;
    for (auto* group : page(QUEUE_PAGE)->findChildren<QGroupBox*>()) found |= group->title() == title;
    EXPECT_TRUE(found) << title;
  }
  EXPECT_TRUE(test::label_texts(page(CURRENCY_PAGE)).contains("Currency Layout"));
}

TEST_F(SmartBatchPagesTest, EachBuildRefreshesEveryTableWhicheverComesFirst) {
  Controller& app = make_app();
  QWidget currency_first;
  QWidget queue_second;
  // Built again from the program's page list, the currency layout first.
  const std::vector<PageSpec> pages = app.page_specs();
  pages[static_cast<size_t>(page_index(pages, CURRENCY_PAGE))].builder(&currency_first, *app.shell);
  pages[static_cast<size_t>(page_index(pages, QUEUE_PAGE))].builder(&queue_second, *app.shell);
  EXPECT_EQ(currency_tree(&currency_first)->topLevelItemCount(), 2);
  EXPECT_EQ(queue_tree(&queue_second)->topLevelItemCount(), 2);

  // A change of the lists reaches every table.
  app.vars.smart_currency_positions["Exalted Orb"] = SettingsJson::array({180, 200});
  app.smart.refresh_smart_trees();
  EXPECT_EQ(currency_tree(&currency_first)->topLevelItemCount(), 3);
  EXPECT_EQ(currency_tree(page(CURRENCY_PAGE))->topLevelItemCount(), 3);
}

TEST_F(SmartBatchPagesTest, TheButtonsReachTheSmartBatch) {
  Controller& app = make_app();
  QTreeWidget* queue = queue_tree(page(QUEUE_PAGE));
  queue->topLevelItem(0)->setSelected(true);
  test::button_named(page(QUEUE_PAGE), "Remove Selected")->click();
  EXPECT_EQ(rows(queue), QStringList{"1 | Captured item | ?"});
  EXPECT_EQ(read_settings(load_settings_file(settings_file())).smart_item_positions.size(), 1u);

  test::button_named(page(QUEUE_PAGE), "RUN SELECTED SMART BATCH")->click();
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes[0].text,
            "Choose Fracture Batch or Magic Annul + Augment in the top Mode selector.");

  test::button_named(page(QUEUE_PAGE), "STOP")->click();
  EXPECT_EQ(app.smart_status_var.get(), "Smart batch stopped. All held input was released.");

  test::button_named(page(CURRENCY_PAGE), "Capture Selected Currency")->click();
  EXPECT_EQ(app.smart_status_var.get(), "Capture in 3 seconds: hover the requested PoE 2 cell.");
  auto* selector = page(CURRENCY_PAGE)->findChildren<IconMenuSelect*>().value(0);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->values().size(), 20u + 15u);
  EXPECT_EQ(selector->values().back(), "Ancient Vertebrae");
}

}  // namespace
}  // namespace halvorn
