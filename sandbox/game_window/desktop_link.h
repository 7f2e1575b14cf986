#pragma once
// Ties the real windows of the practice mode to the simulated desktop: the window in front on
// the simulated desktop is the game while the game window is active, Halvorn while one of its
// windows is, and none while another program has the focus. As on Windows, a window of
// Halvorn's that hides while it has the focus (the capture's countdown, F3) hands it to the
// window below, the game; F2, F3 and F7 pressed in any of
// the program's windows go to the simulated keyboard, where the input guard's global hotkeys
// take them.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "sandbox/backend/sandbox_guard_source.h"

class QWindow;

namespace halvorn {

class PracticeDesktopLink final : public QObject {
 public:
  PracticeDesktopLink(SandboxDesktop& desktop, SandboxHotkeyBoard& keyboard, QWidget& game_window,
                      int halvorn_window_id);
  ~PracticeDesktopLink() override;

  // Sets the simulated front window from the active real one.
  void follow_focus(QWindow* focused);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SandboxDesktop& desktop_;
  SandboxHotkeyBoard& keyboard_;
  QPointer<QWidget> game_window_;
  int halvorn_window_id_;
  QPointer<QWindow> focused_;  // the window that has the focus, or had it last
};

}  // namespace halvorn
