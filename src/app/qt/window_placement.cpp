#include "app/qt/window_placement.h"

#include "app/window_geometry.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace halvorn {

namespace {

#if defined(_WIN32)
// The icons sent to a window must stay loaded while it shows them; they are never released.
std::vector<HANDLE>& loaded_icons() {
  static std::vector<HANDLE> icons;
  return icons;
}

HWND top_level_handle(QWidget& window) {
  HWND own = reinterpret_cast<HWND>(window.winId());
  HWND root = GetAncestor(own, GA_ROOT);
  return root != nullptr ? root : own;
}
#endif

// The toolkit's pending layout work, without running the event loop (no other handler may
// run in the middle of a placement): the layout is applied and the native window created.
void finish_pending_layout(QWidget& window) {
  if (QLayout* layout = window.layout()) layout->activate();
  window.ensurePolished();
  (void)window.winId();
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

void WindowPlacement::_pin_window_without_focus(NativeWindowHandle restore_foreground) {
  show_restored(window_);
  finish_pending_layout(window_);
#if defined(_WIN32)
  HWND handle = top_level_handle(window_);
  ShowWindow(handle, SW_RESTORE);
  SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  HWND restore = reinterpret_cast<HWND>(restore_foreground);
  if (restore != nullptr && restore != handle) SetForegroundWindow(restore);
#else
  (void)restore_foreground;
  if (!window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    // Changing the flags hides a shown window; it is shown again at once below.
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  if (!window_.isVisible()) window_.showNormal();
  window_.raise();
#endif
}

void WindowPlacement::_force_initial_visibility() {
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
  _pin_window_without_focus(in_front);
}

void WindowPlacement::_apply_native_window_icon(const std::filesystem::path& window_icon_ico) {
#if defined(_WIN32)
  std::error_code error;
  if (!std::filesystem::exists(window_icon_ico, error)) return;
  const std::wstring path = window_icon_ico.wstring();
  HANDLE small_icon = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE);
  HANDLE large_icon = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
  HWND own = reinterpret_cast<HWND>(window_.winId());
  HWND parent = GetParent(own);
  HWND target = parent != nullptr ? parent : own;
  if (small_icon != nullptr) {
    SendMessageW(target, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
    loaded_icons().push_back(small_icon);
  }
  if (large_icon != nullptr) {
    SendMessageW(target, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large_icon));
    loaded_icons().push_back(large_icon);
  }
#else
  // Native icons exist only on Windows; the icon set at construction stays.
  (void)window_icon_ico;
#endif
}

NativeWindowHandle WindowPlacement::foreground_native_window() {
#if defined(_WIN32)
  return reinterpret_cast<NativeWindowHandle>(GetForegroundWindow());
#else
  return 0;
#endif
}

}  // namespace halvorn
