#pragma once
// The native half of the main window's placement: the Windows calls that keep the window on
// top without taking the focus and set its native icons, on a native window handle, so the Qt
// side passes `winId()` and holds no system code (window_native_win32.cpp). Where there are
// no native windows (window_native_posix.cpp) every call does nothing and says so, and the
// toolkit's own behaviour stands in.

#include <cstdint>
#include <filesystem>

namespace halvorn {

// A native window handle (an HWND on Windows) as a number; 0 is no window.
using NativeWindowHandle = std::uintptr_t;

// True where the calls below act on real native windows (Windows).
bool has_native_windows();

// The root ancestor of `window` (GetAncestor with GA_ROOT), or `window` itself when that
// gives nothing.
NativeWindowHandle native_top_level_window(NativeWindowHandle window);

// Restores the top-level window of `window` (SW_RESTORE) and makes it topmost and shown
// without activating it; then, when `restore_foreground` names another window, hands that
// window the focus back. The caller shows a hidden window first, without activation (the
// toolkit's show): SW_RESTORE would activate a window that is not visible. The calls are not
// tested for success: one that fails leaves the window as it was. False where there are no
// native windows.
bool pin_native_window_without_focus(NativeWindowHandle window,
                                     NativeWindowHandle restore_foreground);

// The window currently in front (GetForegroundWindow); 0 where there is no such call.
NativeWindowHandle native_foreground_window();

// Loads the .ico file at 16 x 16 and 32 x 32 and sends them as the small and large icons to
// the parent of `window` (or `window` itself without a parent). The icons stay loaded for the
// life of the process, as the window keeps showing them. Returns whether an icon was sent;
// every failure (no file, no icon in it) is passed over.
bool apply_native_window_icon(NativeWindowHandle window, const std::filesystem::path& icon_file);

}  // namespace halvorn
