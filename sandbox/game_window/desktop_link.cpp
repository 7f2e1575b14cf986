#include "sandbox/game_window/desktop_link.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace halvorn {

PracticeDesktopLink::PracticeDesktopLink(SandboxDesktop& desktop, SandboxHotkeyBoard& keyboard,
                                         QWidget& game_window, int halvorn_window_id)
    : desktop_(desktop),
      keyboard_(keyboard),
      game_window_(&game_window),
      halvorn_window_id_(halvorn_window_id) {
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          [this](QWindow* focused) { follow_focus(focused); });
}

PracticeDesktopLink::~PracticeDesktopLink() {
  if (qApp) qApp->removeEventFilter(this);
}

void PracticeDesktopLink::follow_focus(QWindow* focused) {
  const QPointer<QWindow> before = focused_;
  focused_ = focused;
  QWindow* game = game_window_ ? game_window_->windowHandle() : nullptr;
  if (focused == nullptr && before && before != game && !before->isVisible() && game &&
      game->isVisible()) {
    // Halvorn's window hid with the focus: Windows activates the window below it.
    desktop_.bring_to_front(desktop_.game_window_id());
    game_window_->activateWindow();
  } else if (focused == nullptr) {
    desktop_.clear_foreground();
  } else if (game_window_ && focused == game_window_->windowHandle()) {
    desktop_.bring_to_front(desktop_.game_window_id());
  } else {
    desktop_.bring_to_front(halvorn_window_id_);
  }
}

bool PracticeDesktopLink::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  // One delivery per key press: the window gets it first, then the widget with focus.
  if (!watched->isWindowType()) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  std::uint16_t virtual_key = 0;
  if (key->key() == Qt::Key_F2) virtual_key = VK_F2_KEY;
  if (key->key() == Qt::Key_F3) virtual_key = VK_F3_KEY;
  if (key->key() == Qt::Key_F7) virtual_key = VK_F7_KEY;
  if (virtual_key == 0 || key->isAutoRepeat()) return QObject::eventFilter(watched, event);
  keyboard_.press(virtual_key, key->modifiers() & Qt::ShiftModifier);
  return true;
}

}  // namespace halvorn
