#pragma once
// Placement of the main window: it floats above other windows without taking the focus, F3
// hides and shows it without stealing the focus from the game, and the native icons are set
// once the native window exists. A placement is a light view on the window, made where the
// controller needs one; every operation runs on the UI thread.
//
// On Windows the native calls do the work (app/window_native.h: GetAncestor, ShowWindow,
// SetWindowPos, SetForegroundWindow, LoadImageW, SendMessageW). Elsewhere the nearest Qt
// behaviour stands in: a stay-on-top window shown without activation, hidden and shown again.

#include <filesystem>

#include "platform/window_native.h"

class QWidget;

namespace halvorn {

class WindowPlacement {
 public:
  explicit WindowPlacement(QWidget& window);
  WindowPlacement(const WindowPlacement&) = delete;
  WindowPlacement& operator=(const WindowPlacement&) = delete;

  // Shows the window topmost without activating it; when `restore_foreground` names another
  // window, that window gets the focus back.
  void pin_window_without_focus(NativeWindowHandle restore_foreground = 0);
  // Shows the window at its start-up size and place and raises it.
  void force_initial_visibility();
  // Hides a visible (shown or minimised) window, or shows a hidden one without taking the
  // focus from the window in front.
  void toggle_window_visibility();
  // Sets the native 16 x 16 and 32 x 32 icons from the .ico file (Windows only); every
  // failure is ignored. The icons stay loaded for the life of the process (never released).
  void apply_native_window_icon(const std::filesystem::path& window_icon_ico);

  // The window currently in front (GetForegroundWindow), or 0 where there is no such call.
  static NativeWindowHandle foreground_native_window();

 private:
  QWidget& window_;
};

}  // namespace halvorn
