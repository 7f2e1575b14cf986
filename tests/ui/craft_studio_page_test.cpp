// The Craft Studio page on its components: the texts before any capture, the three ways of
// searching, adding by double click, the read-only details, the value dialog behind Add Target,
// the search limit note, and the completion selector shared with the top bar.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "craft_studio_page_fixture.h"
#include "targets/library_search.h"
#include "pages/craft_studio/target_value_dialog.h"
#include "shell/application_shell.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/row_tags.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn::test {
namespace {

using CraftStudioPage = CraftStudioPageFixture;

std::vector<std::string> headings(QTreeWidget* tree) {
  std::vector<std::string> out;
  for (int i = 0; i < tree->columnCount(); ++i)
    out.push_back(tree->headerItem()->text(i).toStdString());
  return out;
}

TEST_F(CraftStudioPage, ShowsItsInitialTexts) {
  EXPECT_EQ(page.item_art_label->text(), "ITEM\nART");
  EXPECT_EQ(page.item_art_label->width(), 112);
  EXPECT_EQ(page.captured_item_label->text(), "No item captured");
  EXPECT_EQ(page.item_detail_label->text(),
            "No item captured. Library shows general equipment modifiers.");
  EXPECT_EQ(page.capture_button->text(),
            QString::fromUtf8("Capture Hovered Item — No Click Needed"));
  EXPECT_EQ(page.start_stop_button->text(), QString::fromUtf8("START / STOP  ·  F2"));
  EXPECT_EQ(page.auto_click_switch->label()->text(), "Enable timed clicking");
  EXPECT_EQ(page.search_field->text(), "spell skills");
  EXPECT_EQ(headings(page.target_tree),
            (std::vector<std::string>{"Affix", "State", "Modifier", "Value"}));
  EXPECT_EQ(headings(page.catalog_tree),
            (std::vector<std::string>{"Affix", "ilvl", "Source", "Modifier"}));
  // The first search ran while the page was built, and the count line tells it.
  ASSERT_GT(page.catalog_tree->topLevelItemCount(), 0);
  EXPECT_EQ(page.catalog_tree->topLevelItemCount(),
            static_cast<int>(library.catalog_results().size()));
  EXPECT_EQ(page.count_label->text().toStdString(), library.catalog_count_var.get());
  EXPECT_TRUE(page.count_label->text().endsWith("records loaded"));
  EXPECT_EQ(calls, std::vector<std::string>{"search"});
  EXPECT_TRUE(page.catalog_details->isReadOnly());

  // Only the timed-clicking switch calls anything; the other two change their value.
  page.hold_shift_switch->toggle();
  page.clipboard_verify_switch->toggle();
  page.auto_click_switch->toggle();
  page.start_stop_button->click();
  page.capture_button->click();
  EXPECT_EQ(calls, (std::vector<std::string>{"search", "auto_click", "toggle", "capture"}));
}

TEST_F(CraftStudioPage, TheHintBesideTheSwitchShowsWhileARunOnlyWatches) {
  // isHidden: the page is not shown, so isVisible would be false either way.
  for (const auto& [status, shown] : std::vector<std::pair<std::string, bool>>{
           {"STOPPED", false}, {"MONITORING", true}, {"MONITORING + CLICKING", false},
           {"Stopped by F2", false}}) {
    status_var.set(status);
    EXPECT_EQ(!page.watch_only_hint->isHidden(), shown) << status;
  }
  EXPECT_EQ(page.watch_only_hint->text().toStdString(), WATCH_ONLY_HINT);
}

TEST_F(CraftStudioPage, ReturnTheAffixSelectorAndSearchRunTheSameSearch) {
  const LibraryView expected =
      halvorn::search_catalog(real_game_data().catalog, "resistance", "All", nullptr, {}, {});
  ASSERT_GT(expected.rows.size(), 1u);
  const std::vector<std::function<void()>> ways = {
      [&] { send_key(page.search_field, Qt::Key_Return); },
      [&] { page.library_affix_select->choose("All"); },
      [&] { page.search_button->click(); },
  };
  for (const auto& way : ways) {
    page.search_field->setText("spell skills");
    library.search_catalog();
    calls.clear();
    page.search_field->setText("resistance");  // typing alone does not search
    EXPECT_NE(page.catalog_tree->topLevelItemCount(), static_cast<int>(expected.rows.size()));
    way();
    EXPECT_EQ(calls, std::vector<std::string>{"search"});
    ASSERT_EQ(page.catalog_tree->topLevelItemCount(), static_cast<int>(expected.rows.size()));
    EXPECT_EQ(page.catalog_tree->topLevelItem(0)->text(3).toStdString(), expected.rows[0].text);
    EXPECT_EQ(page.count_label->text().toStdString(), expected.count_line);
  }
}

TEST_F(CraftStudioPage, DoubleClickAddsAsAddTargetDoes) {
  page.search_field->setText("maximum life");
  page.search_button->click();
  ASSERT_GT(page.catalog_tree->topLevelItemCount(), 0);
  highlight_library_row(0);
  const std::string text = page.catalog_tree->topLevelItem(0)->text(3).toStdString();
  page.add_button->click();
  const std::vector<std::string> by_button = tree_column(page.target_tree, 2);
  ASSERT_EQ(by_button, std::vector<std::string>{text});

  targets.replace_all({});
  ASSERT_EQ(page.target_tree->topLevelItemCount(), 0);
  highlight_library_row(0);
  QTreeWidgetItem* row = page.catalog_tree->topLevelItem(0);
  const QPoint at = page.catalog_tree->visualItemRect(row).center();
  QWidget* viewport = page.catalog_tree->viewport();
  // As the platform delivers a double click: press, release, double click, release.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  EXPECT_EQ(tree_column(page.target_tree, 2), by_button);
  EXPECT_EQ(prompted, (std::vector<std::string>{text, text}));
  // The new target's row, in both tables, carries the active-target tag.
  EXPECT_TRUE(row_has_tag(page.target_tree->topLevelItem(0), SELECTED_ROW_TAG));
  EXPECT_TRUE(row_has_tag(page.catalog_tree->topLevelItem(0), SELECTED_ROW_TAG));
  EXPECT_EQ(page.target_tree->topLevelItem(0)->foreground(0).color(), QColor("#62e6a2"));
}

TEST_F(CraftStudioPage, DetailsExplainTheRowAndCannotBeEdited) {
  page.search_field->setText("maximum life");
  page.search_button->click();
  highlight_library_row(0);
  const std::string expected = catalog_details_text(*library.catalog_results()[0]);
  EXPECT_EQ(page.catalog_details->toPlainText().toStdString(), expected);
  EXPECT_TRUE(page.catalog_details->isReadOnly());
  page.catalog_details->setFocus();
  send_key(page.catalog_details, Qt::Key_X);
  send_key(page.catalog_details, Qt::Key_Backspace);
  EXPECT_EQ(page.catalog_details->toPlainText().toStdString(), expected);

  // A capture (or a new search) replaces the rows: no highlighted record is described then.
  capture.capture_text(
      "Item Class: Rings\nRarity: Rare\nStorm Loop\nSapphire Ring\n--------\nItem Level: 80\n");
  EXPECT_EQ(page.catalog_details->toPlainText().toStdString(), "");
}

TEST_F(CraftStudioPage, AThemeChangeReColoursTheTaggedRowsAndTheDetailsArea) {
  page.search_field->setText("maximum life");
  page.search_button->click();
  ASSERT_GT(page.catalog_tree->topLevelItemCount(), 0);
  QTreeWidgetItem* row = page.catalog_tree->topLevelItem(0);
  set_row_tag(row, SELECTED_ROW_TAG);
  EXPECT_TRUE(page.catalog_details->styleSheet().contains("#1a1d22"));  // the dark field
  vars.dark_mode_var.set(false);
  shell->theme.dark_mode_changed();
  EXPECT_EQ(row->foreground(0).color(), QColor("#1b7543"));  // dark green reads on white
  EXPECT_TRUE(page.catalog_details->styleSheet().contains("#ffffff"));  // the light field
  vars.dark_mode_var.set(true);
  shell->theme.dark_mode_changed();
  EXPECT_EQ(row->foreground(0).color(), QColor("#57d68b"));
  EXPECT_TRUE(page.catalog_details->styleSheet().contains("#1a1d22"));
}

TEST_F(CraftStudioPage, ReAddingKeepsOneTargetAtItsPlaceWithTheNewStateAndLimits) {
  page.search_field->setText("maximum life");
  page.search_button->click();
  ASSERT_GE(page.catalog_tree->topLevelItemCount(), 2);
  const std::string first = page.catalog_tree->topLevelItem(0)->text(3).toStdString();
  const std::string second = page.catalog_tree->topLevelItem(1)->text(3).toStdString();
  highlight_library_row(0);
  page.add_button->click();
  highlight_library_row(1);
  page.add_button->click();

  page.target_state_select->choose("Fractured");
  answer = TargetLimits{10.0, 20.0};
  highlight_library_row(0);
  page.add_button->click();
  EXPECT_EQ(tree_column(page.target_tree, 2), (std::vector<std::string>{first, second}));
  EXPECT_EQ(tree_column(page.target_tree, 1), (std::vector<std::string>{"Fractured", "Any"}));
  EXPECT_EQ(tree_column(page.target_tree, 3), (std::vector<std::string>{"10 to 20", "Any value"}));

  // Cancel changes nothing, and Edit Value without a highlighted row says so.
  const int saves_before = saves;
  answer = std::nullopt;
  highlight_library_row(1);
  page.add_button->click();
  EXPECT_EQ(targets.selected_targets().size(), 2u);
  EXPECT_EQ(tree_column(page.target_tree, 3), (std::vector<std::string>{"10 to 20", "Any value"}));
  EXPECT_EQ(saves, saves_before);
  page.edit_value_button->click();
  EXPECT_EQ(dialogs.boxes, std::vector<std::string>{"info|Target value|Select a target first."});

  // Removing the highlighted target row.
  page.target_tree->topLevelItem(0)->setSelected(true);
  page.remove_button->click();
  EXPECT_EQ(tree_column(page.target_tree, 2), std::vector<std::string>{second});
}

// Add Target opens the real dialog; a zero-delay timer fills it, confirms with Return and,
// when the entries are refused, cancels with Escape.
TEST_F(CraftStudioPage, ValueDialogEntriesAsTheValueColumnShowsThem) {
  // The page's own prompt: the real dialog over the main window.
  targets.set_limits_prompt([this](const std::string& text, const TargetLimits& initial) {
    return TargetValueDialog::ask(window.get(), text, initial, dialogs);
  });
  page.search_field->setText("maximum life");
  page.search_button->click();
  struct Case {
    const char* minimum;
    const char* maximum;
    const char* value;  // the Value column; null: refused, nothing added
    const char* error;
  };
  const Case cases[] = {
      {"50", "10", nullptr, "Minimum value cannot be greater than maximum value."},
      {"12,5", "", "At least 12.5", nullptr},
      {" 7 ", "", "At least 7", nullptr},
      {"abc", "", nullptr, "Enter a valid number or leave the field empty."},
      {"", "", "Any value", nullptr},
      {"30", "30", "Exactly 30", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " / " + c.maximum);
    targets.replace_all({});
    dialogs.boxes.clear();
    bool filled = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TargetValueDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      filled = true;
      EXPECT_EQ(dialog->windowTitle(), "Target value");
      EXPECT_TRUE(dialog->minimum_entry()->text().isEmpty());  // no initial values
      dialog->minimum_entry()->setText(c.minimum);
      dialog->maximum_entry()->setText(c.maximum);
      send_key(dialog->minimum_entry(), Qt::Key_Return);
      if (dialog->isVisible()) send_key(dialog, Qt::Key_Escape);
    });
    highlight_library_row(0);
    page.add_button->click();
    ASSERT_TRUE(filled);
    if (c.value) {
      EXPECT_TRUE(dialogs.boxes.empty());
      EXPECT_EQ(tree_column(page.target_tree, 3), std::vector<std::string>{c.value});
    } else {
      EXPECT_EQ(dialogs.boxes,
                std::vector<std::string>{std::string("error|Target value|") + c.error});
      EXPECT_EQ(page.target_tree->topLevelItemCount(), 0);
    }
  }

  // Edit Value opens the dialog with the current limits in %g.
  targets.replace_all({});
  answer = TargetLimits{30.0, std::nullopt};
  QString shown_minimum, shown_maximum;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TargetValueDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->minimum_entry()->setText("30.0");
    send_key(dialog->minimum_entry(), Qt::Key_Return);
  });
  highlight_library_row(0);
  page.add_button->click();
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TargetValueDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown_minimum = dialog->minimum_entry()->text();
    shown_maximum = dialog->maximum_entry()->text();
    send_key(dialog, Qt::Key_Escape);
  });
  page.target_tree->topLevelItem(0)->setSelected(true);
  page.edit_value_button->click();
  EXPECT_EQ(shown_minimum, "30");
  EXPECT_EQ(shown_maximum, "");
  EXPECT_EQ(tree_column(page.target_tree, 3), std::vector<std::string>{"At least 30"});
}

