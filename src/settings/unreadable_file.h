#pragma once
// JSON files that hold the player's work (the settings file, profile files): their JSON, or
// exactly why they cannot be read, and the one message that tells the player a file that could
// not be read was kept aside and under which name.
//
// "Cannot be read" means the file itself is lost to the program: it cannot be opened or read,
// it is a folder, it is empty, it is not UTF-8, or it is not JSON. A file of valid JSON is
// readable, whatever its values: the reader of the values decides about those.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/player_file.h"

namespace halvorn {

struct PlayerJson {
  PlayerFileState state = PlayerFileState::missing;
  nlohmann::ordered_json json;  // when read
  std::string problem;          // when unreadable: "JSON error at line 3, column 1: ..."
};

PlayerJson read_player_json(const std::filesystem::path& file);

// Why these bytes are no JSON text: "the file is empty", "it is not UTF-8 text (...)", "JSON
// error at line L, column C: ..."; empty when they are one.
std::string json_text_problem(std::string_view bytes);

// A file found unreadable, and where it went.
struct UnreadableFile {
  std::filesystem::path file;
  std::string problem;
  MovedAside moved;
};

// Moves the unreadable file aside (never over anything) before anything can replace it.
UnreadableFile keep_unreadable_file(const std::filesystem::path& file, std::string problem,
                                    std::chrono::system_clock::time_point now);

// The message for the player: `what` ("The settings file") with the file's path and what was
// wrong, then the path it was kept under and `moved_then`, or why it could not be moved aside
// and `stays_then`.
std::string unreadable_file_message(std::string_view what, const UnreadableFile& found,
                                    std::string_view moved_then, std::string_view stays_then);

}  // namespace halvorn
