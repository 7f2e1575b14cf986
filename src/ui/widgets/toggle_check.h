#pragma once
// A check switch drawn by hand: a 24 px box with a check mark and a label, both of which toggle it.

#include <functional>

#include <QWidget>

#include "common/observable.h"
#include "ui/widgets/themed_widget.h"

class QLabel;

namespace halvorn {

class ToggleCheck : public QWidget, public ThemedWidget {
 public:
  // `variable` must outlive the switch (the controller owns it).
  ToggleCheck(QWidget* parent, const QString& text, Observable<bool>& variable,
              std::function<void()> command = {}, const ThemePalette& colors = {});
  ~ToggleCheck() override;

  void set_palette(const ThemePalette& colors) override;
  const ThemePalette& colors() const override { return colors_; }

  // Negates the bound value, then runs the command.
  void toggle();
  bool is_on() const { return variable_.get(); }

  QWidget* box() const;
  QLabel* label() const { return label_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Box;
  void redraw();

  Observable<bool>& variable_;
  std::function<void()> command_;
  ThemePalette colors_;
  Box* box_ = nullptr;
  QLabel* label_ = nullptr;
  int subscription_ = 0;
};

}  // namespace halvorn
