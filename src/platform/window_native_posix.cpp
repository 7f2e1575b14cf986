#include "platform/window_native.h"

namespace halvorn {

bool has_native_windows() { return false; }

NativeWindowHandle native_top_level_window(NativeWindowHandle window) { return window; }

bool pin_native_window_without_focus(NativeWindowHandle, NativeWindowHandle) { return false; }

NativeWindowHandle native_foreground_window() { return 0; }

bool apply_native_window_icon(NativeWindowHandle, const std::filesystem::path&) { return false; }

}  // namespace halvorn
