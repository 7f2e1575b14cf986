#include "pages/smart_batch/currency_layout_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "settings/settings_vars.h"
#include "smart_batch/smart_batch.h"
#include "ui/page_blocks.h"
#include "ui/theme/application_theme.h"
#include "ui/theme/style_roles.h"
#include "ui/widgets/column_table.h"

namespace halvorn {

namespace {

void fill_cells(QTreeWidget* tree, const SmartBatch& batch, const IconMap& icons) {
  tree->clear();
  for (const auto& [name, cell] : batch.currency_cells().sorted_entries()) {
    const QString position =
        cell ? QString("X %1, Y %2").arg(cell->x).arg(cell->y) : QString("?");
    auto* row = new QTreeWidgetItem(tree, {QString(), QString::fromStdString(name), position});
    if (const auto icon = icons.find(name); icon != icons.end()) row->setIcon(0, icon->second);
    row->setTextAlignment(0, Qt::AlignCenter);
  }
}

}  // namespace

CurrencyLayoutPage build_currency_layout_page(QWidget* parent, SmartBatch& batch,
                                               SettingsVars& vars, ApplicationTheme& theme,
                                               const IconMap& icons) {
  CurrencyLayoutPage page;

  auto* group = new QGroupBox("Captured currency cells", parent);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(0);
  page.currency_select = theme.register_theme_widget(
      new IconMenuSelect(group, vars.smart_currency_var, smart_currency_names(), icons, {},
                         theme.theme_colors, 300));
  set_tip(page.currency_select.data(),
       "Choose the exact currency or Abyssal Bone cell you are about to capture. The icon beside "
       "its name helps you verify the selection.");
  layout->addWidget(page.currency_select, 0, Qt::AlignLeft);
  layout->addSpacing(7);
  page.capture_button = new QPushButton("Capture Selected Currency", group);
  page.capture_button->setCursor(Qt::PointingHandCursor);
  QObject::connect(page.capture_button, &QPushButton::clicked, page.capture_button,
                   [&batch] { batch.schedule_smart_capture("currency"); });
  set_tip(page.capture_button.data(),
       "After three seconds, records the hovered currency-cell position. Do not click the cell; "
       "the app reads the pointer location only.");
  layout->addWidget(page.capture_button);
  layout->addSpacing(8);
  page.currency_tree = column_table(
      group, {{QString(), 42}, {"Currency", 210}, {"Captured position", 120}}, 6);
  page.currency_tree->setObjectName("smart_currency_tree");
  layout->addWidget(page.currency_tree, 1);
  layout->addSpacing(10);
  layout->addWidget(styled_label(group,
                                 "Smart Craft Queue automatically right-clicks the required "
                                 "captured currency, then applies it only to a validated queued "
                                 "item. Missing currency cells stop the batch before any input is "
                                 "sent.",
                                 style_role::SUBTITLE, 980));
  add_below(parent, group, 0, 0, true);

  QPointer<QTreeWidget> tree = page.currency_tree;
  batch.add_lists_listener([tree, &batch, icons] {
    if (tree) fill_cells(tree, batch, icons);
  });
  batch.refresh_smart_trees();
  return page;
}

}  // namespace halvorn
