// The crafting engine on the real export: the game rules every user of it relies on, kept in
// one place (the currency table, what Chaos, Annulment and Fracturing do), and the tiers it
// offers against a plain scan of the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

#include "crafting_engine/crafting_rules.h"
#include "item_data/game_export.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

std::shared_ptr<const GameExport> shipped_export() {
  static const auto shared = load_game_export(HALVORN_GAME_DATA_DIR);
  return shared;
}

const CraftingRules& rules() {
  static const CraftingRules shared(shipped_export());
  return shared;
}

class CraftingEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(rules().loaded(), "no game-data export");
  }
  // A rare of that base rolled to `modifiers` explicit modifiers with Transmutation, Augmentation,
  // Regal and Exalted Orbs.
  CraftItem rare(const char* base_name, int modifiers, CraftRng& rng) {
    auto base = rules().base_named(base_name);
    if (!base) throw std::runtime_error(std::string("no base ") + base_name);
    CraftItem item = rules().make_item(*base, 82, rng);
    EXPECT_TRUE(rules().apply_currency("Orb of Transmutation", item, rng).applied);
    EXPECT_TRUE(rules().apply_currency("Orb of Augmentation", item, rng).applied);
    EXPECT_TRUE(rules().apply_currency("Regal Orb", item, rng).applied);
    while (static_cast<int>(item.explicits.size()) < modifiers) {
      EXPECT_TRUE(rules().apply_currency("Exalted Orb", item, rng).applied);
    }
    return item;
  }
};

TEST(CurrencyKind, GreaterAndPerfectFormsRaiseTheModifierLevel) {
  struct Row {
    const char* name;
    CurrencyAction action;
    int level;
  };
  const Row rows[] = {
      {"Orb of Transmutation", CurrencyAction::TRANSMUTE, 0},
      {"Greater Orb of Transmutation", CurrencyAction::TRANSMUTE, 55},
      {"Perfect Orb of Transmutation", CurrencyAction::TRANSMUTE, 70},
      {"Orb of Augmentation", CurrencyAction::AUGMENT, 0},
      {"Greater Orb of Augmentation", CurrencyAction::AUGMENT, 55},
      {"Perfect Orb of Augmentation", CurrencyAction::AUGMENT, 70},
      {"Regal Orb", CurrencyAction::REGAL, 0},
      {"Greater Regal Orb", CurrencyAction::REGAL, 35},
      {"Perfect Regal Orb", CurrencyAction::REGAL, 50},
      {"Greater Exalted Orb", CurrencyAction::EXALT, 35},
      {"Perfect Exalted Orb", CurrencyAction::EXALT, 50},
      {"Chaos Orb", CurrencyAction::CHAOS, 0},
      {"Greater Chaos Orb", CurrencyAction::CHAOS, 35},
      {"Perfect Chaos Orb", CurrencyAction::CHAOS, 50},
      {"Mirror of Kalandra", CurrencyAction::UNKNOWN, 0},
  };
  for (const Row& row : rows) {
    const CurrencyKind kind = currency_kind(row.name);
    EXPECT_EQ(kind.action, row.action) << row.name;
    EXPECT_EQ(kind.minimum_modifier_level, row.level) << row.name;
  }
}

