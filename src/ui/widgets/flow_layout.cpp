#include "ui/widgets/flow_layout.h"

#include <algorithm>

#include <QWidget>

namespace halvorn {

FlowLayout::FlowLayout(QWidget* parent, int horizontal_gap, int vertical_gap)
    : QLayout(parent), horizontal_gap_(horizontal_gap), vertical_gap_(vertical_gap) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const {
  // Everything on one line.
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    if (width > 0) width += horizontal_gap_;
    width += item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins margins = contentsMargins();
  return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const {
  // One item a line: the widest item decides.
  QSize size;
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  }
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int x = area.x();
  int y = area.y();
  int line_height = 0;
  QList<QLayoutItem*> shown;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) shown.append(item);
  }
  for (qsizetype i = 0; i < shown.size(); ++i) {
    QLayoutItem* item = shown[i];
    QSize size = item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
    // An item narrowed to the line (a wrapping text) takes the height it needs at that width.
    if (item->hasHeightForWidth()) size.setHeight(item->heightForWidth(size.width()));
    const bool line_start = x == area.x();
    int left = line_start ? x : x + horizontal_gap_;
    if (!line_start && left + size.width() > area.x() + area.width()) {
      // A new line.
      y += line_height + vertical_gap_;
      line_height = 0;
      left = area.x();
    }
    if (last_at_right_ && i == shown.size() - 1) {
      left = std::max(left, area.x() + area.width() - size.width());
    }
    if (apply) item->setGeometry(QRect(QPoint(left, y), size));
    x = left + size.width();
    line_height = std::max(line_height, size.height());
  }
  return y + line_height - rect.y() + contentsMargins().bottom();
}

}  // namespace halvorn
