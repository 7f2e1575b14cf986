#include "platform/dpi_awareness.h"

#include "platform/platform_backend.h"

namespace halvorn {

namespace {
constexpr int PROCESS_PER_MONITOR_DPI_AWARE = 2;
}

void enable_dpi_awareness() noexcept {
  try {
    PlatformBackend& backend = platform_backend();
    if (!backend.call_set_process_dpi_awareness(PROCESS_PER_MONITOR_DPI_AWARE)) {
      backend.call_set_process_dpi_aware();
    }
  } catch (...) {
  }
}

}  // namespace halvorn
