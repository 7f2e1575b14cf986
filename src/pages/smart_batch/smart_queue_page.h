#pragma once
// The Smart Craft Queue page: the batch safeguards, the queue of captured inventory items, and
// the run and stop buttons. It lays out controls only; every action is an operation of the
// SmartBatch component.

#include <QPointer>

class QPushButton;
class QSpinBox;
class QTreeWidget;
class QWidget;

namespace halvorn {

class ApplicationTheme;
class IconMenuSelect;
class SmartBatch;
struct SettingsVars;

struct SmartQueuePage {
  QPointer<QSpinBox> minimum_level_spin;
  QPointer<QSpinBox> maximum_level_spin;
  QPointer<QSpinBox> exalted_count_spin;
  QPointer<IconMenuSelect> bone_tier_select;
  QPointer<QTreeWidget> queue_tree;
  QPointer<QPushButton> capture_button;
  QPointer<QPushButton> remove_button;
  QPointer<QPushButton> run_button;
  QPointer<QPushButton> stop_button;
};

// Builds the page into `parent` (its content frame), registers its drop-down with `theme`, and
// ends by refreshing every smart table that exists. Everything passed must outlive the page.
SmartQueuePage build_positions_page(QWidget* parent, SmartBatch& batch, SettingsVars& vars,
                                     ApplicationTheme& theme);

}  // namespace halvorn
