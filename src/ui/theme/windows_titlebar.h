#pragma once
// The native title bar and window border in the colours of the appearance (Windows only).

class QWidget;

namespace halvorn {

// Sets the immersive dark mode attributes (20, then 19 for older Windows 10 releases) and the
// border colour (34) on the top-level native window of `window`. Every failure is passed over:
// an older Windows keeps its system colours. Elsewhere it does nothing and returns false.
bool apply_native_titlebar(QWidget* window, bool dark_mode);

}  // namespace halvorn
