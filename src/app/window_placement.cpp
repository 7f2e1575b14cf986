#include "app/window_placement.h"

#include "platform/window_geometry.h"
#include "platform/window_native.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace halvorn {

namespace {

// The toolkit's pending layout work, without running the event loop (no other handler may
// run in the middle of a placement): the layout is applied and the native window created.
void finish_pending_layout(QWidget& window) {
  if (QLayout* layout = window.layout()) layout->activate();
  window.ensurePolished();
  (void)window.winId();
}

NativeWindowHandle native_handle(QWidget& window) {
  return static_cast<NativeWindowHandle>(window.winId());
}

void show_restored(QWidget& window) {
  if (window.isMinimized() || !window.isVisible()) {
    window.show();
    window.showNormal();
  }
}

}  // namespace

WindowPlacement::WindowPlacement(QWidget& window) : window_(window) {
  // Showing the window must never take the focus from the game.
  window_.setAttribute(Qt::WA_ShowWithoutActivating, true);
}

void WindowPlacement::pin_window_without_focus(NativeWindowHandle restore_foreground) {
  show_restored(window_);
  finish_pending_layout(window_);
  if (pin_native_window_without_focus(native_handle(window_), restore_foreground)) return;
  // No native windows: a stay-on-top window shown without activation stands in.
  if (!window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    // Changing the flags hides a shown window; it is shown again at once below.
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  if (!window_.isVisible()) window_.showNormal();
  window_.raise();
}

void WindowPlacement::force_initial_visibility() {
  window_.show();
  window_.showNormal();
  QSize screen_size(1920, 1080);
  if (QScreen* screen = window_.screen()) {
    screen_size = screen->geometry().size();
  } else if (QScreen* primary = QGuiApplication::primaryScreen()) {
    screen_size = primary->geometry().size();
  }
  WindowGeometry rect = startup_window_geometry(screen_size.width(), screen_size.height());
  window_.resize(rect.width, rect.height);
  window_.move(rect.x, rect.y);
  finish_pending_layout(window_);
  window_.raise();
}

void WindowPlacement::toggle_window_visibility() {
  if (window_.isVisible()) {
    window_.hide();  // shown or minimised: withdrawn from screen and taskbar
    return;
  }
  NativeWindowHandle in_front = foreground_native_window();
  window_.show();
  pin_window_without_focus(in_front);
}

void WindowPlacement::apply_native_window_icon(const std::filesystem::path& window_icon_ico) {
  // Native icons exist only on Windows; elsewhere the icon set at construction stays.
  if (!has_native_windows()) return;
  halvorn::apply_native_window_icon(native_handle(window_), window_icon_ico);
}

NativeWindowHandle WindowPlacement::foreground_native_window() {
  return native_foreground_window();
}

}  // namespace halvorn