TEST_F(CraftingEngine, ChaosReplacesWithAnotherGroupAndNeverRemovesTheFracturedModifier) {
  CraftRng rng(5);
  CraftItem item = rare("Sapphire Ring", 4, rng);
  ASSERT_TRUE(rules().apply_currency("Fracturing Orb", item, rng).applied);
  const auto fractured = std::find_if(item.explicits.begin(), item.explicits.end(),
                                      [](const CraftModifier& m) { return m.fractured; });
  ASSERT_NE(fractured, item.explicits.end());
  const std::string fractured_id = fractured->mod_id;
  for (int i = 0; i < 200; ++i) {
    std::set<std::string> before_groups;
    for (const auto& modifier : item.explicits) {
      for (const auto& group : modifier.groups) before_groups.insert(group);
    }
    ASSERT_TRUE(rules().apply_currency("Chaos Orb", item, rng).applied);
    EXPECT_EQ(item.explicits.size(), 4u);
    // Exactly one modifier is new, and its group was not on the item before.
    int new_ones = 0;
    for (const auto& modifier : item.explicits) {
      if (std::none_of(modifier.groups.begin(), modifier.groups.end(),
                       [&](const std::string& g) { return before_groups.count(g) != 0; })) {
        ++new_ones;
      }
    }
    EXPECT_EQ(new_ones, 1);
    EXPECT_TRUE(std::any_of(
        item.explicits.begin(), item.explicits.end(),
        [&](const CraftModifier& m) { return m.fractured && m.mod_id == fractured_id; }));
  }
  // Annulment takes everything but the fractured modifier.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(rules().apply_currency("Orb of Annulment", item, rng).applied);
  ASSERT_EQ(item.explicits.size(), 1u);
  EXPECT_TRUE(item.explicits.front().fractured);
  EXPECT_FALSE(rules().apply_currency("Orb of Annulment", item, rng).applied);
}

TEST_F(CraftingEngine, AChaosOrbWithNoReplacementLeavesTheItemAsItWas) {
  CraftRng rng(11);
  CraftItem item = rare("Sapphire Ring", 4, rng);
  // At item level 10 no tier of modifier level 50 or more can roll.
  item.item_level = 10;
  const std::string before = advanced_item_text(item, {});
  for (int i = 0; i < 20; ++i) {
    const CurrencyOutcome outcome = rules().apply_currency("Perfect Chaos Orb", item, rng);
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.reason, "No modifier can replace the removed one.");
    ASSERT_EQ(advanced_item_text(item, {}), before);  // same modifiers, values and order
  }
}

TEST_F(CraftingEngine, AWeightsFileChangesTheOddsOfTheModifiersItNamesOnly) {
  auto base = rules().base_named("Sapphire Ring");
  ASSERT_TRUE(base);
  CraftRng rng(5);
  CraftItem magic = rules().make_item(*base, 82, rng);
  magic.rarity = "Magic";
  auto weights_of = [&](const CraftingRules& with) {
    std::map<std::string, double> out;
    for (const auto& candidate : with.candidates(magic, 0, {}, false))
      out[candidate.modifier->id] = candidate.weight;
    return out;
  };
  const std::map<std::string, double> shipped = weights_of(rules());
  ASSERT_EQ(shipped.count("IncreasedLife1"), 1u);
  ASSERT_EQ(shipped.count("IncreasedLife2"), 1u);
  ASSERT_EQ(shipped.count("Strength1"), 1u);
  // A modifier the export never rolls on rings (a body armour's local defence).
  ASSERT_NE(rules().modifier("LocalIncreasedPhysicalDamageReductionRating1"), nullptr);
  ASSERT_EQ(shipped.count("LocalIncreasedPhysicalDamageReductionRating1"), 0u);

  auto file = std::make_shared<ModifierWeights>();
  file->file_name = "weights.json";
  file->weights = {{"IncreasedLife1", 0},
                   {"IncreasedLife2", 400},
                   {"LocalIncreasedPhysicalDamageReductionRating1", 500}};
  const CraftingRules weighted(shipped_export(), file);
  ASSERT_EQ(weighted.weights(), file.get());
  const std::map<std::string, double> odds = weights_of(weighted);
  EXPECT_EQ(odds.count("IncreasedLife1"), 0u) << "weight 0 removes it from the candidates";
  EXPECT_EQ(odds.at("IncreasedLife2"), 400.0);
  EXPECT_EQ(odds.count("LocalIncreasedPhysicalDamageReductionRating1"), 0u)
      << "a weight never lets a modifier roll where the export rules it out";
  EXPECT_EQ(odds.at("Strength1"), shipped.at("Strength1"));
  EXPECT_EQ(odds.size(), shipped.size() - 1);

  // Rolled many times, the removed tier never appears and the heavy one dominates its group.
  int life2 = 0, life1 = 0;
  for (int i = 0; i < 400; ++i) {
    CraftItem item = weighted.make_item(*base, 82, rng);
    ASSERT_TRUE(weighted.apply_currency("Orb of Transmutation", item, rng).applied);
    for (const auto& modifier : item.explicits) {
      life1 += modifier.mod_id == "IncreasedLife1";
      life2 += modifier.mod_id == "IncreasedLife2";
    }
  }
  EXPECT_EQ(life1, 0);
  EXPECT_GT(life2, 150);  // about 2 in 3 of 400 with 400 of about 600 weight
}

