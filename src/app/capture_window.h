#pragma once
// The main window as the capture's countdown hides and shows it: while hidden, a badge on top
// of the game shows the countdown; shown again restored and pinned on top without taking the
// focus from the game.

#include <memory>

#include <QPointer>

#include "targets/capture_flow.h"
#include "ui/widgets/countdown_badge.h"

class QMainWindow;

namespace halvorn {

class MainWindowCapture final : public CaptureWindow {
 public:
  // `window` is the controller's pointer to its main window, which may go away first.
  explicit MainWindowCapture(const QPointer<QMainWindow>& window) : window_(window) {}

  void hide(const Observable<std::string>& countdown) override;
  void show_without_focus() override;

  // The badge while a countdown runs, otherwise null (for the tests).
  const CountdownBadge* badge() const { return badge_ && badge_->isVisible() ? badge_.get() : nullptr; }

 private:
  const QPointer<QMainWindow>& window_;
  std::unique_ptr<CountdownBadge> badge_;
};

}  // namespace halvorn
