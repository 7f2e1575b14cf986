#pragma once
// One decoding of the game-data export folder (repoe_mods.min.json and base_items.min.json),
// shared by the base item catalog, the modifier catalog and the sandbox's crafting rules, so
// the multi-megabyte modifier export is read once.
//
// Decoding is defensive: a missing, undecodable or misshapen file gives no entries (and
// `*_loaded` false), an entry that is not an object is skipped, and a member of the wrong type
// keeps its default. Nothing here throws.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace halvorn {

struct ExportStat {
  std::string id;
  double min = 0;
  double max = 0;
};

struct ExportSpawnWeight {
  std::string tag;
  double weight = 0;
};

// One modifier tier of repoe_mods.min.json, with the members Halvorn reads.
struct ExportModifier {
  std::string id;                       // member name in the file
  std::string text;                     // with link markup, as in the file; empty when missing
  std::string generation_type = "other";
  std::string domain = "other";
  std::vector<std::string> groups;      // text members only, file order
  std::vector<ExportSpawnWeight> spawn_weights;
  std::string name;
  int required_level = 0;
  std::vector<ExportStat> stats;
};

// One entry of base_items.min.json: every member kept, plus "metadata_id" (its member name).
struct ExportBase {
  std::string metadata_id;
  nlohmann::ordered_json record;  // always an object
};

struct GameExport {
  std::vector<ExportModifier> modifiers;  // file order
  std::vector<ExportBase> bases;          // file order
  bool modifiers_loaded = false;
  bool bases_loaded = false;
  // Why a file that is there could not be used, one line per file ("repoe_mods.min.json cannot
  // be read: ..."); empty when both were read or are simply absent.
  std::string problem;
};

// Decodes `data_dir`/repoe_mods.min.json and `data_dir`/base_items.min.json.
std::shared_ptr<const GameExport> load_game_export(const std::filesystem::path& data_dir);

// The same decoding from texts in memory (for tests and tools); an empty text counts as missing.
std::shared_ptr<const GameExport> decode_game_export(const std::string& modifiers_json,
                                                     const std::string& bases_json);

}  // namespace halvorn
