#include <windows.h>

#include <string>
#include <system_error>
#include <vector>

#include "platform/window_native.h"

namespace halvorn {

namespace {

HWND as_hwnd(NativeWindowHandle window) { return reinterpret_cast<HWND>(window); }

// The icons sent to a window must stay loaded while it shows them; they are never released.
std::vector<HANDLE>& loaded_icons() {
  static std::vector<HANDLE> icons;
  return icons;
}

}  // namespace

bool has_native_windows() { return true; }

NativeWindowHandle native_top_level_window(NativeWindowHandle window) {
  HWND root = GetAncestor(as_hwnd(window), GA_ROOT);
  return root != nullptr ? reinterpret_cast<NativeWindowHandle>(root) : window;
}

bool pin_native_window_without_focus(NativeWindowHandle window,
                                     NativeWindowHandle restore_foreground) {
  HWND handle = as_hwnd(native_top_level_window(window));
  ShowWindow(handle, SW_RESTORE);
  SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  HWND restore = as_hwnd(restore_foreground);
  if (restore != nullptr && restore != handle) SetForegroundWindow(restore);
  return true;
}

NativeWindowHandle native_foreground_window() {
  return reinterpret_cast<NativeWindowHandle>(GetForegroundWindow());
}

bool apply_native_window_icon(NativeWindowHandle window, const std::filesystem::path& icon_file) {
  std::error_code error;
  if (!std::filesystem::exists(icon_file, error)) return false;
  const std::wstring path = icon_file.wstring();
  HANDLE small_icon = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE);
  HANDLE large_icon = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
  HWND own = as_hwnd(window);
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
  return small_icon != nullptr || large_icon != nullptr;
}

}  // namespace halvorn
