#pragma once
// The Craft Studio page: the captured item with its picture slot and the capture button, the
// run switches and delays with START / STOP and the cost estimate, and the split pane of the
// selected targets and the eligible modifier library. The page only lays out and binds: every value
// belongs to a component, every control calls an operation it is given, and the tables and details
// area are refilled by the components' notifications.

#include <string>

#include <QPointer>

#include "common/observable.h"
#include "estimate/estimate_card.h"
#include "ui/shell/shell_values.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QWidget;

namespace halvorn {

class ApplicationTheme;
class CostEstimator;
class Dialogs;
class IconMenuSelect;
class ItemCapture;
class LibraryBrowser;
class TargetList;
class ToggleCheck;
struct SettingsVars;

struct CraftStudioPageValues {
  SettingsVars& vars;
  ItemCapture& capture;
  LibraryBrowser& library;
  TargetList& targets;
  Observable<std::string>& craft_mode_description_var;
  Dialogs& dialogs;          // the value dialog's error boxes
  CostEstimator& estimator;  // the cost estimate's card shows its state

  ShellAction capture_item;               // the capture button (with the countdown)
  ShellAction auto_click_toggle_changed;  // the "Enable timed clicking" switch
  ShellAction toggle_monitoring;          // START / STOP
  ShellAction remove_target;
  ShellAction edit_target_value;
  ShellAction search_catalog;      // Return in the search field, the affix selector, Search
  ShellAction add_catalog_target;  // Add Target, a double click on a library row
  ShellAction estimate_cost;       // "Estimate cost"
  ShellAction cancel_estimate;     // the estimate card's Cancel
};

// The widgets the page makes, for the theme and for tests.
struct CraftStudioPage {
  QPointer<QLabel> item_art_label;
  QPointer<QLabel> captured_item_label;
  QPointer<QLabel> item_detail_label;
  QPointer<QPushButton> capture_button;
  QPointer<ToggleCheck> auto_click_switch;
  QPointer<ToggleCheck> hold_shift_switch;
  QPointer<ToggleCheck> clipboard_verify_switch;
  QPointer<QDoubleSpinBox> delay_min_spin;
  QPointer<QDoubleSpinBox> delay_max_spin;
  QPointer<QPushButton> start_stop_button;
  EstimateCard estimate;  // "Estimate cost" beside START / STOP, and its result card
  QPointer<QSplitter> split;
  QPointer<QPushButton> remove_button;
  QPointer<QPushButton> edit_value_button;
  QPointer<IconMenuSelect> affix_filter_select;
  QPointer<IconMenuSelect> completion_select;
  QPointer<IconMenuSelect> target_state_select;
  QPointer<QTreeWidget> target_tree;
  QPointer<QLineEdit> search_field;
  QPointer<IconMenuSelect> library_affix_select;
  QPointer<QPushButton> search_button;
  QPointer<QPushButton> add_button;
  QPointer<QLabel> count_label;
  QPointer<QTreeWidget> catalog_tree;
  QPointer<QPlainTextEdit> catalog_details;
};

// Builds the page into `parent` (its scrollable page's content frame), registers its custom
// widgets and tables with `theme`, fills the target table and runs the first library search.
CraftStudioPage _build_craft_page(QWidget* parent, CraftStudioPageValues values,
                                  ApplicationTheme& theme);

}  // namespace halvorn
