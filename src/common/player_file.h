#pragma once
// Files that hold the player's work (the settings file, profile files): read whole with a plain
// account of why they cannot be, and moved aside unchanged when they cannot, so that nothing
// replaces them: "settings.json" becomes "settings.unreadable-2026-12-16-1030.json".

#include <chrono>
#include <filesystem>
#include <string>

namespace halvorn {

enum class PlayerFileState {
  missing,     // no entry of that name at all
  read,        // `bytes` holds the whole file
  unreadable,  // there is something under the name, but it cannot be read; `problem` says why
};

struct PlayerFileContent {
  PlayerFileState state = PlayerFileState::missing;
  std::string bytes;
  std::string problem;  // "it is a folder, not a file", "it cannot be opened (Permission denied)"
};

// Reads the whole file. A file larger than `max_bytes` is unreadable.
PlayerFileContent read_player_file(const std::filesystem::path& file,
                                   std::uintmax_t max_bytes = std::uintmax_t(64) << 20);

// A minute of local time, as the moved-aside name shows it.
struct LocalMinute {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
};
LocalMinute local_minute(std::chrono::system_clock::time_point when);

// The name `file` gets when moved aside at `when`: "settings.unreadable-2026-12-16-1030.json";
// from the second `attempt` on, "-2", "-3", ... after the time.
std::filesystem::path moved_aside_name(const std::filesystem::path& file, const LocalMinute& when,
                                       int attempt = 1);

struct MovedAside {
  bool moved = false;
  std::filesystem::path to;  // where it is now, when moved
  std::string error;         // why it could not be moved, when not
};

// Renames `file` (a file or a folder) to the first moved_aside_name that nothing has yet; an
// existing entry is never replaced.
MovedAside move_aside(const std::filesystem::path& file, const LocalMinute& when);

// The path as UTF-8 text, for messages and the settings file (a Windows name outside the ANSI
// code page included).
std::string path_text(const std::filesystem::path& path);
// A path from such a text.
std::filesystem::path path_from_text(const std::string& text);

}  // namespace halvorn
