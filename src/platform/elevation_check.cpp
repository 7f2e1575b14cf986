#include "platform/elevation_check.h"

#include "platform/foreground_window.h"
#include "platform/platform_backend.h"

namespace halvorn {

std::optional<std::string> elevated_game_refusal() {
  try {
    const ElevationAnswer answer = platform_backend().foreground_elevation();
    if (answer.own_process_elevated || answer.window_process != ProcessElevation::elevated) {
      return std::nullopt;
    }
    // An elevated process may not let us read its name; its title still tells the game.
    const ForegroundWindow window = foreground_window();
    const bool game = window.process_name.empty()
                          ? has_poe_title(window.title)
                          : is_poe_window(window.title, window.process_name);
    if (!game) return std::nullopt;
    return std::string(ELEVATED_GAME_MESSAGE);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace halvorn
