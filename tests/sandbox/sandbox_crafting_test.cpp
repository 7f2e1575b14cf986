// The simulated game's crafting rules over the real modifier export.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/text.h"
#include "crafting_engine/range_tokens.h"
#include "sandbox_test_support.h"

namespace halvorn {
namespace {

using sandbox_test::rules;

CraftItem crafted(const char* base, int level, std::vector<const char*> currencies,
                  std::uint64_t seed = 5) {
  CraftRng rng(seed);
  CraftItem item = make_sandbox_item(*rules(), rng, base, level);
  for (const char* currency : currencies) {
    const auto outcome = rules()->apply_currency(currency, item, rng);
    EXPECT_TRUE(outcome.applied) << currency << ": " << outcome.reason;
  }
  return item;
}

const std::vector<const char*> SIX_MODIFIER_RARE{
    "Orb of Transmutation", "Orb of Augmentation", "Regal Orb",
    "Exalted Orb",          "Exalted Orb",         "Exalted Orb"};

// Every explicit obeys the rules it was rolled by.
void expect_lawful(const CraftItem& item) {
  std::set<std::string> groups;
  for (const auto& modifier : item.explicits) {
    const ExportModifier* source = rules()->modifier(modifier.mod_id);
    ASSERT_NE(source, nullptr) << modifier.mod_id;
    EXPECT_LE(source->required_level, item.item_level) << modifier.mod_id;
    EXPECT_GT(CraftingRules::spawn_weight(*source, item), 0) << modifier.mod_id;
    if (!modifier.desecrated) {
      EXPECT_EQ(source->domain, item.base.domain);
    }
    for (const auto& group : modifier.groups) {
      EXPECT_TRUE(groups.insert(group).second) << "two modifiers of group " << group;
    }
    std::size_t value = 0;
    for (auto line : split_lines(modifier.text_template)) {
      for (const RangeToken& token : scan_ranges(line)) {
        ASSERT_LT(value, modifier.values.size());
        EXPECT_GE(modifier.values[value], std::min(token.low, token.high)) << modifier.mod_id;
        EXPECT_LE(modifier.values[value], std::max(token.low, token.high)) << modifier.mod_id;
        ++value;
      }
    }
  }
  EXPECT_LE(item.prefix_count(), item.rarity == "Magic" ? 1 : item.max_prefixes);
  EXPECT_LE(item.suffix_count(), item.rarity == "Magic" ? 1 : item.max_suffixes);
}

TEST(SandboxCrafting, RolledItemsKeepLevelWeightGroupCapacityAndRangeRules) {
  SANDBOX_REQUIRE_GAME_DATA();
  for (const char* base : {"Sapphire Ring", "Soldier Cuirass", "Siege Crossbow", "Emerald"}) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(base) + " seed " + std::to_string(seed));
      CraftRng rng(seed);
      CraftItem item = make_sandbox_item(*rules(), rng, base, 45);
      for (const char* currency : {"Orb of Transmutation", "Orb of Augmentation", "Regal Orb"}) {
        rules()->apply_currency(currency, item, rng);
      }
      for (int i = 0; i < 4; ++i) rules()->apply_currency("Exalted Orb", item, rng);
      expect_lawful(item);
      for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(rules()->apply_currency("Chaos Orb", item, rng).applied);
        expect_lawful(item);
      }
    }
  }
}

