#include "ui/widgets/wrapping_label.h"

#include <algorithm>

namespace halvorn {

WrappingLabel::WrappingLabel(QWidget* parent, int narrowest, int widest)
    : QLabel(parent), narrowest_(narrowest), widest_(std::max(narrowest, widest)) {
  setWordWrap(true);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void WrappingLabel::set_widest(int widest) {
  widest_ = std::max(narrowest_, widest);
  updateGeometry();
}

QSize WrappingLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  const int one_line = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() +
                       2 * margin() + 2;
  const int width = std::clamp(one_line, std::min(narrowest_, one_line), widest_);
  return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const {
  const int width = std::min(narrowest_, sizeHint().width());
  return {width, heightForWidth(width)};
}

}  // namespace halvorn
