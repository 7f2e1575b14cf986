#pragma once
// The value dialog: optional minimum and maximum of a target's first number, over the main
// window. Return confirms, Escape cancels; a refused entry shows its error box and the dialog
// stays open.

#include <optional>
#include <string>

#include <QDialog>

#include "targets/target_list.h"

class QLineEdit;
class QPushButton;

namespace halvorn {

class Dialogs;

class TargetValueDialog : public QDialog {
 public:
  TargetValueDialog(QWidget* parent, const std::string& modifier_text, const TargetLimits& initial,
                    Dialogs& dialogs);

  // Runs the dialog modally; the limits, or absent when cancelled.
  static std::optional<TargetLimits> ask(QWidget* parent, const std::string& modifier_text,
                                         const TargetLimits& initial, Dialogs& dialogs);

  // OK: reads both entries; closes with the result, or shows the error box and stays open.
  void try_accept();
  const std::optional<TargetLimits>& result_limits() const { return result_; }

  QLineEdit* minimum_entry() const { return minimum_; }
  QLineEdit* maximum_entry() const { return maximum_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

 private:
  Dialogs& dialogs_;
  QLineEdit* minimum_ = nullptr;
  QLineEdit* maximum_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<TargetLimits> result_;
};

}  // namespace halvorn
