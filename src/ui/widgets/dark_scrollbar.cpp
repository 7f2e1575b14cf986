#include "ui/widgets/dark_scrollbar.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace halvorn {

namespace {
constexpr const char* FALLBACK_BG = "#080a0d";
constexpr const char* FALLBACK_BORDER = "#4a443a";
}  // namespace

DarkScrollbar::DarkScrollbar(QWidget* parent, MoveTo command, const ThemePalette& colors, int width,
                             Qt::Orientation orientation)
    : QWidget(parent), command_(std::move(command)), orientation_(orientation) {
  if (orientation_ == Qt::Vertical) {
    setFixedWidth(width);
    setCursor(Qt::SizeVerCursor);
  } else {
    setFixedHeight(width);
    setCursor(Qt::SizeHorCursor);
  }
  setFocusPolicy(Qt::NoFocus);
  set_palette(colors);
}

void DarkScrollbar::set_palette(const ThemePalette& colors) {
  colors_ = colors;
  update();
}

void DarkScrollbar::set(double first, double last) {
  first_ = std::clamp(first, 0.0, 1.0);
  last_ = std::clamp(last, first_, 1.0);
  update();
}

int DarkScrollbar::area_length() const {
  return std::max(1, orientation_ == Qt::Vertical ? height() : width());
}

int DarkScrollbar::along(const QPointF& position) const {
  return static_cast<int>(orientation_ == Qt::Vertical ? position.y() : position.x());
}

std::pair<int, int> DarkScrollbar::thumb_bounds() const {
  const int h = area_length();
  int top = static_cast<int>(std::floor(first_ * h));
  int bottom = std::max(top + MIN_THUMB, static_cast<int>(std::floor(last_ * h)));
  if (bottom > h) {
    top = std::max(0, top - (bottom - h));
    bottom = h;
  }
  return {top, bottom};
}

void DarkScrollbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette_color(colors_, "bg", FALLBACK_BG));
  if (!thumb_shown()) return;
  const auto [top, bottom] = thumb_bounds();
  const QColor thumb = palette_color(colors_, "border", FALLBACK_BORDER);
  if (orientation_ == Qt::Vertical) {
    const int right = std::max(3, width() - 2);
    painter.fillRect(QRect(QPoint(2, top), QPoint(right - 1, bottom - 1)), thumb);
  } else {
    const int lower = std::max(3, height() - 2);
    painter.fillRect(QRect(QPoint(top, 2), QPoint(bottom - 1, lower - 1)), thumb);
  }
}

void DarkScrollbar::press_at(int y) {
  const auto [top, bottom] = thumb_bounds();
  if (top <= y && y <= bottom) {
    drag_offset_ = y - top;
    return;
  }
  // Outside the thumb: its middle jumps to the pointer.
  drag_offset_ = std::max(1, (bottom - top) / 2);
  move_view(y);
}

void DarkScrollbar::drag_to(int y) { move_view(y); }

void DarkScrollbar::move_view(int y) {
  // Not limited above: the scrolled view limits the fraction itself.
  const double fraction = std::max(0.0, static_cast<double>(y - drag_offset_) / area_length());
  if (command_) command_(fraction);
}

void DarkScrollbar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  press_at(along(event->position()));
  event->accept();
}

void DarkScrollbar::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  drag_to(along(event->position()));
  event->accept();
}

}  // namespace halvorn
