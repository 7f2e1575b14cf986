// The estimate's goal against the clicker's: for items rolled again and again from real copied
// items with every kind of currency (so with fractured, desecrated and corrupted modifiers,
// enhancements, open slots and names), the one-line text it puts together is the item text made
// one line, and its answer is evaluate_craft_goal's over that text, for goals that read the
// whole text, one state's blocks, values with limits and lines the modifiers do not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "crafting/modifier_matching.h"
#include "crafting/modifier_pattern.h"
#include "crafting_engine/crafting_rules.h"
#include "crafting_engine/item_from_text.h"
#include "estimate/estimate_goal.h"
#include "item_data/game_export.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

const CraftingRules& goal_rules() {
  static const CraftingRules shared(load_game_export(HALVORN_GAME_DATA_DIR));
  return shared;
}

std::string goal_item(const char* name) {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CraftTarget goal_target(const char* text, const char* state = "Any", const char* min = "") {
  CraftTarget::Json json{{"id", text}, {"text", text}, {"state", state}};
  if (*min) json["min_value"] = min;
  return CraftTarget(json);
}

struct GoalCase {
  std::vector<CraftTarget> targets;
  const char* rule;
  long long count;
  const char* filter;
};

TEST(EstimateGoal, AnswersAsTheItemTextDoesOnEveryRolledItem) {
  REQUIRE_SHIPPED_DATA(goal_rules().loaded(), "no game-data export");
  const std::vector<GoalCase> goals{
      {{goal_target("+# to maximum Life"), goal_target("+#% to Fire Resistance", "Any", "30")},
       "Any selected",
       1,
       "All"},
      {{goal_target("#", "Any", "60")}, "Any selected", 1, "All"},  // the requirement line
      {{goal_target("Tier: 1")}, "Any selected", 1, "All"},         // the modifier headers
      {{goal_target("Item Level: #", "Any", "80")}, "Any selected", 1, "All"},
      {{goal_target("Life { Suffix")}, "Any selected", 1, "All"},  // across two blocks
      {{goal_target("#% increased", "Desecrated"), goal_target("+#", "Fractured", "20"),
        goal_target("to", "Standard"), goal_target("#", "Implicit", "5")},
       "At least",
       2,
       "All"},
      {{goal_target("Corrupted"), goal_target("Fractured Item")}, "All selected", 1, "All"},
  };
  const char* items[] = {"041-rare-rings-rune-loop-prismatic-ring-adv.txt",
                         "048-rare-wands-doom-bite-withered-wand-adv.txt",
                         "018-rare-boots-eagle-tread-fortress-sabatons-adv.txt",
                         "070-magic-bucklers-hale-wooden-buckler.txt",
                         "086-normal-rings-breach-ring.txt"};
  const char* currencies[] = {"Orb of Transmutation",
                              "Orb of Augmentation",
                              "Regal Orb",
                              "Exalted Orb",
                              "Chaos Orb",
                              "Preserved Jawbone",
                              "Ancient Collarbone",
                              "Fracturing Orb",
                              "Divine Orb",
                              "Orb of Annulment",
                              "Vaal Orb"};
  std::vector<EstimateGoal> compiled;
  std::vector<EstimateGoalReader> readers;
  compiled.reserve(goals.size());
  for (const GoalCase& goal : goals) {
    compiled.emplace_back(goal.targets, goal.rule, goal.count, goal.filter);
  }
  for (const EstimateGoal& goal : compiled) readers.emplace_back(goal);

  const int per_goal_compared = static_cast<int>(std::size(items)) * 40 * 12;
  std::vector<int> met(goals.size());  // items that met each goal
  CraftRng rng(17);
  for (const char* name : items) {
    const auto start = craft_item_from_text(goal_rules(), goal_item(name));
    ASSERT_TRUE(start) << name;
    for (int craft = 0; craft < 40; ++craft) {
      CraftItem item = *start;
      for (int step = 0; step < 12; ++step) {
        const char* currency = currencies[pick_index(rng, std::size(currencies))];
        goal_rules().apply_currency(currency, item, rng);
        const std::string text = advanced_item_text(item, ItemTextStyle{false, false});
        ASSERT_EQ(readers.front().one_line_text(item), compact_for_matching(text)) << text;
        for (std::size_t g = 0; g < goals.size(); ++g) {
          const bool expected = evaluate_craft_goal(text, goals[g].targets, goals[g].rule,
                                                    goals[g].count, goals[g].filter)
                                    .met();
          ASSERT_EQ(readers[g].met(item), expected) << "goal " << g << "\n" << text;
          if (expected) ++met[g];
        }
      }
    }
  }
  // Every goal was met by some items and not by others.
  for (std::size_t g = 0; g < goals.size(); ++g) {
    EXPECT_GT(met[g], 0) << "goal " << g;
    EXPECT_LT(met[g], per_goal_compared) << "goal " << g;
  }
}

}  // namespace
}  // namespace halvorn
