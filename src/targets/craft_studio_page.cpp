#include "targets/craft_studio_page.h"

#include <algorithm>
#include <optional>

#include <QDoubleSpinBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/settings_vars.h"
#include "crafting/craft_vocabulary.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"
#include "ui/dialogs/target_value_dialog.h"
#include "ui/shell/application_shell.h"
#include "ui/shell/page_blocks.h"
#include "ui/theme/application_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bindings.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/row_tags.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {
namespace {

constexpr int TABLE_ROW_HEIGHT = 30;
constexpr int VISIBLE_ROWS = 5;

QFrame* card_frame(QWidget* parent, int horizontal, int vertical) {
  auto* frame = new QFrame(parent);
  set_style_name(frame, "Card.TFrame");
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
  layout->setSpacing(0);
  return frame;
}

QPushButton* button(QWidget* parent, const QString& text, const QString& style,
                    const ShellAction& action) {
  auto* pushed = new QPushButton(text, parent);
  if (!style.isEmpty()) set_style_name(pushed, style);
  pushed->setCursor(Qt::PointingHandCursor);
  QObject::connect(pushed, &QPushButton::clicked, pushed, [action] { action(); });
  return pushed;
}

struct Column {
  const char* heading;
  int width;
  bool stretches;
};

// A table with headings only (no tree column), five rows high, its stretching column taking
// any change of width.
QTreeWidget* table(QWidget* parent, std::initializer_list<Column> columns) {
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
  configure_row_tag(tree, SELECTED_ROW_TAG, QColor(fixed_colors::TAGGED_ROW_AT_BUILD));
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

// A wrapping label inside a scrolling page gets the height of its wrapped text at the width it
// was given, so that a second line is never cut off.
class WrappedHeight : public QObject {
 public:
  explicit WrappedHeight(QLabel* label) : QObject(label), label_(label) {
    label->installEventFilter(this);
  }
  void fit() {
    const int height = label_->heightForWidth(label_->width());
    if (height > 0 && height != label_->minimumHeight()) label_->setMinimumHeight(height);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  QLabel* label_;
};

// Keeps `label`'s height fitted to its wrapped text, also after `text` changes.
void fit_wrapped_height(QLabel* label, Observable<std::string>& text) {
  auto* fitter = new WrappedHeight(label);
  QPointer<WrappedHeight> alive = fitter;
  const int id = text.subscribe([alive](const std::string&) {
    if (alive) alive->fit();
  });
  QObject::connect(label, &QObject::destroyed, [&text, id] { text.unsubscribe(id); });
}

QWidget* row_widget(QWidget* parent, QHBoxLayout*& layout) {
  auto* row = new QFrame(parent);
  set_style_name(row, "Card.TFrame");
  layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return row;
}

void build_mode_strip(QWidget* parent, CraftStudioPageValues& values) {
  QFrame* strip = card_frame(parent, 12, 8);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  static_cast<QVBoxLayout*>(strip->layout())->addLayout(row);
  row->addWidget(styled_label(strip, "Selected craft mode", "Strong.TLabel"), 0, Qt::AlignTop);
  row->addSpacing(12);
  QLabel* description = styled_label(strip, {}, "Sub.TLabel", 760);
  bind_label_text(description, values.craft_mode_description_var);
  fit_wrapped_height(description, values.craft_mode_description_var);
  row->addWidget(description, 1, Qt::AlignTop);
  add_below(parent, strip, 0, 10);
}

void build_captured_item_card(QWidget* parent, CraftStudioPageValues& values,
                              CraftStudioPage& page) {
  QFrame* card = _card(parent, "Captured item",
                       "Advanced clipboard data identifies the item, affix slots and modifier "
                       "states.");
  QHBoxLayout* layout = nullptr;
  QWidget* row = row_widget(card, layout);
  QFrame* picture = card_frame(row, 0, 0);
  picture->setFixedSize(112, 112);  // whatever it contains
  page.item_art_label = styled_label(picture, {}, "ItemArt.TLabel");
  page.item_art_label->setAlignment(Qt::AlignCenter);
  page.item_art_label->setObjectName("item_art_label");
  bind_label_text(page.item_art_label, values.capture.picture_caption_var);
  picture->layout()->addWidget(page.item_art_label);
  layout->addWidget(picture, 0, Qt::AlignTop | Qt::AlignLeft);
  layout->addSpacing(14);
  page.captured_item_label = styled_label(row, {}, "Metric.TLabel", 690);
  page.captured_item_label->setObjectName("captured_item_label");
  bind_label_text(page.captured_item_label, values.capture.captured_item_var);
  fit_wrapped_height(page.captured_item_label, values.capture.captured_item_var);
  layout->addWidget(page.captured_item_label, 1, Qt::AlignTop);
  add_below(card, row);

  page.capture_button = _tip(button(card, "Capture Hovered Item \u2014 No Click Needed",
                                    "Accent.TButton", values.capture_item),
                             "Hover the item in PoE 2. Do not click it. After the countdown, "
                             "Halvorn copies the advanced item text automatically.");
  page.capture_button->setObjectName("capture_button");
  add_below(card, page.capture_button, 8, 0, false, Qt::AlignLeft);
  page.item_detail_label = add_wrapping_label(card, {}, "Sub.TLabel", 940, 7, 0);
  page.item_detail_label->setObjectName("item_detail_label");
  bind_label_text(page.item_detail_label, values.capture.item_detail_var);
  fit_wrapped_height(page.item_detail_label, values.capture.item_detail_var);
}

QDoubleSpinBox* delay_spin(QWidget* parent, Observable<std::string>& value, const QString& tip) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setRange(0.15, 3600);
  spin->setSingleStep(0.05);
  spin->setDecimals(2);
  spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
  spin->setFixedWidth(spin->fontMetrics().averageCharWidth() * 8 + 14);
  bind_spin_box(spin, value);
  return _tip(spin, tip);
}

void build_run_settings_card(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                             ApplicationTheme& theme) {
  QFrame* card = _card(parent, "Run settings",
                       "F2 starts or stops. Stopping always releases Shift and the mouse button.");
  auto* grid_holder = new QFrame(card);
  set_style_name(grid_holder, "Card.TFrame");
  auto* grid = new QGridLayout(grid_holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(0);
  grid->setColumnStretch(2, 1);

  struct Switch {
    const char* text;
    Observable<bool>& variable;
    bool has_action;
    const char* tip;
    QPointer<ToggleCheck>* slot;
  };
  const ShellAction auto_click = values.auto_click_toggle_changed;
  const Switch switches[] = {
      {"Enable timed clicking", values.vars.auto_click_var, true,
       "Send left clicks at the configured interval.", &page.auto_click_switch},
      {"Hold Shift for entire run", values.vars.hold_shift_var, false,
       "Shift remains down from start until stop/match.", &page.hold_shift_switch},
      {"Verify copied item after every click", values.vars.clipboard_verify_var, false,
       "Recommended: reads the result after each Shift + left click. Ctrl+Alt+C is used only to "
       "copy text; the app never Ctrl-clicks the item. A stale-result guard prevents an extra "
       "craft click.",
       &page.clipboard_verify_switch},
  };
  int column = 0;
  for (const Switch& entry : switches) {
    std::function<void()> command;
    if (entry.has_action) command = [auto_click] { auto_click(); };
    auto* toggle = theme.register_theme_widget(
        new ToggleCheck(grid_holder, entry.text, entry.variable, command, theme.theme_colors));
    _tip(toggle, entry.tip);
    *entry.slot = toggle;
    auto* cell = new QWidget(grid_holder);
    auto* cell_layout = new QHBoxLayout(cell);
    cell_layout->setContentsMargins(0, 0, 14, 0);
    cell_layout->addWidget(toggle);
    cell_layout->addStretch(1);
    grid->addWidget(cell, 0, column++, Qt::AlignLeft);
  }

  grid->setRowMinimumHeight(1, 8);
  grid->addWidget(new QLabel("Delay", grid_holder), 2, 0, Qt::AlignLeft | Qt::AlignVCenter);
  // Three items placed by their left offset within one cell.
  auto* delays = new QWidget(grid_holder);
  page.delay_min_spin = delay_spin(delays, values.vars.auto_click_min_var,
                                   "Shortest randomized delay between currency applications. "
                                   "Random timing avoids a rigid click rhythm.");
  page.delay_max_spin = delay_spin(delays, values.vars.auto_click_max_var,
                                   "Longest randomized delay between currency applications. It "
                                   "cannot be lower than the minimum.");
  QLabel* unit = styled_label(delays, "seconds (min / max)", "Sub.TLabel");
  const int height = page.delay_min_spin->sizeHint().height();
  page.delay_min_spin->move(0, 0);
  page.delay_max_spin->move(85, 0);
  unit->adjustSize();
  unit->move(175, (height - unit->height()) / 2);
  delays->setMinimumSize(175 + unit->width(), height);
  grid->addWidget(delays, 2, 1, Qt::AlignLeft);

  grid->setRowMinimumHeight(3, 9);
  page.start_stop_button = _tip(
      button(grid_holder, "START / STOP  \u00b7  F2", "Accent.TButton", values.toggle_monitoring),
      "Starts or stops the selected standard craft. F2 is the global emergency stop and "
      "always releases held input.");
  page.start_stop_button->setObjectName("start_stop_button");
  grid->addWidget(page.start_stop_button, 4, 0, 1, 2, Qt::AlignLeft);
  add_below(card, grid_holder);
}

IconMenuSelect* selector(QWidget* parent, Observable<std::string>& variable,
                         std::vector<std::string> choices, int width, ApplicationTheme& theme,
                         std::function<void()> command = {}) {
  return theme.register_theme_widget(new IconMenuSelect(
      parent, variable, std::move(choices), {}, std::move(command), theme.theme_colors, width));
}

QWidget* build_targets_pane(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                            ApplicationTheme& theme) {
  QFrame* pane = card_frame(parent, 12, 10);
  QHBoxLayout* heading = nullptr;
  QWidget* heading_row = row_widget(pane, heading);
  heading->addWidget(styled_label(heading_row, "Selected targets", "CardTitle.TLabel"));
  heading->addStretch(1);
  heading->addWidget(_info(heading_row,
                           "Green rows are active targets. Select one or more rows "
                           "and use Remove Target."));
  heading->addSpacing(7);
  page.remove_button =
      _tip(button(heading_row, "Remove Target", "Danger.TButton", values.remove_target),
           "Remove every highlighted target row.");
  page.remove_button->setObjectName("remove_button");
  heading->addWidget(page.remove_button);
  add_below(pane, heading_row, 0, 8);

  QHBoxLayout* rule = nullptr;
  QWidget* rule_row = row_widget(pane, rule);
  rule->addWidget(new QLabel("Evaluate", rule_row));
  rule->addSpacing(5);
  page.affix_filter_select =
      _tip(selector(rule_row, values.vars.affix_filter_var, {"All", "Prefix", "Suffix"}, 95, theme),
           "All checks every selected target. Prefix or Suffix ignores targets from the other "
           "affix side.");
  rule->addWidget(page.affix_filter_select);
  rule->addSpacing(10);
  rule->addWidget(new QLabel("Completion", rule_row));
  rule->addSpacing(5);
  page.completion_select =
      _tip(selector(rule_row, values.vars.match_rule_var,
                    {std::begin(RULE_CHOICES), std::end(RULE_CHOICES)}, 135, theme),
           "Any Selected stops on the first target; All Selected needs every target; At Least uses "
           "the count at the top.");
  rule->addWidget(page.completion_select);
  rule->addSpacing(5);
  rule->addStretch(1);
  add_below(pane, rule_row, 0, 8);

  QHBoxLayout* controls = nullptr;
  QWidget* controls_row = row_widget(pane, controls);
  page.edit_value_button =
      _tip(button(controls_row, "Edit Value", {}, values.edit_target_value),
           "Set an optional minimum and maximum numeric roll for the highlighted target.");
  page.edit_value_button->setObjectName("edit_value_button");
  controls->addWidget(page.edit_value_button);
  controls->addStretch(1);
  controls->addWidget(styled_label(controls_row, "New target state", "Sub.TLabel"));
  controls->addSpacing(6);
  page.target_state_select = _tip(
      selector(controls_row, values.vars.target_state_var,
               {MODIFIER_STATES.begin(), MODIFIER_STATES.end()}, 120, theme),
      "State assigned when adding the next target. Fractured only matches a fractured modifier "
      "block.");
  controls->addWidget(page.target_state_select);
  add_below(pane, controls_row, 0, 8);

  page.target_tree = table(
      pane,
      {{"Affix", 62, false}, {"State", 78, false}, {"Modifier", 285, true}, {"Value", 90, false}});
  page.target_tree->setObjectName("target_tree");
  add_below(pane, page.target_tree, 0, 0, true);
  return pane;
}

QWidget* build_library_pane(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                            ApplicationTheme& theme) {
  QFrame* pane = card_frame(parent, 12, 10);
  QHBoxLayout* heading = nullptr;
  QWidget* heading_row = row_widget(pane, heading);
  heading->addWidget(styled_label(heading_row, "Eligible modifier library", "CardTitle.TLabel"));
  heading->addStretch(1);
  heading->addWidget(_info(heading_row,
                           "After item capture this list uses base tags and item "
                           "level. Duplicate explicit tiers are grouped into one "
                           "row."));
  add_below(pane, heading_row, 0, 7);

  QHBoxLayout* filter = nullptr;
  QWidget* filter_row = row_widget(pane, filter);
  page.search_field = _tip(new QLineEdit(filter_row),
                           "Search eligible modifier text. Capture an item first for exact "
                           "base-tag and item-level filtering.");
  page.search_field->setObjectName("catalog_search");
  page.search_field->setMinimumWidth(page.search_field->fontMetrics().averageCharWidth() * 28);
  bind_line_edit(page.search_field, values.library.catalog_search_var);
  const ShellAction search = values.search_catalog;
  QObject::connect(page.search_field, &QLineEdit::returnPressed, page.search_field,
                   [search] { search(); });
  filter->addWidget(page.search_field, 1);
  filter->addSpacing(6);
  page.library_affix_select =
      _tip(selector(filter_row, values.library.catalog_affix_var,
                    {std::begin(LIBRARY_FILTERS), std::end(LIBRARY_FILTERS)}, 100, theme,
                    [search] { search(); }),
           "Narrow the library to prefixes, suffixes or already selected targets.");
  filter->addWidget(page.library_affix_select);
  filter->addSpacing(6);
  page.search_button = _tip(button(filter_row, "Search", {}, values.search_catalog),
                            "Apply the text and affix filters to the eligible modifier library.");
  page.search_button->setObjectName("search_button");
  filter->addWidget(page.search_button);
  filter->addSpacing(6);
  page.add_button =
      _tip(button(filter_row, "Add Target", "Success.TButton", values.add_catalog_target),
           "Add the highlighted modifier as a stopping target using the selected "
           "state and optional value range.");
  page.add_button->setObjectName("add_button");
  filter->addWidget(page.add_button);
  add_below(pane, filter_row, 0, 0);

  page.count_label = styled_label(pane, {}, "Sub.TLabel");
  page.count_label->setObjectName("catalog_count");
  bind_label_text(page.count_label, values.library.catalog_count_var);
  add_below(pane, page.count_label, 5, 5, false, Qt::AlignLeft);

  page.catalog_tree = _tip(table(pane, {{"Affix", 62, false},
                                        {"ilvl", 52, false},
                                        {"Source", 75, false},
                                        {"Modifier", 340, true}}),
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
  return pane;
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

CraftStudioPage _build_craft_page(QWidget* parent, CraftStudioPageValues values,
                                  ApplicationTheme& theme) {
  CraftStudioPage page;
  // 1 to 4.
  const PageInfo& info = page_list()[0];
  _page_header(parent, info.eyebrow, info.title, info.subtitle);
  build_mode_strip(parent, values);
  build_captured_item_card(parent, values, page);
  build_run_settings_card(parent, values, page, theme);

  // 5 to 7.
  page.split = new QSplitter(Qt::Horizontal, parent);
  set_style_name(page.split, "Dark.TPanedwindow");
  page.split->setHandleWidth(5);
  page.split->setChildrenCollapsible(false);
  page.split->addWidget(build_targets_pane(page.split, values, page, theme));
  page.split->addWidget(build_library_pane(page.split, values, page, theme));
  page.split->setStretchFactor(0, 5);
  page.split->setStretchFactor(1, 7);
  page.split->setSizes({500, 700});
  add_below(parent, page.split, 0, 0, true);

  // The tables' selections reach the components; double-click adds like Add Target.
  TargetList& targets = values.targets;
  LibraryBrowser& library = values.library;
  QPointer<QTreeWidget> target_tree = page.target_tree;
  QPointer<QTreeWidget> catalog_tree = page.catalog_tree;
  QObject::connect(
      target_tree, &QTreeWidget::itemSelectionChanged, target_tree,
      [&targets, target_tree] { targets.set_highlighted_rows(highlighted(target_tree)); });
  QObject::connect(
      catalog_tree, &QTreeWidget::itemSelectionChanged, catalog_tree, [&library, catalog_tree] {
        std::vector<std::size_t> rows = highlighted(catalog_tree);
        library.show_catalog_details(rows.empty() ? std::nullopt
                                                  : std::optional<std::size_t>(rows.front()));
      });
  const ShellAction add = values.add_catalog_target;
  QObject::connect(catalog_tree, &QTreeWidget::itemDoubleClicked, catalog_tree,
                   [add](QTreeWidgetItem*, int) { add(); });
  targets.set_refresh_target_tree([&targets, target_tree] {
    if (target_tree) fill_target_tree(target_tree, targets);
  });
  library.add_results_listener([catalog_tree](const LibraryView& view) {
    if (catalog_tree) fill_catalog_tree(catalog_tree, view);
  });

  // The value dialog of the add and edit flows opens over the main window.
  Dialogs& dialogs = values.dialogs;
  QPointer<QWidget> window = parent->window();
  targets.set_limits_prompt(
      [window, &dialogs](const std::string& text, const TargetLimits& initial) {
        return TargetValueDialog::ask(window, text, initial, dialogs);
      });

  theme.target_tree = page.target_tree;
  theme.catalog_tree = page.catalog_tree;
  theme.catalog_details = page.catalog_details;

  // 8.
  theme._apply_text_theme();
  targets.refresh_target_tree();
  values.search_catalog();
  return page;
}

}  // namespace halvorn
