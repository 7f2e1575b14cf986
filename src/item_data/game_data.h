#pragma once
// The two data sets of the program over one decoding of the game-data export: the base item
// catalog and the modifier library, with the line that tells their sizes. Missing or unreadable
// files give empty data sets.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "item_data/base_item_catalog.h"
#include "item_data/game_export.h"
#include "item_data/modifier_catalog.h"

namespace halvorn {

struct GameData {
  std::shared_ptr<const GameExport> game_export;
  BaseItemCatalog base_catalog;
  ModifierCatalog catalog;

  // Reads repoe_mods.min.json and base_items.min.json from `data_dir`.
  static GameData load(const std::filesystem::path& data_dir);
  // "{bases} item bases · {modifiers} grouped modifiers"
  std::string database_status() const;
  // Why an export file that is there gave no data set, naming the file; empty when none failed.
  std::string load_problem() const;
};

// "{bases} item bases · {modifiers} grouped modifiers", with comma thousands separators.
std::string database_status_text(std::size_t base_records, std::size_t modifier_records);

}  // namespace halvorn
