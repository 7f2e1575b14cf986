#pragma once
// The main window as the capture's countdown hides and shows it: shown again restored and
// pinned on top without taking the focus from the game.

#include <QPointer>

#include "targets/capture_flow.h"

class QMainWindow;

namespace halvorn {

class MainWindowCapture final : public CaptureWindow {
 public:
  // `window` is the controller's pointer to its main window, which may go away first.
  explicit MainWindowCapture(const QPointer<QMainWindow>& window) : window_(window) {}

  void hide() override;
  void show_without_focus() override;

 private:
  const QPointer<QMainWindow>& window_;
};

}  // namespace halvorn
