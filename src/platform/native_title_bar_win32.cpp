#include <windows.h>

#include "platform/native_title_bar.h"

namespace halvorn {

namespace {

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

DwmSetWindowAttributeFn dwm_set_window_attribute() {
  // Loaded on demand: a system without dwmapi keeps its title bar.
  static const DwmSetWindowAttributeFn fn = [] {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (!dwm) return DwmSetWindowAttributeFn{};
    return reinterpret_cast<DwmSetWindowAttributeFn>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
  }();
  return fn;
}

}  // namespace

int apply_native_title_bar(NativeWindowHandle window, bool dark_mode) {
  DwmSetWindowAttributeFn set_attribute = dwm_set_window_attribute();
  if (!set_attribute) return 0;
  HWND target = reinterpret_cast<HWND>(native_top_level_window(window));
  const BOOL use_dark = dark_mode ? 1 : 0;
  const DWORD border = dark_mode ? TITLE_BAR_DARK_BORDER : TITLE_BAR_LIGHT_BORDER;
  int accepted = 0;
  accepted +=
      SUCCEEDED(set_attribute(target, TITLE_BAR_DARK_MODE_ATTRIBUTE, &use_dark, sizeof(use_dark)));
  accepted += SUCCEEDED(
      set_attribute(target, TITLE_BAR_DARK_MODE_OLD_ATTRIBUTE, &use_dark, sizeof(use_dark)));
  accepted +=
      SUCCEEDED(set_attribute(target, TITLE_BAR_BORDER_COLOR_ATTRIBUTE, &border, sizeof(border)));
  return accepted;
}

}  // namespace halvorn
