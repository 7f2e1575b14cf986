#pragma once
// A line of text for a narrow column beside other controls (the top bar's status line): while
// its text fits the column on one line it stands there; a longer text moves it onto a row of its
// own below, so it neither takes width from the controls beside it nor stacks into many short
// lines. On its own row it wraps only where even that row is too narrow. UI thread only.

#include <QPointer>

#include "common/observable.h"
#include "ui/widgets/wrapping_label.h"

class QBoxLayout;

namespace halvorn {

class SpillingLabel : public WrappingLabel {
 public:
  // Starts at `column_index` of `column`, at most `column_width` px wide there. `own_row` is a
  // widget with a box layout of its own, shown only while the label stands on it.
  SpillingLabel(QWidget* parent, int column_width, QBoxLayout* column, int column_index,
                QWidget* own_row);

  // Shows the value, where it fits, as it changes; the value must outlive the label.
  void bind(Observable<std::string>& value);
  // Moves the label to where its present text fits.
  void place();
  bool on_own_row() const { return on_own_row_; }

 private:
  int column_width_;
  QPointer<QBoxLayout> column_;
  int column_index_;
  QPointer<QWidget> own_row_;
  bool on_own_row_ = false;
};

}  // namespace halvorn
