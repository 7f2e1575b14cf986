#include "crafting/craft_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/text.h"
#include "crafting/craft_session.h"
#include "crafting/desecration_bone.h"
#include "crafting/item_class.h"
#include "crafting/item_parser.h"
#include "crafting/smart_craft_guard.h"
#include "item_data/base_item_catalog.h"

namespace halvorn {
namespace {

TEST(CraftVocabulary, ModeMetadata) {
  EXPECT_EQ(mode_metadata("Fracture Scout").default_currency, "Fracturing Orb");
  EXPECT_EQ(mode_metadata("Magic Annul + Augment").default_currency, "Perfect Orb of Augmentation");
  for (const char* name : {"", "explicit spam", "Nonsense"}) {
    EXPECT_EQ(mode_metadata(name).name, "Explicit Spam") << name;
    EXPECT_EQ(mode_metadata(name).default_currency, "Chaos Orb");
  }
  EXPECT_EQ(CRAFT_MODES.back().name, "Profit Craft Planner");
  EXPECT_EQ(CURRENCIES.front(), "Orb of Transmutation");
  EXPECT_EQ(CURRENCIES.back(), "Custom");
  EXPECT_EQ(MODIFIER_STATES.front(), "Any");
}

// Every class entry but the two no-filter ones is a key of the class tag table.
TEST(CraftVocabulary, ItemBasesAreTheClassTagKeys) {
  std::vector<std::string> bases;
  for (auto base : ITEM_BASES)
    if (base != "Any item" && base != "Custom base") bases.push_back(fold(base));
  std::vector<std::string> keys;
  for (const auto& entry : EQUIPMENT_CLASS_TAGS) keys.emplace_back(entry.item_class);
  std::sort(bases.begin(), bases.end());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(bases, keys);
}

TEST(CraftVocabulary, CanonicalItemClass) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c :
       {Case{" Rings ", "ring"}, Case{"RING", "ring"}, Case{"Body Armours", "body armour"},
        Case{"Foci", "focus"}, Case{"Staves", "staff"}, Case{"Quarterstaves", "warstaff"},
        Case{"One Hand Maces", "one hand mace"}, Case{"Two Hand Axes", "two hand axe"},
        Case{"Life Flasks", "life flask"}, Case{"Waystones", "waystone"}, Case{"Gloves", "gloves"},
        Case{"Stackable Currency", "stackable currency"}}) {
    EXPECT_EQ(canonical_item_class(c.in), c.out) << c.in;
  }
  EXPECT_EQ(item_base_for_class("Rings"), "Ring");
  EXPECT_EQ(item_base_for_class("Quarterstaves"), "Warstaff");
  EXPECT_EQ(item_base_for_class("ring"), "Ring");
  EXPECT_EQ(item_base_for_class("Stackable Currency"), std::nullopt);
  EXPECT_EQ(item_base_for_class("Any item"), std::nullopt);
}

TEST(CraftVocabulary, DesecrationBone) {
  struct Case {
    const char* item_class;
    const char* bone;
  };
  for (const Case& c : {
           Case{"Body Armour", "Rib"},
           Case{"Warstaff", "Jawbone"},
           Case{"Quiver", "Jawbone"},
           Case{"Jewel", "Cranium"},
           Case{"Waystone", "Vertebrae"},
           Case{"Focus", "Unsupported"},
           Case{"Talisman", "Unsupported"},
           Case{"Life Flask", "Unsupported"},
           Case{" ring ", "Collarbone"},
           Case{"Helmets", "Rib"},
           // The game's plural names find the same bones as the singular ones.
           Case{"Rings", "Collarbone"},
           Case{"Amulets", "Collarbone"},
           Case{"Belts", "Collarbone"},
           Case{"Jewels", "Cranium"},
           Case{"Quivers", "Jawbone"},
           Case{"Waystones", "Vertebrae"},
           Case{"Quarterstaves", "Jawbone"},
           Case{"Foci", "Unsupported"},
           Case{"Stackable Currency", "Unsupported"},
       }) {
    EXPECT_EQ(desecration_bone_for(c.item_class), c.bone) << c.item_class;
  }
}

