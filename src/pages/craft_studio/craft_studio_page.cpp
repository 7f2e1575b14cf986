#include "pages/craft_studio/craft_studio_page.h"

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

#include "settings/settings_vars.h"
#include "common/dialogs.h"
#include "crafting/craft_vocabulary.h"
#include "estimate/cost_estimator.h"
#include "pages/craft_studio/estimate_card.h"
#include "pages/craft_studio/craft_studio_panes.h"
#include "pages/craft_studio/craft_studio_parts.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"
#include "pages/craft_studio/target_value_dialog.h"
#include "ui/page_blocks.h"
#include "ui/theme/application_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bindings.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_menu_select.h"
#include "ui/widgets/row_tags.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {
namespace {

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

void build_mode_strip(QWidget* parent, CraftStudioPageValues& values) {
  QFrame* strip = studio_card_frame(parent, 12, 8);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  static_cast<QVBoxLayout*>(strip->layout())->addLayout(row);
  row->addWidget(styled_label(strip, "Selected craft mode", style_role::EMPHASIS), 0, Qt::AlignTop);
  row->addSpacing(12);
  QLabel* description = styled_label(strip, {}, style_role::SUBTITLE, 760);
  bind_label_text(description, values.craft_mode_description_var);
  fit_wrapped_height(description, values.craft_mode_description_var);
  row->addWidget(description, 1, Qt::AlignTop);
  add_below(parent, strip, 0, 10);
}

void build_captured_item_card(QWidget* parent, CraftStudioPageValues& values,
                              CraftStudioPage& page) {
  QFrame* card = make_card(parent, "Captured item",
                       "Advanced clipboard data identifies the item, affix slots and modifier "
                       "states.");
  QHBoxLayout* layout = nullptr;
  QWidget* row = studio_row(card, layout);
  QFrame* picture = studio_card_frame(row, 0, 0);
  picture->setFixedSize(112, 112);  // whatever it contains
  page.item_art_label = styled_label(picture, {}, style_role::ITEM_ART);
  page.item_art_label->setAlignment(Qt::AlignCenter);
  page.item_art_label->setObjectName("item_art_label");
  bind_label_text(page.item_art_label, values.capture.picture_caption_var);
  picture->layout()->addWidget(page.item_art_label);
  layout->addWidget(picture, 0, Qt::AlignTop | Qt::AlignLeft);
  layout->addSpacing(14);
  page.captured_item_label = styled_label(row, {}, style_role::METRIC, 690);
  page.captured_item_label->setObjectName("captured_item_label");
  bind_label_text(page.captured_item_label, values.capture.captured_item_var);
  fit_wrapped_height(page.captured_item_label, values.capture.captured_item_var);
  layout->addWidget(page.captured_item_label, 1, Qt::AlignTop);
  add_below(card, row);

  page.capture_button = set_tip(studio_button(card, "Capture Hovered Item \u2014 No Click Needed",
                                           style_role::ACCENT_BUTTON, values.capture_item),
                             "Hover the item in PoE 2. Do not click it. After the countdown, "
                             "Halvorn copies the advanced item text automatically.");
  page.capture_button->setObjectName("capture_button");
  add_below(card, page.capture_button, 8, 0, false, Qt::AlignLeft);
  page.item_detail_label = add_wrapping_label(card, {}, style_role::SUBTITLE, 940, 7, 0);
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
  return set_tip(spin, tip);
}

void build_run_settings_card(QWidget* parent, CraftStudioPageValues& values, CraftStudioPage& page,
                             ApplicationTheme& theme) {
  QFrame* card = make_card(parent, "Run settings",
                       "F2 starts or stops. Stopping always releases Shift and the mouse button.");
  auto* grid_holder = new QFrame(card);
  set_style_name(grid_holder, style_role::CARD);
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
  const UiAction auto_click = values.auto_click_toggle_changed;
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
  // The switches share the first row and wrap onto more lines in a narrow window.
  auto* switch_row = new QWidget(grid_holder);
  auto* flow = new FlowLayout(switch_row, 0, 4);
  int first_width = 0;
  for (const Switch& entry : switches) {
    std::function<void()> command;
    if (entry.has_action) command = [auto_click] { auto_click(); };
    auto* toggle = theme.register_theme_widget(
        new ToggleCheck(switch_row, entry.text, entry.variable, command, theme.theme_colors));
    set_tip(toggle, entry.tip);
    *entry.slot = toggle;
    auto* cell = new QWidget(switch_row);
    auto* cell_layout = new QHBoxLayout(cell);
    cell_layout->setContentsMargins(0, 0, 14, 0);
    cell_layout->addWidget(toggle);
    flow->addWidget(cell);
    if (first_width == 0) first_width = cell->sizeHint().width();
  }
  grid->addWidget(switch_row, 0, 0, 1, 3);
  // The delays keep their place below the second switch, as in the one-line row.
  grid->setColumnMinimumWidth(0, first_width);

  // With the defaults F2 only watches: say so beside the switch while such a run is active.
  page.watch_only_hint = styled_label(grid_holder, WATCH_ONLY_HINT, style_role::SUBTITLE);
  page.watch_only_hint->setObjectName("watch_only_hint");
  bind_visible(page.watch_only_hint, values.run_status_var,
               [](const std::string& status) { return status == "MONITORING"; });
  grid->addWidget(page.watch_only_hint, 1, 0, 1, 3, Qt::AlignLeft);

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
  QLabel* unit = styled_label(delays, "seconds (min / max)", style_role::SUBTITLE);
  const int height = page.delay_min_spin->sizeHint().height();
  page.delay_min_spin->move(0, 0);
  page.delay_max_spin->move(85, 0);
  unit->adjustSize();
  unit->move(175, (height - unit->height()) / 2);
  delays->setMinimumSize(175 + unit->width(), height);
  grid->addWidget(delays, 2, 1, Qt::AlignLeft);

  grid->setRowMinimumHeight(3, 9);
  page.start_stop_button =
      set_tip(studio_button(grid_holder, "START / STOP  \u00b7  F2", style_role::ACCENT_BUTTON,
                         values.toggle_monitoring),
           "Starts or stops the selected standard craft. F2 is the global emergency stop and "
           "always releases held input.");
  page.start_stop_button->setObjectName("start_stop_button");
  // "Estimate cost" sits beside START / STOP; its result card goes under the grid.
  auto* actions = new QWidget(grid_holder);
  auto* actions_layout = new QHBoxLayout(actions);
  actions_layout->setContentsMargins(0, 0, 0, 0);
  actions_layout->setSpacing(8);
  page.start_stop_button->setParent(actions);
  actions_layout->addWidget(page.start_stop_button);
  grid->addWidget(actions, 4, 0, 1, 3, Qt::AlignLeft);
  add_below(card, grid_holder);
  page.estimate = build_estimate_card(
      actions, card, values.estimator,
      {values.estimate_cost, values.cancel_estimate, values.load_weights_file,
       values.use_shipped_weights},
      theme);
  actions_layout->addWidget(page.estimate.estimate_button);
}

// The details area's colours come from the palette; the insertion cursor takes the text colour.
void apply_details_theme(QPlainTextEdit* details, const ThemePalette& colors) {
  if (!details || colors.empty()) return;
  auto c = [&](const char* name) {
    return palette_color(colors, name, dark_palette().at(name).c_str()).name();
  };
  details->setStyleSheet(
      QStringLiteral("background-color: %1; color: %2; selection-background-color: %3;"
                     " selection-color: %4; border: 1px solid %5;")
          .arg(c("field"), c("fg"), c("select"), fixed_colors::ON_SELECTION_TEXT, c("border")));
}

}  // namespace

