// halvorn-inspect parse [--data DIR] FILE: the snapshot Halvorn reads from an item text.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "command.h"
#include "common/player_file.h"
#include "crafting/item_parser.h"
#include "item_data/base_item_catalog.h"

namespace halvorn::inspect {
namespace {

nlohmann::ordered_json snapshot_json(const ItemSnapshot& item) {
  nlohmann::ordered_json out;
  out["item_class"] = item.item_class;
  out["rarity"] = item.rarity;
  out["name"] = item.name;
  out["base_type"] = item.base_type;
  out["item_level"] = item.item_level;
  out["tags"] = item.tags;  // a std::set, so sorted
  out["modifiers"] = nlohmann::ordered_json::array();
  for (const auto& modifier : item.modifiers) {
    out["modifiers"].push_back(
        {{"text", modifier.text}, {"generation", modifier.generation}, {"state", modifier.state}});
  }
  out["implicit_ids"] = item.implicit_ids;
  out["max_prefix_modifiers"] = item.max_prefix_modifiers;
  out["max_suffix_modifiers"] = item.max_suffix_modifiers;
  out["max_explicit_modifiers"] = item.max_explicit_modifiers;
  out["open_explicit_slots"] = item.open_explicit_slots();
  out["fractured"] = item.fractured;
  out["corrupted"] = item.corrupted;
  out["summary"] = item.summary();
  return out;
}

int run(const std::vector<std::string>& args) {
  std::optional<std::string> data_dir;
  std::optional<std::string> file;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data") {
      if (i + 1 >= args.size()) throw UsageError("--data needs a folder");
      data_dir = args[++i];
    } else if (args[i].size() > 1 && args[i][0] == '-' && args[i] != "-") {
      throw UsageError("unknown option " + args[i]);
    } else if (file) {
      throw UsageError("expects one item file");
    } else {
      file = args[i];
    }
  }
  if (!file) throw UsageError("usage: parse [--data DIR] FILE");
  std::unique_ptr<BaseItemCatalog> catalog;
  if (data_dir) {
    // The arguments are UTF-8 (on Windows too, through the manifest's code page).
    auto bases = path_from_text(*data_dir) / "base_items.min.json";
    if (!std::ifstream(bases, std::ios::binary)) throw UsageError("cannot read " + path_text(bases));
    catalog = std::make_unique<BaseItemCatalog>(bases);
  }
  std::string text = read_utf8_input(*file);
  std::cout << snapshot_json(parse_item_text(text, catalog.get()))
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
  return 0;
}

const Register registration{
    {"parse",
     "parse [--data DIR] FILE   the item snapshot of an item text (- reads standard input)", run}};

}  // namespace
}  // namespace halvorn::inspect
