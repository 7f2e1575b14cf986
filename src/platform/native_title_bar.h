#pragma once
// The native title bar and window border in the colours of the appearance, on a native window
// handle (native_title_bar_win32.cpp); the theme passes its window's `winId()`. Where there
// are no native windows (native_title_bar_posix.cpp) it does nothing.

#include "platform/window_native.h"

namespace halvorn {

// The attributes, as DwmSetWindowAttribute numbers them, and the two border colours as
// COLORREF (0x00BBGGRR).
inline constexpr unsigned TITLE_BAR_DARK_MODE_ATTRIBUTE = 20;      // DWMWA_USE_IMMERSIVE_DARK_MODE
inline constexpr unsigned TITLE_BAR_DARK_MODE_OLD_ATTRIBUTE = 19;  // Windows 10 before 20H1
inline constexpr unsigned TITLE_BAR_BORDER_COLOR_ATTRIBUTE = 34;   // DWMWA_BORDER_COLOR
inline constexpr unsigned TITLE_BAR_DARK_BORDER = 1577745;         // 0x181311: #111318
inline constexpr unsigned TITLE_BAR_LIGHT_BORDER = 14209993;       // 0xD8D3C9: #c9d3d8

// Sets the immersive dark mode attributes (20, then 19) to 1 in dark mode and 0 in light mode,
// then the border colour (34), on the top-level window of `window`. The calls' results change
// nothing: an older Windows that lacks an attribute keeps its system colours there, and a
// system without dwmapi keeps its title bar. Returns how many of the three the system
// accepted (0 where there are no native windows), for the record only.
int apply_native_title_bar(NativeWindowHandle window, bool dark_mode);

}  // namespace halvorn