TEST(CraftVocabulary, BoneCurrencyNames) {
  // Both orders hold the same fifteen names; the smart batch lists them kind by kind, the game
  // tier by tier.
  ASSERT_EQ(bone_names_by_kind().size(), 15u);
  EXPECT_EQ(bone_names_by_kind().front(), "Gnawed Jawbone");
  EXPECT_EQ(bone_names_by_kind()[1], "Preserved Jawbone");
  EXPECT_EQ(bone_names_by_tier()[1], "Gnawed Rib");
  EXPECT_EQ(bone_names_by_tier().back(), "Ancient Vertebrae");
  std::vector<std::string> by_kind = bone_names_by_kind(), by_tier = bone_names_by_tier();
  std::sort(by_kind.begin(), by_kind.end());
  std::sort(by_tier.begin(), by_tier.end());
  EXPECT_EQ(by_kind, by_tier);
  for (const std::string& name : bone_names_by_kind()) {
    const auto bone = bone_currency(name);
    ASSERT_TRUE(bone) << name;
    EXPECT_EQ(bone_currency_name(bone->tier, bone->kind), name);
  }
  for (const char* name :
       {"Rib", "Preserved", "Preserved  Rib", "preserved rib", "Gnawed Ribs", ""})
    EXPECT_FALSE(bone_currency(name)) << name;
  // Only Gnawed bones stop at an item level, only Ancient ones raise the modifier level.
  EXPECT_EQ(bone_currency("Gnawed Rib")->maximum_item_level, GNAWED_MAXIMUM_ITEM_LEVEL);
  EXPECT_EQ(bone_currency("Gnawed Rib")->minimum_modifier_level, 0);
  EXPECT_EQ(bone_currency("Preserved Rib")->maximum_item_level, 0);
  EXPECT_EQ(bone_currency("Preserved Rib")->minimum_modifier_level, 0);
  EXPECT_EQ(bone_currency("Ancient Rib")->maximum_item_level, 0);
  EXPECT_EQ(bone_currency("Ancient Rib")->minimum_modifier_level, ANCIENT_MINIMUM_MODIFIER_LEVEL);
}

ItemSnapshot snapshot(std::string item_class, std::string base, int level, bool corrupted) {
  ItemSnapshot item;
  item.item_class = std::move(item_class);
  item.base_type = std::move(base);
  item.item_level = level;
  item.corrupted = corrupted;
  return item;
}

TEST(SmartCraftGuard, Validate) {
  struct Case {
    SmartCraftGuard guard;
    ItemSnapshot item;
    bool accepted;
    const char* reason;
  };
  const std::vector<Case> cases{
      {{"Ring", "", 1, 100}, snapshot("RING", "Gold Ring", 50, false), true, "Validated"},
      {{"Ring", "", 1, 100}, snapshot("Rings", "Gold Ring", 50, false), true, "Validated"},
      {{"Any item", "", 1, 100}, snapshot("Helmets", "Iron Cap", 50, false), true, "Validated"},
      {{"", "", 1, 100}, snapshot("Helmets", "Iron Cap", 50, false), true, "Validated"},
      {{"Ring", "", 1, 100},
       snapshot("Amulets", "Gold Amulet", 50, false),
       false,
       "Expected Ring, found Amulets."},
      {{"Ring", "gold ring", 1, 100}, snapshot("Rings", "Gold Ring", 50, false), true, "Validated"},
      {{"Ring", "Iron Ring", 1, 100},
       snapshot("Rings", "Gold Ring", 50, false),
       false,
       "Expected Iron Ring, found Gold Ring."},
      {{"Any item", "", 1, 100},
       snapshot("Rings", "Gold Ring", 0, false),
       false,
       "Item level ? is outside 1-100."},
      {{"Any item", "", 60, 80},
       snapshot("Rings", "Gold Ring", 81, false),
       false,
       "Item level 81 is outside 60-80."},
      {{"Any item", "", 60, 80},
       snapshot("Rings", "Gold Ring", 80, true),
       false,
       "Corrupted items are excluded from smart batches."},
      {{"Amulet", "", 60, 80},
       snapshot("Rings", "Gold Ring", 80, true),
       false,
       "Expected Amulet, found Rings."},
  };
  for (const auto& c : cases) {
    auto [accepted, reason] = c.guard.validate(c.item);
    EXPECT_EQ(accepted, c.accepted) << c.reason;
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(CraftSession, CountersAndReset) {
  CraftSession session;
  session.record_attempt("Chaos Orb");
  session.record_attempt("Exalted Orb");
  session.record_attempt("Chaos Orb");
  session.record_check();
  session.record_match("1/1 targets: x");
  EXPECT_EQ(session.attempts, 3);
  EXPECT_EQ(session.clipboard_checks, 1);
  EXPECT_EQ(session.matches, 1);
  EXPECT_EQ(session.completed_items, 1);
  EXPECT_EQ(session.last_result, "1/1 targets: x");
  using Uses = std::vector<std::pair<std::string, long long>>;
  EXPECT_EQ(session.currencies_used, (Uses{{"Chaos Orb", 2}, {"Exalted Orb", 1}}));
  EXPECT_EQ(session.uses_of("Chaos Orb"), 2);
  session.reset();
  EXPECT_EQ(session.attempts, 0);
  EXPECT_TRUE(session.currencies_used.empty());
  EXPECT_EQ(session.last_result, "Idle");
}

}  // namespace
}  // namespace halvorn