TEST(SandboxCrafting, GreaterAndPerfectOrbsRaiseTheMinimumModifierLevel) {
  SANDBOX_REQUIRE_GAME_DATA();
  struct Case {
    const char* currency;
    std::vector<const char*> before;
    int minimum;
  };
  const std::vector<Case> cases{
      {"Perfect Orb of Transmutation", {}, 70},
      {"Greater Orb of Augmentation", {"Orb of Transmutation"}, 55},
      {"Perfect Regal Orb", {"Orb of Transmutation"}, 50},
      {"Perfect Exalted Orb", {"Orb of Transmutation", "Regal Orb"}, 50},
      {"Greater Chaos Orb", {"Orb of Transmutation", "Regal Orb"}, 35},
  };
  for (const auto& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(std::string(c.currency) + " seed " + std::to_string(seed));
      CraftRng rng(seed);
      CraftItem item = crafted("Sapphire Ring", 82, c.before, seed);
      auto before_ids = std::set<std::string>();
      for (const auto& m : item.explicits) before_ids.insert(m.mod_id);
      ASSERT_TRUE(rules()->apply_currency(c.currency, item, rng).applied);
      for (const auto& m : item.explicits) {
        if (before_ids.count(m.mod_id) == 0) {
          EXPECT_GE(m.required_level, c.minimum);
        }
      }
    }
  }
  // An item too low for any tier of that level refuses the orb.
  CraftRng rng(1);
  CraftItem low = make_sandbox_item(*rules(), rng, "Sapphire Ring", 60);
  EXPECT_FALSE(rules()->apply_currency("Perfect Orb of Transmutation", low, rng).applied);
}

TEST(SandboxCrafting, EachCurrencyRefusesWhatTheGameRefusesAndLeavesTheItemAsItWas) {
  SANDBOX_REQUIRE_GAME_DATA();
  const CraftItem normal = crafted("Sapphire Ring", 82, {});
  const CraftItem magic_full =
      crafted("Sapphire Ring", 82, {"Orb of Transmutation", "Orb of Augmentation"});
  const CraftItem rare_three =
      crafted("Sapphire Ring", 82, {"Orb of Transmutation", "Orb of Augmentation", "Regal Orb"});
  const CraftItem rare_full = crafted("Sapphire Ring", 82, SIX_MODIFIER_RARE);
  CraftItem fractured = rare_full;
  fractured.explicits.front().fractured = true;
  CraftItem corrupted = rare_three;
  corrupted.corrupted = true;
  CraftItem desecrated = rare_three;
  {
    CraftRng rng(2);
    ASSERT_TRUE(rules()->apply_currency("Preserved Collarbone", desecrated, rng).applied);
  }
  const CraftItem high_armour =
      crafted("Soldier Cuirass", 80, {"Orb of Transmutation", "Regal Orb"});
  struct Case {
    const char* currency;
    const CraftItem* item;
  };
  const std::vector<Case> cases{
      {"Orb of Transmutation", &magic_full},
      {"Orb of Augmentation", &normal},
      {"Orb of Augmentation", &magic_full},
      {"Regal Orb", &normal},
      {"Regal Orb", &rare_three},
      {"Exalted Orb", &magic_full},
      {"Exalted Orb", &rare_full},
      {"Chaos Orb", &normal},
      {"Chaos Orb", &magic_full},
      {"Orb of Annulment", &normal},
      {"Divine Orb", &normal},
      {"Fracturing Orb", &rare_three},
      {"Fracturing Orb", &fractured},
      {"Fracturing Orb", &magic_full},
      {"Vaal Orb", &corrupted},
      {"Chaos Orb", &corrupted},
      {"Divine Orb", &corrupted},
      {"Preserved Rib", &rare_three},
      {"Preserved Jawbone", &rare_three},
      {"Preserved Collarbone", &magic_full},
      {"Preserved Collarbone", &rare_full},
      {"Preserved Collarbone", &desecrated},
      {"Gnawed Collarbone", &rare_three},
      {"Gnawed Rib", &high_armour},
      {"Mirror of Kalandra", &rare_three},
      {"Preserved Cranium", &rare_three},
  };
  for (const auto& [currency, item] : cases) {
    SCOPED_TRACE(currency + std::string(" on ") + join(item->name_lines(), " "));
    CraftItem copy = *item;
    CraftRng rng(9);
    const CurrencyOutcome outcome = rules()->apply_currency(currency, copy, rng);
    EXPECT_FALSE(outcome.applied);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(advanced_item_text(copy), advanced_item_text(*item));
  }
}

