#include "pages/smart_batch/smart_queue_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "crafting/desecration_bone.h"
#include "settings/settings_vars.h"
#include "smart_batch/smart_batch.h"
#include "ui/page_blocks.h"
#include "ui/theme/application_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bindings.h"
#include "ui/widgets/column_table.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_menu_select.h"

namespace halvorn {

namespace {

QPushButton* action_button(QWidget* parent, const QString& text, const QString& style,
                           std::function<void()> action) {
  auto* pushed = new QPushButton(text, parent);
  if (!style.isEmpty()) set_style_name(pushed, style);
  pushed->setCursor(Qt::PointingHandCursor);
  QObject::connect(pushed, &QPushButton::clicked, pushed, std::move(action));
  return pushed;
}

QSpinBox* level_spin(QWidget* parent, IntegerVar& value, int minimum, int maximum, int chars,
                     const QString& tip) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(minimum, maximum);
  spin->setFixedWidth(spin->fontMetrics().averageCharWidth() * chars + 30);
  bind_spin_box(spin, value);
  return set_tip(spin, tip);
}

void fill_queue(QTreeWidget* tree, const SmartBatch& batch) {
  tree->clear();
  int number = 0;
  for (const QueuedItemSlot& slot : batch.queue()) {
    ++number;
    new QTreeWidgetItem(tree, {QString::number(number), QString::fromStdString(slot.summary_text()),
                               QString::fromStdString(slot.item_level_text())});
  }
}

}  // namespace

SmartQueuePage build_positions_page(QWidget* parent, SmartBatch& batch, SettingsVars& vars,
                                     ApplicationTheme& theme) {
  SmartQueuePage page;

  // Batch safeguards.
  auto* safeguards = new QGroupBox("Batch safeguards", parent);
  auto* grid = new QGridLayout(safeguards);
  grid->setContentsMargins(14, 14, 14, 14);
  grid->setHorizontalSpacing(8);
  // The labelled controls share a row that wraps in a narrow window; each label stays with its
  // control.
  auto* controls = new QWidget(safeguards);
  auto* flow = new FlowLayout(controls, 8, 6);
  auto add_labelled = [&](const QString& label, QWidget* control) {
    auto* pair = new QWidget(controls);
    auto* pair_layout = new QHBoxLayout(pair);
    pair_layout->setContentsMargins(0, 0, 0, 0);
    pair_layout->setSpacing(8);
    pair_layout->addWidget(new QLabel(label, pair), 0, Qt::AlignVCenter);
    pair_layout->addWidget(control, 0, Qt::AlignVCenter);
    flow->addWidget(pair);
  };
  page.minimum_level_spin =
      level_spin(safeguards, vars.smart_min_ilvl_var, 1, 100, 7,
                 "Items below this item level are skipped before any currency is used.");
  add_labelled("Minimum ilvl", page.minimum_level_spin);
  page.maximum_level_spin =
      level_spin(safeguards, vars.smart_max_ilvl_var, 1, 100, 7,
                 "Items above this item level are skipped before any currency is used.");
  add_labelled("Maximum ilvl", page.maximum_level_spin);
  page.exalted_count_spin = level_spin(
      safeguards, vars.smart_exalted_count_var, 0, 4, 5,
      "Fracture Batch applies this many Exalted Orbs after the selected target first appears.");
  add_labelled("Exalted Orbs after target", page.exalted_count_spin);
  page.bone_tier_select = theme.register_theme_widget(
      new IconMenuSelect(safeguards, vars.smart_bone_tier_var,
                         std::vector<std::string>(BONE_TIERS.begin(), BONE_TIERS.end()), {}, {},
                         theme.theme_colors, 110));
  set_tip(page.bone_tier_select.data(),
       "The app chooses Jawbone, Rib, Collarbone, Cranium or Vertebra from the captured item "
       "class. Capture the matching tier in the currency list.");
  add_labelled("Bone tier", page.bone_tier_select);
  grid->addWidget(controls, 0, 0);
  QLabel* strategy = styled_label(
      safeguards,
      "Fracture strategy: with four total modifiers and one unrevealed desecrated modifier, the "
      "selected ordinary modifier has an estimated 1-in-3 eligible fracture chance. This is a "
      "strategy estimate, not a guaranteed result.",
      style_role::SUBTITLE, 1080);
  // No alignment: a wrapping label sized by its own hint would be one word wide.
  grid->addWidget(strategy, 1, 0);
  add_below(parent, safeguards);

  // Selected inventory bases.
  auto* bases = new QGroupBox("Selected inventory bases", parent);
  auto* bases_layout = new QVBoxLayout(bases);
  bases_layout->setContentsMargins(12, 12, 12, 12);
  bases_layout->setSpacing(0);
  page.queue_tree = column_table(bases, {{"Slot", 55}, {"Validated item", 300, true}, {"ilvl", 55}},
                                 8);
  page.queue_tree->setObjectName("smart_queue_tree");
  bases_layout->addWidget(page.queue_tree, 1);
  bases_layout->addSpacing(8);
  auto* buttons = new QHBoxLayout;
  page.capture_button = set_tip(
      action_button(bases, "Capture Inventory Item", style_role::ACCENT_BUTTON,
                    [&batch] { batch.schedule_smart_capture("item"); }),
      "After three seconds, the app records the hovered inventory slot and reads its base, class "
      "and item level.");
  QPointer<QTreeWidget> queue_tree = page.queue_tree;
  page.remove_button = action_button(bases, "Remove Selected", "", [&batch, queue_tree] {
    if (queue_tree) batch.remove_smart_item(highlighted_rows(queue_tree));
  });
  buttons->addWidget(page.capture_button);
  buttons->addStretch(1);
  buttons->addWidget(page.remove_button);
  bases_layout->addLayout(buttons);
  add_below(parent, bases, 12, 0, true);

  // The run row.
  auto* run_row = new QWidget(parent);
  auto* run_layout = new QHBoxLayout(run_row);
  run_layout->setContentsMargins(0, 0, 0, 0);
  QLabel* status = styled_label(run_row, {}, style_role::METRIC, 650);
  status->setObjectName("smart_status");
  bind_label_text(status, batch.smart_status_var);
  run_layout->addWidget(status, 1);
  run_layout->addStretch(1);  // the buttons keep their own width
  page.run_button = set_tip(
      action_button(run_row, "RUN SELECTED SMART BATCH", style_role::SUCCESS_BUTTON,
                    [&batch] { batch.start_smart_batch(); }),
      "Runs Fracture Batch or Magic Annul + Augment using only the captured items and Currency "
      "Layout cells. The app validates focus, base, item level and corruption before every "
      "item.");
  page.stop_button =
      action_button(run_row, "STOP", "", [&batch] { batch.stop_smart_batch(); });
  run_layout->addWidget(page.run_button);
  run_layout->addWidget(page.stop_button);
  add_below(parent, run_row, 12);

  batch.add_lists_listener([queue_tree, &batch] {
    if (queue_tree) fill_queue(queue_tree, batch);
  });
  batch.refresh_smart_trees();
  return page;
}

}  // namespace halvorn