TEST_F(CraftingEngine, FracturingNeedsARareWithFourModifiers) {
  CraftRng rng(9);
  CraftItem three = rare("Sapphire Ring", 3, rng);
  const CurrencyOutcome refused = rules().apply_currency("Fracturing Orb", three, rng);
  EXPECT_FALSE(refused.applied);
  EXPECT_EQ(refused.reason, "Requires at least 4 modifiers.");
  CraftItem four = rare("Sapphire Ring", 4, rng);
  EXPECT_TRUE(rules().apply_currency("Fracturing Orb", four, rng).applied);
}

// The export's files read as plain JSON, apart from the engine's own reading of them.
const nlohmann::json& raw_file(const char* name) {
  static std::map<std::string, nlohmann::json> files;
  auto it = files.find(name);
  if (it == files.end()) {
    std::ifstream in(std::filesystem::path(HALVORN_GAME_DATA_DIR) / name, std::ios::binary);
    it = files.emplace(name, nlohmann::json::parse(in)).first;
  }
  return it->second;
}

// The spawn weight the export gives `id` on a base with `tags`: the first entry of its list
// whose tag the base carries, else 0.
double raw_spawn_weight(const std::string& id, const std::set<std::string>& tags) {
  for (const auto& entry : raw_file("repoe_mods.min.json").at(id).at("spawn_weights")) {
    if (tags.count(entry.at("tag").get<std::string>())) return entry.at("weight").get<double>();
  }
  return 0;
}

std::set<std::string> raw_base_tags(const std::string& name) {
  for (const auto& [key, base] : raw_file("base_items.min.json").items()) {
    if (base.value("name", "") == name) return base.at("tags").get<std::set<std::string>>();
  }
  return {};
}

TEST_F(CraftingEngine, OffersExactlyTheTiersAPlainScanOfTheExportFinds) {
  CraftRng rng(13);
  for (const char* base : {"Sapphire Ring", "Prismatic Ring", "Linen Belt"}) {
    CraftItem item = rare(base, 4, rng);
    const std::set<std::string> tags = raw_base_tags(base);
    ASSERT_FALSE(tags.empty()) << base;
    for (int minimum : {0, 50}) {
      std::set<std::string> taken;
      for (const auto& modifier : item.explicits) {
        taken.insert(modifier.groups.begin(), modifier.groups.end());
      }
      std::vector<std::pair<std::string, double>> expected;
      for (const ExportModifier& modifier : rules().data().modifiers) {
        const bool prefix = modifier.generation_type == "prefix";
        if (!prefix && modifier.generation_type != "suffix") continue;
        if (modifier.domain != item.base.domain) continue;
        if (prefix ? item.open_prefixes() == 0 : item.open_suffixes() == 0) continue;
        if (modifier.required_level > item.item_level || modifier.required_level < minimum)
          continue;
        const double weight = raw_spawn_weight(modifier.id, tags);
        if (weight <= 0) continue;
        if (std::any_of(modifier.groups.begin(), modifier.groups.end(),
                        [&](const std::string& g) { return taken.count(g) != 0; })) {
          continue;
        }
        expected.emplace_back(modifier.id, weight);
      }
      std::vector<std::pair<std::string, double>> offered;
      for (const auto& candidate : rules().candidates(item, minimum, {}, false)) {
        offered.emplace_back(candidate.modifier->id, candidate.weight);
      }
      EXPECT_FALSE(offered.empty()) << base;
      EXPECT_EQ(offered, expected) << base << " from level " << minimum;
    }
  }
}

}  // namespace
}  // namespace halvorn