TEST_F(CraftStudioPage, TheLimitNoteShowsOnlyWhenTheSearchFilledItsLimit) {
  page.search_field->setText("");
  page.search_button->click();
  ASSERT_EQ(page.catalog_tree->topLevelItemCount(), 500);
  EXPECT_TRUE(page.count_label->text().contains("500 results (first 500 shown) \u00b7 "));
  // The filter applies after the limit: fewer rows, and no note.
  page.library_affix_select->choose("Suffix");
  ASSERT_LT(page.catalog_tree->topLevelItemCount(), 500);
  EXPECT_FALSE(page.count_label->text().contains("first 500 shown"));
  EXPECT_EQ(library_count_line(499, 12345), "499 results \u00b7 12,345 records loaded");
}

TEST_F(CraftStudioPage, CompletionSelectorAndTheTopBarRuleAlwaysAgree) {
  IconMenuSelect* rule = shell->selectors.at(3);
  page.completion_select->choose("All selected");
  EXPECT_EQ(rule->text(), "All selected");
  rule->choose("At least");
  EXPECT_EQ(page.completion_select->text(), "At least");
  vars.match_rule_var.set("Any selected");  // a profile being applied
  EXPECT_EQ(rule->text(), "Any selected");
  EXPECT_EQ(page.completion_select->text(), "Any selected");
}

}  // namespace
}  // namespace halvorn::test
