// Item text as the game's clipboard gives it: parse it with the shipped base list, read every
// derived view, and evaluate a goal over a handful of targets (with limits, states and one
// pattern taken from the input itself, as an edited settings file could hold).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"
#include "crafting/item_parser.h"
#include "crafting/modifier_matching.h"
#include "item_data/base_item_catalog.h"

namespace {

using halvorn::CraftTarget;
using Json = nlohmann::ordered_json;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

const halvorn::BaseItemCatalog& catalog() {
  // The shipped base list, with capacity rules from a small modifier export.
  static const halvorn::BaseItemCatalog bases(*halvorn::decode_game_export(
      R"({"RingImplicitColdResistance1": {"stats": [
            {"id": "local_maximum_prefixes_allowed_+", "min": 1, "max": 1}]},
          "AmuletImplicitPrefixSuffixAllowed1": {"stats": [
            {"id": "local_maximum_prefixes_allowed_+", "min": 1, "max": 1},
            {"id": "local_maximum_suffixes_allowed_+", "min": -9, "max": -9}]}})",
      read_file(std::string(HALVORN_GAME_DATA_DIR) + "/base_items.min.json")));
  return bases;
}

const std::vector<CraftTarget>& fixed_targets() {
  static const std::vector<CraftTarget> targets = {
      CraftTarget(
          Json{{"text", "+#% to Fire Resistance"}, {"state", "Fractured"}, {"min_value", 30}}),
      CraftTarget(Json{{"text", "# to maximum Life"}, {"state", "Any"}, {"generation", "prefix"}}),
      CraftTarget(Json{{"text", "+# to Strength"},
                       {"state", "Standard"},
                       {"min_value", "15"},
                       {"max_value", 40.5}}),
      CraftTarget(Json{
          {"text", "#% increased Spell Damage"}, {"state", "Desecrated"}, {"max_value", nullptr}}),
      CraftTarget(Json{{"text", "Adds # to # Lightning Damage"},
                       {"state", "Implicit"},
                       {"min_value", -3},
                       {"affix", "Suffix"}}),
      CraftTarget(Json{{"text", "Allocates #"}, {"state", "Enchantment"}}),
      CraftTarget(Json{{"text", "#% to all Elemental Resistances"},
                       {"state", "corruption"},
                       {"min_value", 1e300}}),
  };
  return targets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  halvorn::ItemSnapshot bare = halvorn::parse_item_text(text);
  halvorn::ItemSnapshot item = halvorn::parse_item_text(text, &catalog());
  for (const auto* snapshot : {&bare, &item}) {
    (void)snapshot->summary();
    (void)snapshot->explicit_modifiers();
    (void)snapshot->open_explicit_slots();
    (void)snapshot->fractured_modifiers();
    if (snapshot->modifiers.size() != halvorn::modifier_blocks(text).size()) __builtin_trap();
  }
  if (item.max_prefix_modifiers < 0 || item.max_suffix_modifiers < 0) __builtin_trap();

  for (const char* state :
       {"Any", "Standard", "Fractured", "Desecrated", "Implicit", "Enchanted", "Corrupted"})
    (void)halvorn::text_for_state(text, state);

  std::vector<CraftTarget> targets = fixed_targets();
  // The last line of the input as one more target pattern, with a limit on its first number.
  auto lines = halvorn::split_lines(text);
  if (!lines.empty()) {
    targets.push_back(
        CraftTarget(Json{{"text", std::string(lines.back())}, {"state", "Any"}, {"min_value", 0}}));
  }
  const std::pair<const char*, const char*> goals[] = {
      {"Any selected", "All"}, {"All selected", "Prefix"}, {"At least", "Suffix"}};
  for (const auto& [rule, filter] : goals) {
    auto goal = halvorn::evaluate_craft_goal(text, targets, rule, 2, filter);
    if (goal.met() && goal.invalid_target_error) __builtin_trap();
  }
  // An unreadable limit stops the goal before another click, whatever the item says.
  targets.push_back(CraftTarget(Json{{"text", "#"}, {"min_value", "high"}}));
  auto refused = halvorn::evaluate_craft_goal(text, targets, "Any selected", 1, "All");
  if (refused.met() || !refused.invalid_target_error) __builtin_trap();
  if (!halvorn::craft_goal_error(targets, "All")) __builtin_trap();
  (void)halvorn::find_modifier_matches(text, targets);
  for (const auto& target : targets) (void)halvorn::target_value_label(target);
  return 0;
}
