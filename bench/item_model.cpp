// Speed of the item model on real copies: parsing every real item text, and one goal check of
// five targets with a warm pattern cache (what the clicker does after every click).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "crafting/item_parser.h"
#include "crafting/modifier_matching.h"
#include "item_data/base_item_catalog.h"

namespace {

using namespace halvorn;
namespace fs = std::filesystem;

std::vector<std::string> real_items() {
  std::vector<fs::path> paths;
  fs::path dir = HALVORN_ITEM_SAMPLES_DIR;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".txt") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> texts;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    texts.push_back(buffer.str());
  }
  return texts;
}

const std::vector<std::string>& items() {
  static const std::vector<std::string> texts = real_items();
  return texts;
}

const BaseItemCatalog& catalog() {
  static const BaseItemCatalog c(fs::path(HALVORN_GAME_DATA_DIR) / "base_items.min.json");
  return c;
}

// One iteration parses one real item, cycling through all of them.
void parse_item_text_per_item(benchmark::State& state, bool with_catalog) {
  const auto& texts = items();
  if (texts.empty()) {
    state.SkipWithError("no real item texts found");
    return;
  }
  const BaseItemCatalog* bases = with_catalog ? &catalog() : nullptr;
  size_t i = 0;
  for (auto _ : state) {
    ItemSnapshot item = parse_item_text(texts[i], bases);
    benchmark::DoNotOptimize(item);
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK_CAPTURE(parse_item_text_per_item, without_catalog, false);
BENCHMARK_CAPTURE(parse_item_text_per_item, with_catalog, true);

// Sample 001 (a rare amulet with a fractured and a desecrated modifier) and five targets of
// different states and limits; only the last one fails.
void find_craft_goal_match_5_targets(benchmark::State& state) {
  std::string text;
  for (const auto& t : items())
    if (t.find("Brood Locket") != std::string::npos) text = t;
  if (text.empty()) {
    state.SkipWithError("sample 001 not found");
    return;
  }
  using Json = nlohmann::ordered_json;
  std::vector<CraftTarget> targets{
      CraftTarget(Json{{"id", "1"},
                       {"text", "+#% to Cold Resistance"},
                       {"state", "Fractured"},
                       {"min_value", 30}}),
      CraftTarget(Json{{"id", "2"}, {"text", "# to maximum Mana"}, {"generation", "prefix"}}),
      CraftTarget(Json{
          {"id", "3"}, {"text", "+#% to Fire and Chaos Resistances"}, {"state", "Desecrated"}}),
      CraftTarget(Json{{"id", "4"},
                       {"text", "#% increased Spell Damage"},
                       {"state", "Standard"},
                       {"min_value", 20},
                       {"max_value", 40}}),
      CraftTarget(Json{{"id", "5"}, {"text", "+# to Level of all Spell Skills"}, {"min_value", 5}}),
  };
  benchmark::DoNotOptimize(find_craft_goal_match(text, targets, "At least", 4, "All"));  // warm
  for (auto _ : state) {
    auto result = find_craft_goal_match(text, targets, "At least", 4, "All");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(find_craft_goal_match_5_targets);

}  // namespace

BENCHMARK_MAIN();