CraftStudioPage build_craft_page(QWidget* parent, CraftStudioPageValues values,
                                  ApplicationTheme& theme) {
  CraftStudioPage page;
  // 2 to 4 (the shell draws the header, 1).
  build_mode_strip(parent, values);
  build_captured_item_card(parent, values, page);
  build_run_settings_card(parent, values, page, theme);

  // 5 to 7.
  page.split = new QSplitter(Qt::Horizontal, parent);
  set_style_name(page.split, style_role::SPLIT);
  page.split->setHandleWidth(5);
  page.split->setChildrenCollapsible(false);
  page.split->addWidget(build_targets_pane(page.split, values, page, theme));
  page.split->addWidget(build_library_pane(page.split, values, page, theme));
  page.split->setStretchFactor(0, 5);
  page.split->setStretchFactor(1, 7);
  page.split->setSizes({500, 700});
  add_below(parent, page.split, 0, 0, true);
  stack_panes_when_narrow(page.split);

  // The value dialog of the add and edit flows opens over the main window.
  TargetList& targets = values.targets;
  Dialogs& dialogs = values.dialogs;
  QPointer<QWidget> window = parent->window();
  targets.set_limits_prompt([window, &dialogs, &estimator = values.estimator](
                                const std::string& text, const TargetLimits& initial) {
    // Limits no tier reaches are said in the dialog as they are typed, and kept if the
    // player confirms them (for another item or currency later).
    return TargetValueDialog::ask(window, text, initial, dialogs,
                                  [&estimator, text](const TargetLimits& limits) {
                                    return estimator.limits_out_of_reach(text, limits);
                                  });
  });

  // 7 and 8 of every theme application: the two tables' tagged rows and the details area.
  QPointer<QTreeWidget> target_tree = page.target_tree;
  QPointer<QTreeWidget> catalog_tree = page.catalog_tree;
  QPointer<QPlainTextEdit> catalog_details = page.catalog_details;
  theme.add_recolour_step([&theme, target_tree, catalog_tree] {
    const QColor tagged(appearance_colors(theme.theme_colors).tagged_row_after_theme);
    if (target_tree) configure_row_tag(target_tree, SELECTED_ROW_TAG, tagged);
    if (catalog_tree) configure_row_tag(catalog_tree, SELECTED_ROW_TAG, tagged);
  });
  theme.add_recolour_step(
      [&theme, catalog_details] { apply_details_theme(catalog_details, theme.theme_colors); });
  apply_details_theme(catalog_details, theme.theme_colors);
  targets.refresh_target_tree();
  values.search_catalog();
  return page;
}

}  // namespace halvorn
