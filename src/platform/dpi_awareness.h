#pragma once

namespace halvorn {

// Makes the process per-monitor DPI aware (shcore), or system aware (user32) where shcore
// cannot be called; otherwise does nothing. Runs first thing in main, before any window.
void enable_dpi_awareness() noexcept;

}  // namespace halvorn
