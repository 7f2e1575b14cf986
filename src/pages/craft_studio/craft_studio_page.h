#pragma once
// The Craft Studio page: the captured item with its picture slot and the capture button, the
// run switches and delays with START / STOP and the cost estimate, and the split pane of the
// selected targets and the eligible modifier library. The page only lays out and binds: every value
// belongs to a component, every control calls an operation it is given, and the tables and details
// area are refilled by the components' notifications.

#include <string>

#include <QPointer>

#include "common/observable.h"
#include "pages/craft_studio/estimate_card.h"
#include "ui/ui_action.h"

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

inline constexpr const char* WATCH_ONLY_HINT =
    "F2 only watches until \"Enable timed clicking\" is ticked.";

struct CraftStudioPageValues {
  SettingsVars& vars;
  ItemCapture& capture;
  LibraryBrowser& library;
  TargetList& targets;
  Observable<std::string>& craft_mode_description_var;
  Observable<std::string>& run_status_var;  // shows the hint while F2 only watches
  Dialogs& dialogs;          // the value dialog's error boxes
  CostEstimator& estimator;  // the cost estimate's card shows its state

  UiAction capture_item;               // the capture button (with the countdown)
  UiAction auto_click_toggle_changed;  // the "Enable timed clicking" switch
  UiAction toggle_monitoring;          // START / STOP
  UiAction remove_target;
  UiAction edit_target_value;
  UiAction search_catalog;      // Return in the search field, the affix selector, Search
  UiAction add_catalog_target;  // Add Target, a double click on a library row
  UiAction estimate_cost;       // "Estimate cost"
  UiAction cancel_estimate;     // the estimate card's Cancel
  UiAction load_weights_file;   // the estimate card's "Load weights…"
  UiAction use_shipped_weights; // the estimate card's "Shipped weights"
};

// The widgets the page makes, for the theme and for tests.
struct CraftStudioPage {
  QPointer<QLabel> item_art_label;
  QPointer<QLabel> captured_item_label;
  QPointer<QLabel> item_detail_label;
  QPointer<QPushButton> capture_button;
  QPointer<ToggleCheck> auto_click_switch;
  QPointer<QLabel> watch_only_hint;  // beside the switch while a run only watches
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
CraftStudioPage build_craft_page(QWidget* parent, CraftStudioPageValues values,
                                  ApplicationTheme& theme);

}  // namespace halvorn
