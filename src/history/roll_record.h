#pragma once
// One roll of the history as its files keep it: one JSON object per line, in the files
// "history/YYYY-MM-DD.jsonl" of the day (local time) the roll was made.
//
//   {"time":"2026-12-16T21:30:05.123Z","run":"2026-12-16T21:29:58.040Z",
//    "item":{"name":"Rune Loop","base":"Prismatic Ring"},"currency":"Chaos Orb",
//    "modifiers":[{"text":"+12 to Strength","generation":"suffix"}],"targets_met":false,
//    "goal":"3f2a9c0d1b7e4a55"}
//
// "goal" (craft_goal_key of the goal the run checked) is absent in rolls of older versions.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

struct RollModifier {
  std::string text;
  std::string generation;  // "prefix", "suffix", "implicit", "unique" or "unknown"
  bool operator==(const RollModifier&) const = default;
};

struct RollRecord {
  std::string time;  // "2026-12-16T21:30:05.123Z"
  std::string run;   // the run's start, in the same form
  std::string item_name;
  std::string item_base;
  std::string currency;
  std::vector<RollModifier> modifiers;
  bool targets_met = false;
  std::string goal;  // craft_goal_key, or empty
  bool operator==(const RollRecord&) const = default;
};

// The record as one line of its file, without the line end.
std::string record_line(const RollRecord& record);
// The record a line holds, or none when it is not a whole record.
std::optional<RollRecord> read_record_line(std::string_view line);

struct HistoryFileContent {
  std::vector<RollRecord> records;  // in file order
  std::vector<int> damaged_lines;   // 1-based numbers of the lines that are not whole records
  std::string error;                // why the file could not be read at all
};
// Reads a history file; a damaged line (a record cut short by a crash) is skipped and noted.
HistoryFileContent read_history_file(const std::filesystem::path& file);

// "2026-12-16.jsonl" for a moment on 16 December 2026, local time.
std::string history_file_name(std::chrono::system_clock::time_point when);
// The history files in `folder`, oldest first (by their names, which are dates).
std::vector<std::filesystem::path> history_files(const std::filesystem::path& folder);

}  // namespace halvorn