TEST(SandboxCrafting, CurrenciesChangeTheItemAsTheGameDoes) {
  SANDBOX_REQUIRE_GAME_DATA();
  CraftRng rng(4);
  CraftItem item = crafted("Sapphire Ring", 82, {});
  ASSERT_TRUE(rules()->apply_currency("Orb of Transmutation", item, rng).applied);
  EXPECT_EQ(item.rarity, "Magic");
  EXPECT_EQ(item.explicits.size(), 1u);
  ASSERT_TRUE(rules()->apply_currency("Regal Orb", item, rng).applied);
  EXPECT_EQ(item.rarity, "Rare");
  EXPECT_FALSE(item.name.empty());
  EXPECT_EQ(item.explicits.size(), 2u);
  ASSERT_TRUE(rules()->apply_currency("Orb of Annulment", item, rng).applied);
  EXPECT_EQ(item.explicits.size(), 1u);
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(rules()->apply_currency("Exalted Orb", item, rng).applied);
  ASSERT_TRUE(rules()->apply_currency("Fracturing Orb", item, rng).applied);
  const auto fractured = std::find_if(item.explicits.begin(), item.explicits.end(),
                                      [](const auto& m) { return m.fractured; });
  ASSERT_NE(fractured, item.explicits.end());
  const std::string locked = fractured->mod_id;
  const auto locked_values = fractured->values;
  // A fractured modifier survives every removal and keeps its values.
  for (int i = 0; i < 30; ++i) {
    rules()->apply_currency(i % 3 == 0   ? "Orb of Annulment"
                            : i % 3 == 1 ? "Exalted Orb"
                                         : "Chaos Orb",
                            item, rng);
    rules()->apply_currency("Divine Orb", item, rng);
    auto still = std::find_if(item.explicits.begin(), item.explicits.end(),
                              [&](const auto& m) { return m.mod_id == locked; });
    ASSERT_NE(still, item.explicits.end());
    EXPECT_TRUE(still->fractured);
    EXPECT_EQ(still->values, locked_values);
  }
  ASSERT_TRUE(rules()->apply_currency("Vaal Orb", item, rng).applied);
  EXPECT_TRUE(item.corrupted);
  EXPECT_FALSE(rules()->apply_currency("Exalted Orb", item, rng).applied);
}

TEST(SandboxCrafting, BonesAddOneDesecratedModifierByTheirTier) {
  SANDBOX_REQUIRE_GAME_DATA();
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    CraftRng rng(seed);
    CraftItem ring = crafted("Sapphire Ring", 82, {"Orb of Transmutation", "Regal Orb"}, seed);
    ASSERT_TRUE(rules()->apply_currency("Ancient Collarbone", ring, rng).applied);
    ASSERT_EQ(ring.explicits.size(), 3u);
    EXPECT_TRUE(ring.explicits.back().desecrated);
    EXPECT_GE(ring.explicits.back().required_level, 40);
    expect_lawful(ring);
    CraftItem armour = crafted("Soldier Cuirass", 60, {"Orb of Transmutation", "Regal Orb"}, seed);
    ASSERT_TRUE(rules()->apply_currency("Gnawed Rib", armour, rng).applied);
    EXPECT_TRUE(armour.has_desecrated());
  }
}

TEST(SandboxCrafting, ASeedGivesTheSameRollsEveryTime) {
  SANDBOX_REQUIRE_GAME_DATA();
  auto run = [](std::uint64_t seed) {
    CraftItem item = crafted("Siege Crossbow", 82, {"Orb of Transmutation", "Regal Orb"}, seed);
    CraftRng rng(seed);
    for (int i = 0; i < 20; ++i) rules()->apply_currency("Chaos Orb", item, rng);
    return advanced_item_text(item);
  };
  EXPECT_EQ(run(21), run(21));
  EXPECT_NE(run(21), run(22));
}

}  // namespace
}  // namespace halvorn
