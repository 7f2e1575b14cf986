#pragma once
// The value dialog: optional minimum and maximum of a target's first number, over the main
// window. Return confirms, Escape cancels; a refused entry shows its error box and the dialog
// stays open. Under the entries a note says, as they are typed, why no tier reaches the limits
// (the player may keep them all the same, for another item or currency later).

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "targets/target_list.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvorn {

class Dialogs;

class TargetValueDialog : public QDialog {
 public:
  // Why limits are out of reach, or empty when they are not (or it cannot be told).
  using LimitsNote = std::function<std::string(const TargetLimits&)>;

  // `note` (may be empty) is asked for the limits shown at the start and after every edit
  // that leaves both entries readable.
  TargetValueDialog(QWidget* parent, const std::string& modifier_text, const TargetLimits& initial,
                    Dialogs& dialogs, LimitsNote note = {});

  // Runs the dialog modally; the limits, or absent when cancelled.
  static std::optional<TargetLimits> ask(QWidget* parent, const std::string& modifier_text,
                                         const TargetLimits& initial, Dialogs& dialogs,
                                         LimitsNote note = {});

  // OK: reads both entries; closes with the result, or shows the error box and stays open.
  void try_accept();
  const std::optional<TargetLimits>& result_limits() const { return result_; }

  QLineEdit* minimum_entry() const { return minimum_; }
  QLineEdit* maximum_entry() const { return maximum_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }
  // The note under the entries; hidden while it has nothing to say.
  QLabel* limits_note() const { return note_label_; }

 private:
  void refresh_note();

  Dialogs& dialogs_;
  LimitsNote note_;
  QLabel* note_label_ = nullptr;
  QLineEdit* minimum_ = nullptr;
  QLineEdit* maximum_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<TargetLimits> result_;
};

}  // namespace halvorn
