#pragma once
// Whether a run may send input to the game at all. Windows silently drops synthetic input sent
// to a window of a process with higher rights, so against an elevated game a run would click
// and read nothing while looking busy. A run asks before its first input and does not start.

#include <optional>
#include <string>

namespace halvorn {

inline constexpr const char* ELEVATED_GAME_MESSAGE =
    "Path of Exile 2 runs as administrator; start Halvorn the same way";

// ELEVATED_GAME_MESSAGE when the game's window is in front and its process runs elevated
// while this one does not; nothing otherwise, and nothing when the elevation cannot be read.
// The game's window is the one `is_poe_window` recognises, or one with the game's title whose
// process refused to be opened (as an elevated process does). Never throws.
std::optional<std::string> elevated_game_refusal();

}  // namespace halvorn
