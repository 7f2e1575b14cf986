// The Craft Studio page on its components: the texts before any capture, the three ways of
// searching, adding by double click, the read-only details, the value dialog behind Add Target,
// the search limit note, and the completion selector shared with the top bar.
#include <filesystem>
#include <fstream>
#include <iterator>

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

std::string item_sample(const char* file) {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value dialog as the page opens it says under its entries, as they are typed and with no
// box, when no tier that can roll on the captured base (with the top bar's currency) reaches
// the limits, in the words of the estimate's refusal; confirmed limits are kept as typed. The
// highest life tier each base rolls at its item level: rings and amulets "+(100-119)" from level
// 54, boots "+(120-149)" from 60, body armours "+(200-214)" from 80.
TEST_F(CraftStudioPage, TheValueDialogSaysAtOnceWhenNoTierReachesTheLimits) {
  targets.set_limits_prompt(page_prompt);
  page.search_field->setText("maximum life");
  page.search_button->click();
  const std::string outside = "The limits of \"+# to maximum Life\" (";
  struct Case {
    const char* item;  // a file of tests/data/items; null: nothing captured
    const char* currency;
    const char* minimum;
    const char* maximum;
    std::string note;  // empty: the note stays hidden
  };
  const Case cases[] = {
      {"041-rare-rings-rune-loop-prismatic-ring-adv.txt", "Chaos Orb", "200", "",
       outside + "At least 200) are outside every tier that can roll on Prismatic Ring with "
                 "Chaos Orb: the highest reachable value is 119."},
      {"041-rare-rings-rune-loop-prismatic-ring-adv.txt", "Chaos Orb", "110", "119", ""},
      {"003-rare-amulets-gloom-medallion-gold-amulet.txt", "Exalted Orb", "120", "",
       outside + "At least 120) are outside every tier that can roll on Gold Amulet with "
                 "Exalted Orb: the highest reachable value is 119."},
      {"018-rare-boots-eagle-tread-fortress-sabatons-adv.txt", "Chaos Orb", "150", "",
       outside + "At least 150) are outside every tier that can roll on Fortress Sabatons "
                 "with Chaos Orb: the highest reachable value is 149."},
      {"018-rare-boots-eagle-tread-fortress-sabatons-adv.txt", "Chaos Orb", "149", "", ""},
      {"013-rare-body-armours-hate-pelt-soldier-cuirass-adv-desecrated.txt", "Chaos Orb", "250", "",
       outside + "At least 250) are outside every tier that can roll on Soldier Cuirass "
                 "with Chaos Orb: the highest reachable value is 214."},
      // Strength armour also rolls "(6-13)% increased Armour" with "+(7-10) to maximum Life".
      {"013-rare-body-armours-hate-pelt-soldier-cuirass-adv-desecrated.txt", "Chaos Orb", "", "5",
       outside + "At most 5) are outside every tier that can roll on Soldier Cuirass with "
                 "Chaos Orb: the lowest reachable value is 7."},
      // A currency that rerolls values adds no modifier: nothing to tell.
      {"018-rare-boots-eagle-tread-fortress-sabatons-adv.txt", "Divine Orb", "500", "", ""},
      {nullptr, "Chaos Orb", "500", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item ? c.item : "nothing captured") + ", " + c.currency + ", " +
                 c.minimum + " / " + c.maximum);
    if (c.item) {
      capture.capture_text(item_sample(c.item));
    } else {
      vars.item_base_var.set("Any item");  // the selector's general choice: no item
      capture.manual_item_class_changed();
    }
    vars.currency_var.set(c.currency);
    targets.replace_all({});
    dialogs.boxes.clear();
    QString before_typing = "not opened";
    bool hidden_before = false;
    QString typed_note;
    bool shown_typed = false;
    bool note_cut = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TargetValueDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      before_typing = dialog->limits_note()->text();
      hidden_before = dialog->limits_note()->isHidden();
      dialog->minimum_entry()->setText(c.minimum);
      dialog->maximum_entry()->setText(c.maximum);
      typed_note = dialog->limits_note()->text();
      shown_typed = !dialog->limits_note()->isHidden();
      // The dialog grows to show the note whole.
      QApplication::processEvents();
      QLabel* note = dialog->limits_note();
      if (shown_typed) note_cut = note->height() < note->heightForWidth(note->width());
      send_key(dialog->minimum_entry(), Qt::Key_Return);
      if (dialog->isVisible()) send_key(dialog, Qt::Key_Escape);
    });
    const std::vector<std::string> rows = tree_column(page.catalog_tree, 3);
    const auto life_row = std::find(rows.begin(), rows.end(), "+# to maximum Life");
    ASSERT_NE(life_row, rows.end());
    highlight_library_row(static_cast<int>(life_row - rows.begin()));
    page.add_button->click();
    EXPECT_EQ(before_typing, "");
    EXPECT_TRUE(hidden_before);
    EXPECT_EQ(typed_note.toStdString(), c.note);
    EXPECT_EQ(shown_typed, !c.note.empty());
    EXPECT_FALSE(note_cut);
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front();
    ASSERT_EQ(targets.selected_targets().size(), 1u);  // kept as typed
  }

  // Editing the limits says it at once, and the note goes as soon as a tier reaches them.
  capture.capture_text(item_sample("041-rare-rings-rune-loop-prismatic-ring-adv.txt"));
  vars.currency_var.set("Chaos Orb");
  CraftTarget life = targets.selected_targets().at(0);
  life.set_min_value(300.0);
  life.set_max_value(std::nullopt);
  targets.replace_all({life});
  QString opened_with, after_edit;
  bool hidden_after_edit = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TargetValueDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    opened_with = dialog->limits_note()->text();
    dialog->minimum_entry()->setText("90");
    after_edit = dialog->limits_note()->text();
    hidden_after_edit = dialog->limits_note()->isHidden();
    send_key(dialog, Qt::Key_Escape);
  });
  page.target_tree->topLevelItem(0)->setSelected(true);
  page.edit_value_button->click();
  EXPECT_EQ(opened_with.toStdString(),
            outside +
                "At least 300) are outside every tier that can roll on Prismatic Ring with "
                "Chaos Orb: the highest reachable value is 119.");
  EXPECT_EQ(after_edit, "");
  EXPECT_TRUE(hidden_after_edit);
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
