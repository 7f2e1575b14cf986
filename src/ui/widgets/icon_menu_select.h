#pragma once
// A drop-down list as a menu button: shows the bound value (with its icon when it has one) and
// offers the fixed choices in a menu. A value outside the choices is shown as it is. A value too
// long for the button's width is shortened with "..." and shown whole in the tooltip.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QPixmap>
#include <QPushButton>

#include "common/observable.h"
#include "ui/widgets/themed_widget.h"

class QMenu;

namespace halvorn {

using IconMap = std::map<std::string, QPixmap>;

class IconMenuSelect : public QPushButton, public ThemedWidget {
 public:
  static constexpr int DEFAULT_WIDTH = 210;

  // `variable` must outlive the selector. `width` is a nominal pixel width (9 px a character).
  IconMenuSelect(QWidget* parent, Observable<std::string>& variable,
                 std::vector<std::string> values, IconMap images = {},
                 std::function<void()> command = {}, const ThemePalette& colors = {},
                 int width = DEFAULT_WIDTH);
  ~IconMenuSelect() override;

  void set_palette(const ThemePalette& colors) override;
  const ThemePalette& colors() const override { return colors_; }

  // Sets the bound value to `value`, then runs the command.
  void choose(const std::string& value);

  const std::vector<std::string>& values() const { return values_; }
  QMenu* menu_widget() const { return menu_; }
  // The requested width in average character widths: max(8, nominal width / 9).
  int width_chars() const;
  bool shows_icon() const { return !icon().isNull(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The text as drawn: the value, or its shortened form while it does not fit.
  const QString& shown_text() const { return shown_text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build_entries();
  void refresh_icon();
  void fit_text();

  Observable<std::string>& variable_;
  const std::vector<std::string> values_;
  IconMap images_;
  std::function<void()> command_;
  ThemePalette colors_;
  int nominal_width_;
  QMenu* menu_ = nullptr;
  int subscription_ = 0;
  QString shown_text_;
};

}  // namespace halvorn
