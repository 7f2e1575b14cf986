#pragma once
// Which window is in front, and whether it is the game's.

#include <array>
#include <string>
#include <string_view>

namespace halvorn {

inline constexpr std::array<std::string_view, 1> POE_TITLE_MARKERS{"path of exile"};
inline constexpr std::string_view POE_PROCESS_PREFIX = "pathofexile";

struct ForegroundWindow {
  std::string title;         // empty when no window is in front or it has no title
  std::string process_name;  // the executable's file name; empty when it cannot be read
};

// Never fails: a part that cannot be read is empty.
ForegroundWindow foreground_window();

// True when the folded title holds a game title marker.
bool has_poe_title(std::string_view title);

// True when the folded title holds a game title marker and the folded process name starts
// with the game's prefix and ends with ".exe". A browser showing the game's site has the
// title but not the process; an unreadable process is never the game.
bool is_poe_window(std::string_view title, std::string_view process_name);

}  // namespace halvorn
