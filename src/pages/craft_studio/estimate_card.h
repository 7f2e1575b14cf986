#pragma once
// The cost estimate's card on the Craft Studio page: the "Estimate cost" button (placed by the
// page beside START / STOP), and a small card with the result, a progress bar and Cancel while
// the simulation runs, the refusal message for bad input, and a greyed result with "Targets
// changed" once the item or the targets change. It shows the estimator's state and calls the
// two actions it is given; it never sends input.

#include <QPointer>

#include "ui/ui_action.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace halvorn {

class CostEstimator;

struct EstimateCard {
  QPointer<QPushButton> estimate_button;
  QPointer<QFrame> card;
  QPointer<QLabel> summary_label;
  QPointer<QLabel> detail_label;
  QPointer<QLabel> note_label;
  QPointer<QLabel> stale_label;
  QPointer<QProgressBar> progress;
  QPointer<QPushButton> cancel_button;
  QPointer<QTimer> poll;  // runs while a simulation does
};

// `button_parent` holds the button, `card_parent` the card (added below what it holds).
EstimateCard build_estimate_card(QWidget* button_parent, QWidget* card_parent,
                                 CostEstimator& estimator, UiAction estimate_cost,
                                 UiAction cancel_estimate);

}  // namespace halvorn
