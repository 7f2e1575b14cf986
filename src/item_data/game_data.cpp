#include "item_data/game_data.h"

#include "common/text.h"

namespace halvorn {

GameData GameData::load(const std::filesystem::path& data_dir) {
  GameData data;
  data.game_export = load_game_export(data_dir);
  if (data.game_export) {
    data.base_catalog = BaseItemCatalog(*data.game_export);
    data.catalog = ModifierCatalog(*data.game_export);
  }
  return data;
}

std::string GameData::database_status() const {
  return database_status_text(base_catalog.records().size(), catalog.size());
}

std::string GameData::load_problem() const {
  return game_export ? game_export->problem : std::string();
}

std::string database_status_text(std::size_t base_records, std::size_t modifier_records) {
  return with_thousands(static_cast<long long>(base_records)) + " item bases \u00b7 " +
         with_thousands(static_cast<long long>(modifier_records)) + " grouped modifiers";
}

}  // namespace halvorn
