#include "ui/widgets/spilling_label.h"

#include <QBoxLayout>

#include "ui/widgets/bindings.h"

namespace halvorn {

namespace {
// Wide enough for any line the own row is given: the row's width bounds it, and it wraps there.
constexpr int OWN_ROW_WIDEST = 1 << 14;
}  // namespace

SpillingLabel::SpillingLabel(QWidget* parent, int column_width, QBoxLayout* column,
                             int column_index, QWidget* own_row)
    : WrappingLabel(parent, column_width, column_width),
      column_width_(column_width),
      column_(column),
      column_index_(column_index),
      own_row_(own_row) {
  column_->insertWidget(column_index_, this, 0, Qt::AlignRight);
  own_row_->hide();
}

void SpillingLabel::bind(Observable<std::string>& value) {
  bind_label_text(this, value);
  const int id = value.subscribe([this](const std::string&) { place(); });
  connect(this, &QObject::destroyed, [&value, id] { value.unsubscribe(id); });
  place();
}

void SpillingLabel::place() {
  if (!column_ || !own_row_ || !own_row_->layout()) return;
  const int one_line = fontMetrics().horizontalAdvance(text()) + 2 * margin() +
                       contentsMargins().left() + contentsMargins().right() + 2;
  const bool spill = one_line > column_width_;
  if (spill == on_own_row_) return;
  on_own_row_ = spill;
  if (spill) {
    column_->removeWidget(this);
    set_widest(OWN_ROW_WIDEST);
    own_row_->layout()->addWidget(this);
    own_row_->show();
  } else {
    own_row_->layout()->removeWidget(this);
    own_row_->hide();
    set_widest(column_width_);
    column_->insertWidget(column_index_, this, 0, Qt::AlignRight);
  }
  show();
}

}  // namespace halvorn
