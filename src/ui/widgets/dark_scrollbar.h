#pragma once
// A thin scrollbar: a thumb of at least 28 px on the page background, no track, no arrows. It is
// told the visible part of the content through `set` and asks the scrolled view to move through
// `command` with the new start (top, or left edge when horizontal) as a fraction of the content.
// Positions and lengths below run along the bar: heights when vertical, widths when horizontal.

#include <functional>
#include <utility>

#include <QWidget>

#include "ui/widgets/themed_widget.h"

namespace halvorn {

class DarkScrollbar : public QWidget, public ThemedWidget {
 public:
  static constexpr int MIN_THUMB = 28;

  using MoveTo = std::function<void(double fraction)>;

  // `width` is the bar's thickness.
  DarkScrollbar(QWidget* parent, MoveTo command, const ThemePalette& colors = {}, int width = 11,
                Qt::Orientation orientation = Qt::Vertical);

  void set_palette(const ThemePalette& colors) override;
  const ThemePalette& colors() const override { return colors_; }

  Qt::Orientation orientation() const { return orientation_; }

  // The visible part of the content, as fractions from its start.
  void set(double first, double last);
  double first() const { return first_; }
  double last() const { return last_; }

  // The thumb's start and end in pixels, for the current length.
  std::pair<int, int> thumb_bounds() const;
  bool thumb_shown() const { return last_ - first_ < 0.999; }

  // The pointer handling, at position y along the bar.
  void press_at(int y);
  void drag_to(int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int area_length() const;
  int along(const QPointF& position) const;
  void move_view(int y);

  MoveTo command_;
  Qt::Orientation orientation_;
  ThemePalette colors_;
  double first_ = 0.0;
  double last_ = 1.0;
  int drag_offset_ = 0;
};

}  // namespace halvorn
