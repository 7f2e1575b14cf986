#pragma once
// A scrolling page: its content fills the visible width and scrolls vertically, and where the
// window is narrower than the content needs, a thin bar along the bottom scrolls it sideways, so
// that no control is ever out of reach. While the pointer is anywhere inside the page, the wheel
// scrolls the page (sideways with a horizontal wheel or with Shift held).

#include <QWidget>

#include "ui/widgets/themed_widget.h"

class QScrollArea;
class QFrame;

namespace halvorn {

class DarkScrollbar;

class ScrollablePage : public QWidget, public ThemedWidget {
 public:
  explicit ScrollablePage(QWidget* parent, const ThemePalette& colors = {});
  ~ScrollablePage() override;

  void set_palette(const ThemePalette& colors) override;
  const ThemePalette& colors() const override { return colors_; }

  // The frame that page builders fill, top to bottom (it has a vertical box layout).
  QFrame* content() const { return content_; }
  QScrollArea* canvas() const { return canvas_; }
  DarkScrollbar* scrollbar() const { return scrollbar_; }
  // The bar of one direction; the horizontal one shows only while the content is wider than
  // the view.
  DarkScrollbar* scrollbar(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? scrollbar_ : horizontal_scrollbar_;
  }

  // The wheel rule: scroll by -delta / 120 units, truncated toward zero.
  void wheel(int delta);
  // Scrolls by whole units of one tenth of the visible height (positive: down).
  void scroll_units(int units);
  // Scrolls sideways by whole units of one tenth of the visible width (positive: right).
  void scroll_sideways(int units);
  // The view's top, in pixels from the content's top.
  int scroll_offset() const;
  // The view's left edge, in pixels from the content's left edge.
  int sideways_offset() const;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void report_view();
  void move_to(Qt::Orientation orientation, double fraction);
  void release_wheel();

  ThemePalette colors_;
  QScrollArea* canvas_ = nullptr;
  DarkScrollbar* scrollbar_ = nullptr;
  DarkScrollbar* horizontal_scrollbar_ = nullptr;
  QFrame* content_ = nullptr;
  bool wheel_bound_ = false;
};

}  // namespace halvorn
