#pragma once
// The main window's start-up size and place, worked out from the screen size. 1180 x 740 is a
// floor, not a fit: on a small screen the window may be larger than the screen.

namespace halvorn {

struct WindowGeometry {
  int x = 20;
  int y = 20;
  int width = 1180;
  int height = 740;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// The start-up size never goes below this.
inline constexpr int STARTUP_FLOOR_WIDTH = 1180;
inline constexpr int STARTUP_FLOOR_HEIGHT = 740;

// The smallest size the player can give the window: room for the sidebar and a page beside it on
// a small or highly scaled screen. Every page scrolls (both ways where needed), so no control is
// out of reach at this size.
inline constexpr int MIN_WINDOW_WIDTH = 900;
inline constexpr int MIN_WINDOW_HEIGHT = 600;

// Width max(1180, min(1440, screen width - 40)), height max(740, min(900, screen height - 80)),
// top-left corner at (20, 20).
constexpr WindowGeometry startup_window_geometry(int screen_width, int screen_height) {
  auto between = [](int value, int low, int high) {
    return value > high ? high : (value < low ? low : value);
  };
  return WindowGeometry{20, 20, between(screen_width - 40, STARTUP_FLOOR_WIDTH, 1440),
                        between(screen_height - 80, STARTUP_FLOOR_HEIGHT, 900)};
}

}  // namespace halvorn
