#pragma once
// Small hand-made modifier exports for the library browser tests.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "item_data/game_export.h"
#include "item_data/modifier_catalog.h"

namespace halvorn::test {

struct Tier {
  std::string id;
  std::string text;
  std::string generation = "prefix";
  std::vector<std::string> groups = {"G"};
  std::vector<std::pair<std::string, double>> weights = {{"ring", 1}};
  int level = 1;
  std::string domain = "item";
};

inline ModifierCatalog catalog_of(const std::vector<Tier>& tiers) {
  nlohmann::ordered_json mods = nlohmann::ordered_json::object();
  for (const Tier& tier : tiers) {
    nlohmann::ordered_json mod = nlohmann::ordered_json::object();
    mod["text"] = tier.text;
    mod["generation_type"] = tier.generation;
    mod["domain"] = tier.domain;
    mod["groups"] = tier.groups;
    mod["spawn_weights"] = nlohmann::ordered_json::array();
    for (const auto& [tag, weight] : tier.weights)
      mod["spawn_weights"].push_back({{"tag", tag}, {"weight", weight}});
    mod["name"] = tier.id + " name";
    mod["required_level"] = tier.level;
    mods[tier.id] = std::move(mod);
  }
  return ModifierCatalog(*decode_game_export(mods.dump(), ""));
}

}  // namespace halvorn::test
