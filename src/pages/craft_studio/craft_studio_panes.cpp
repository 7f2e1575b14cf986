#include "pages/craft_studio/craft_studio_panes.h"

#include <algorithm>
#include <optional>

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "settings/settings_vars.h"
#include "crafting/craft_vocabulary.h"
#include "pages/craft_studio/craft_studio_page.h"
#include "pages/craft_studio/craft_studio_parts.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"
#include "ui/page_blocks.h"
#include "ui/theme/application_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bindings.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/row_tags.h"

namespace halvorn {
namespace {

constexpr int TABLE_ROW_HEIGHT = 30;
constexpr int VISIBLE_ROWS = 5;

struct Column {
  const char* heading;
  int width;
  bool stretches;
};

// A table with headings only (no tree column), five rows high, its stretching column taking
// any change of width; tagged rows show in `tagged` until the next theme application.
QTreeWidget* table(QWidget* parent, std::initializer_list<Column> columns, const QColor& tagged) {
  auto* tree = new QTreeWidget(parent);
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree->setColumnCount(static_cast<int>(columns.size()));
  QStringList headings;
  for (const Column& column : columns) headings << column.heading;
  tree->setHeaderLabels(headings);
  QHeaderView* header = tree->header();
  header->setStretchLastSection(false);
  int index = 0;
  for (const Column& column : columns) {
    header->setSectionResizeMode(
        index, column.stretches ? QHeaderView::Stretch : QHeaderView::Interactive);
    tree->setColumnWidth(index, column.width);
    ++index;
  }
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  tree->setMinimumHeight(header->sizeHint().height() + VISIBLE_ROWS * TABLE_ROW_HEIGHT + 4);
  configure_row_tag(tree, SELECTED_ROW_TAG, tagged);
  return tree;
}

// Table order of the highlighted rows.
std::vector<std::size_t> highlighted(const QTreeWidget* tree) {
  std::vector<std::size_t> rows;
  for (QTreeWidgetItem* item : tree->selectedItems()) {
    rows.push_back(static_cast<std::size_t>(tree->indexOfTopLevelItem(item)));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void fill_target_tree(QTreeWidget* tree, const TargetList& targets) {
  tree->clear();
  for (const TargetRow& row : targets.rows()) {
    auto* item = new QTreeWidgetItem(
        tree, QStringList{QString::fromStdString(row.affix), QString::fromStdString(row.state),
                          QString::fromStdString(row.modifier), QString::fromStdString(row.value)});
    set_row_tag(item, SELECTED_ROW_TAG);
  }
}

void fill_catalog_tree(QTreeWidget* tree, const LibraryView& view) {
  tree->setUpdatesEnabled(false);
  tree->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(view.rows.size()));
  for (const LibraryRow& row : view.rows) {
    auto* item = new QTreeWidgetItem(
        QStringList{QString::fromStdString(row.affix), QString::number(row.ilvl),
                    QString::fromStdString(row.source), QString::fromStdString(row.text)});
    items.append(item);
  }
  tree->addTopLevelItems(items);
  for (std::size_t i = 0; i < view.rows.size(); ++i) {
    if (view.rows[i].selected) set_row_tag(items[static_cast<qsizetype>(i)], SELECTED_ROW_TAG);
  }
  tree->setUpdatesEnabled(true);
}

}  // namespace

QWidget* build_targets_pane(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                            ApplicationTheme& theme) {
  QFrame* pane = studio_card_frame(parent, 12, 10);
  QHBoxLayout* heading = nullptr;
  QWidget* heading_row = studio_row(pane, heading);
  heading->addWidget(styled_label(heading_row, "Selected targets", style_role::CARD_TITLE));
  heading->addStretch(1);
  heading->addWidget(info_badge(heading_row,
                           "Green rows are active targets. Select one or more rows "
                           "and use Remove Target."));
  heading->addSpacing(7);
  page.remove_button = set_tip(
      studio_button(heading_row, "Remove Target", style_role::DANGER_BUTTON, values.remove_target),
      "Remove every highlighted target row.");
  page.remove_button->setObjectName("remove_button");
  heading->addWidget(page.remove_button);
  add_below(pane, heading_row, 0, 8);

  QHBoxLayout* rule = nullptr;
  QWidget* rule_row = studio_row(pane, rule);
  rule->addWidget(new QLabel("Evaluate", rule_row));
  rule->addSpacing(5);
  page.affix_filter_select =
      set_tip(studio_selector(rule_row, values.vars.affix_filter_var, {"All", "Prefix", "Suffix"}, 95,
                           theme),
           "All checks every selected target. Prefix or Suffix ignores targets from the other "
           "affix side.");
  rule->addWidget(page.affix_filter_select);
  rule->addSpacing(10);
  rule->addWidget(new QLabel("Completion", rule_row));
  rule->addSpacing(5);
  page.completion_select =
      set_tip(studio_selector(rule_row, values.vars.match_rule_var,
                           {std::begin(RULE_CHOICES), std::end(RULE_CHOICES)}, 135, theme),
           "Any Selected stops on the first target; All Selected needs every target; At Least uses "
           "the count at the top.");
  rule->addWidget(page.completion_select);
  rule->addSpacing(5);
  rule->addStretch(1);
  add_below(pane, rule_row, 0, 8);

  QHBoxLayout* controls = nullptr;
  QWidget* controls_row = studio_row(pane, controls);
  page.edit_value_button =
      set_tip(studio_button(controls_row, "Edit Value", {}, values.edit_target_value),
           "Set an optional minimum and maximum numeric roll for the highlighted target.");
  page.edit_value_button->setObjectName("edit_value_button");
  controls->addWidget(page.edit_value_button);
  controls->addStretch(1);
  controls->addWidget(styled_label(controls_row, "New target state", style_role::SUBTITLE));
  controls->addSpacing(6);
  page.target_state_select = set_tip(
      studio_selector(controls_row, values.vars.target_state_var,
                      {MODIFIER_STATES.begin(), MODIFIER_STATES.end()}, 120, theme),
      "State assigned when adding the next target. Fractured only matches a fractured modifier "
      "block.");
  controls->addWidget(page.target_state_select);
  add_below(pane, controls_row, 0, 8);

  const QColor tagged(appearance_colors(theme.theme_colors).tagged_row_at_build);
  page.target_tree = table(
      pane,
      {{"Affix", 62, false}, {"State", 78, false}, {"Modifier", 285, true}, {"Value", 90, false}},
      tagged);
  page.target_tree->setObjectName("target_tree");
  add_below(pane, page.target_tree, 0, 0, true);

  TargetList& targets = values.targets;
  QPointer<QTreeWidget> target_tree = page.target_tree;
  QObject::connect(
      target_tree, &QTreeWidget::itemSelectionChanged, target_tree,
      [&targets, target_tree] { targets.set_highlighted_rows(highlighted(target_tree)); });
  targets.set_refresh_target_tree([&targets, target_tree] {
    if (target_tree) fill_target_tree(target_tree, targets);
  });
  return pane;
}

QWidget* build_library_pane(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                            ApplicationTheme& theme) {
  QFrame* pane = studio_card_frame(parent, 12, 10);
  QHBoxLayout* heading = nullptr;
  QWidget* heading_row = studio_row(pane, heading);
  heading->addWidget(
      styled_label(heading_row, "Eligible modifier library", style_role::CARD_TITLE));
  heading->addStretch(1);
  heading->addWidget(info_badge(heading_row,
                           "After item capture this list uses base tags and item "
                           "level. Duplicate explicit tiers are grouped into one "
                           "row."));
  add_below(pane, heading_row, 0, 7);

  QHBoxLayout* filter = nullptr;
  QWidget* filter_row = studio_row(pane, filter);
  page.search_field = set_tip(new QLineEdit(filter_row),
                           "Search eligible modifier text. Capture an item first for exact "
                           "base-tag and item-level filtering.");
  page.search_field->setObjectName("catalog_search");
  page.search_field->setMinimumWidth(page.search_field->fontMetrics().averageCharWidth() * 28);
  bind_line_edit(page.search_field, values.library.catalog_search_var);
  const UiAction search = values.search_catalog;
  QObject::connect(page.search_field, &QLineEdit::returnPressed, page.search_field,
                   [search] { search(); });
  filter->addWidget(page.search_field, 1);
  filter->addSpacing(6);
  page.library_affix_select =
      set_tip(studio_selector(filter_row, values.library.catalog_affix_var,
                           {std::begin(LIBRARY_FILTERS), std::end(LIBRARY_FILTERS)}, 100, theme,
                           [search] { search(); }),
           "Narrow the library to prefixes, suffixes or already selected targets.");
  filter->addWidget(page.library_affix_select);
  filter->addSpacing(6);
  page.search_button = set_tip(studio_button(filter_row, "Search", {}, values.search_catalog),
                            "Apply the text and affix filters to the eligible modifier library.");
  page.search_button->setObjectName("search_button");
  filter->addWidget(page.search_button);
  filter->addSpacing(6);
  page.add_button = set_tip(studio_button(filter_row, "Add Target", style_role::SUCCESS_BUTTON,
                                          values.add_catalog_target),
                            "Add the highlighted modifier as a stopping target using the selected "
                            "state and optional value range.");
  page.add_button->setObjectName("add_button");
  filter->addWidget(page.add_button);
  add_below(pane, filter_row, 0, 0);

  page.count_label = styled_label(pane, {}, style_role::SUBTITLE);
  page.count_label->setObjectName("catalog_count");
  bind_label_text(page.count_label, values.library.catalog_count_var);
  add_below(pane, page.count_label, 5, 5, false, Qt::AlignLeft);

  const QColor tagged(appearance_colors(theme.theme_colors).tagged_row_at_build);
  page.catalog_tree = set_tip(table(pane,
                                    {{"Affix", 62, false},
                                     {"ilvl", 52, false},
                                     {"Source", 75, false},
                                     {"Modifier", 340, true}},
                                    tagged),
                           "Select a modifier to read its plain-English type, source, item-level "
                           "availability, compatible tags and value behavior below.");
  page.catalog_tree->setObjectName("catalog_tree");
  page.catalog_tree->setSelectionMode(QAbstractItemView::SingleSelection);
  add_below(pane, page.catalog_tree, 0, 0, true);

  page.catalog_details = new QPlainTextEdit(pane);
  page.catalog_details->setObjectName("catalog_details");
  page.catalog_details->setFont(QFont("Segoe UI", 9));
  page.catalog_details->setFrameShape(QFrame::NoFrame);
  page.catalog_details->setWordWrapMode(QTextOption::WordWrap);
  page.catalog_details->setReadOnly(true);
  page.catalog_details->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                Qt::TextSelectableByKeyboard);
  const int line = page.catalog_details->fontMetrics().lineSpacing();
  page.catalog_details->setFixedHeight(6 * line + 12);
  bind_read_only_text(page.catalog_details, values.library.catalog_details_var);
  add_below(pane, page.catalog_details, 7, 0);

  LibraryBrowser& library = values.library;
  QPointer<QTreeWidget> catalog_tree = page.catalog_tree;
  QObject::connect(
      catalog_tree, &QTreeWidget::itemSelectionChanged, catalog_tree, [&library, catalog_tree] {
        std::vector<std::size_t> rows = highlighted(catalog_tree);
        library.show_catalog_details(rows.empty() ? std::nullopt
                                                  : std::optional<std::size_t>(rows.front()));
      });
  const UiAction add = values.add_catalog_target;
  QObject::connect(catalog_tree, &QTreeWidget::itemDoubleClicked, catalog_tree,
                   [add](QTreeWidgetItem*, int) { add(); });
  library.add_results_listener([catalog_tree](const LibraryView& view) {
    if (catalog_tree) fill_catalog_tree(catalog_tree, view);
  });
  return pane;
}

}  // namespace halvorn
