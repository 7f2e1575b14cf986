#pragma once
// The cost estimate's card on the Craft Studio page: the "Estimate cost" button (placed by the
// page beside START / STOP), and a small card with the result, a progress bar and Cancel while
// the simulation runs, the refusal message for bad input, and a greyed result with "Targets
// changed" once the item or the targets change, and "Odds changed" once the weights file does.
// Below the result, the note on where the odds come from, with "Load weights…" and (while a
// weights file is in use) "Shipped weights". It shows the estimator's state and calls the
// actions it is given (the estimate also starts by itself after a change: EstimateRefresh);
// it never sends input.

#include <QPointer>

#include "ui/ui_action.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace halvorn {

class ApplicationTheme;
class BarChart;
class CostEstimator;
struct BarChartData;
struct EstimateDistribution;

struct EstimateCard {
  QPointer<QPushButton> estimate_button;
  QPointer<QFrame> card;
  QPointer<QLabel> summary_label;
  QPointer<QLabel> detail_label;
  QPointer<BarChart> chart;          // crafts by applications needed, with the median and 9 in 10
  QPointer<QLabel> chart_caption;    // what the chart leaves out: the crafts that never hit
  QPointer<QLabel> note_label;
  QPointer<QLabel> stale_label;
  QPointer<QProgressBar> progress;
  QPointer<QPushButton> cancel_button;
  QPointer<QPushButton> load_weights_button;
  QPointer<QPushButton> shipped_weights_button;  // shown while a weights file is in use
  QPointer<QTimer> poll;  // runs while a simulation does
};

struct EstimateCardActions {
  UiAction estimate_cost;
  UiAction cancel_estimate;
  UiAction load_weights_file;
  UiAction use_shipped_weights;
};

// `button_parent` holds the button, `card_parent` the card (added below what it holds).
EstimateCard build_estimate_card(QWidget* button_parent, QWidget* card_parent,
                                 CostEstimator& estimator, EstimateCardActions actions,
                                 ApplicationTheme& theme);

// The chart of a result: a bar per bucket over the applications it counts, a mark at the median
// and one at 9 in 10 (each when there is one).
BarChartData estimate_chart_data(const EstimateDistribution& result);

}  // namespace halvorn
