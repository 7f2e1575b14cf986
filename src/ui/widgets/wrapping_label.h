#pragma once
// A label that asks for the width of its text on one line (up to `widest` pixels) and, where a
// layout gives it less, wraps down to `narrowest` pixels instead of pushing its neighbours away.
// A word-wrapped QLabel alone asks for a narrow column even where there is room.

#include <QLabel>

namespace halvorn {

class WrappingLabel : public QLabel {
 public:
  WrappingLabel(QWidget* parent, int narrowest, int widest);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The widest it asks for from now on.
  void set_widest(int widest);

 private:
  int narrowest_;
  int widest_;
};

}  // namespace halvorn
