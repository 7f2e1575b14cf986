#include "ui/theme/windows_titlebar.h"

#include <QWidget>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace halvorn {

#if defined(_WIN32)

namespace {

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

DwmSetWindowAttributeFn dwm_set_window_attribute() {
  // Loaded on demand: a system without dwmapi keeps its title bar.
  static DwmSetWindowAttributeFn fn = [] {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (!dwm) return DwmSetWindowAttributeFn{};
    return reinterpret_cast<DwmSetWindowAttributeFn>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
  }();
  return fn;
}

constexpr DWORD DWMWA_USE_IMMERSIVE_DARK_MODE_20H1 = 20;
constexpr DWORD DWMWA_USE_IMMERSIVE_DARK_MODE_OLD = 19;
constexpr DWORD DWMWA_BORDER_COLOR_ATTRIBUTE = 34;
constexpr DWORD DARK_BORDER = 1577745;    // 0x181311: #111318 as COLORREF
constexpr DWORD LIGHT_BORDER = 14209993;  // 0xD8D3C9: #c9d3d8 as COLORREF

}  // namespace

bool apply_native_titlebar(QWidget* window, bool dark_mode) {
  if (!window) return false;
  auto set_attribute = dwm_set_window_attribute();
  if (!set_attribute) return false;
  HWND own = reinterpret_cast<HWND>(window->winId());
  HWND root = GetAncestor(own, GA_ROOT);
  HWND target = root ? root : own;
  const BOOL use_dark = dark_mode ? 1 : 0;
  // Results are not examined: a release that lacks an attribute simply ignores it.
  set_attribute(target, DWMWA_USE_IMMERSIVE_DARK_MODE_20H1, &use_dark, sizeof(use_dark));
  set_attribute(target, DWMWA_USE_IMMERSIVE_DARK_MODE_OLD, &use_dark, sizeof(use_dark));
  const DWORD border = dark_mode ? DARK_BORDER : LIGHT_BORDER;
  set_attribute(target, DWMWA_BORDER_COLOR_ATTRIBUTE, &border, sizeof(border));
  return true;
}

#else

bool apply_native_titlebar(QWidget*, bool) { return false; }

#endif

}  // namespace halvorn
