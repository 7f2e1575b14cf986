#include "targets/item_capture_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "crafting/item_parser.h"
#include "item_data/base_item_catalog.h"
#include "library_fixture.h"
#include "targets/library_search.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

using test::catalog_of;

// The ring of the parser's worked example, as an advanced copy with roll ranges.
constexpr const char* STORM_LOOP =
    "Item Class: Ring\nRarity: Rare\nStorm Loop\nSapphire Ring\n--------\nItem Level: 82\n"
    "--------\n{ Implicit Modifier }\n+24(20-30)% to Cold Resistance\n--------\n"
    "{ Prefix Modifier }\n+45(40-49) to maximum Life\n{ Prefix Modifier }\n+12 to Strength\n"
    "+20 to maximum Mana\n{ Suffix Modifier }\n+38% to Fire Resistance (fractured)\n";

TEST(ItemCaptureGroups, FindsTheGroupsOfEligibleRecordsInEveryModifier) {
  auto catalog = catalog_of({
      {"Life1", "+(10-19) to maximum Life", "prefix", {"IncreasedLife"}, {{"ring", 1}}, 1},
      {"Life9", "+(100-119) to maximum Life", "prefix", {"IncreasedLife"}, {{"ring", 1}}, 80},
      {"Cold1", "+(20-30)% to Cold Resistance", "suffix", {"ColdResistance", "Cold"}},
      {"Mana1", "+(10-19) to maximum Mana", "prefix", {"IncreasedMana"}, {{"amulet", 1}}},
      {"Fire1", "+(6-10)% to Fire Resistance", "suffix", {"FireResistance"}, {{"ring", 1}}, 83},
      {"Str1", "+(5-8) to Strength", "suffix", {"Strength"}},
      {"Dex1", "+(5-8) to Dexterity", "suffix", {"Dexterity"}},
  });
  ItemSnapshot item = parse_item_text(STORM_LOOP);
  // Mana cannot roll on rings and the fire tier needs item level 83: neither is eligible.
  EXPECT_EQ(detect_present_groups(catalog, item),
            (std::set<std::string>{"Cold", "ColdResistance", "IncreasedLife", "Strength"}));
  EXPECT_TRUE(detect_present_groups(catalog, parse_item_text("Item Class: Ring\n")).empty());

  // The library then hides those families.
  auto view = search_catalog(catalog, "", "All", &item, detect_present_groups(catalog, item), {});
  std::vector<std::string> shown;
  for (const auto& row : view.rows) shown.push_back(row.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"+# to Dexterity"}));
}

TEST(ItemCaptureLines, DescribeTheCapturedItem) {
  ItemSnapshot item = parse_item_text(STORM_LOOP);
  EXPECT_EQ(captured_item_line(item), item.summary());
  EXPECT_EQ(item_detail_line(item),
            "Base: Sapphire Ring \u00b7 Rarity: Rare \u00b7 Explicit slots: 3/6 used, 3 open "
            "\u00b7 Prefixes: 2/3 \u00b7 Suffixes: 1/3 \u00b7 Implicits: +24(20-30)% to Cold "
            "Resistance \u00b7 Tags: ring \u00b7 Fractured modifier: +38% to Fire Resistance");

  ItemSnapshot bare = parse_item_text("");
  EXPECT_EQ(item_detail_line(bare),
            "Base: Unknown base \u00b7 Rarity: Unknown \u00b7 Explicit slots: 0/6 used, 6 open "
            "\u00b7 Prefixes: 0/3 \u00b7 Suffixes: 0/3 \u00b7 Implicits: None detected \u00b7 "
            "Tags: general \u00b7 Fractured modifier: None detected");
  bare.implicit_ids = {"RingImplicit1", "RingImplicit2"};
  EXPECT_NE(item_detail_line(bare).find("Implicits: 2 base implicit record(s) \u00b7"),
            std::string::npos);
}

TEST(ItemCaptureSelector, SelectsTheClassThroughItsCanonicalName) {
  struct Case {
    const char* item_class;
    std::optional<std::string> expected;
  } cases[] = {
      {"Rings", "Ring"},
      {"Ring", "Ring"},
      {"Body Armours", "Body Armour"},
      {"Quarterstaves", "Warstaff"},
      {"Stackable Currency", std::nullopt},
      {"Unknown", std::nullopt},
  };
  for (const auto& c : cases) {
    ItemSnapshot item;
    item.item_class = c.item_class;
    EXPECT_EQ(item_class_for_selector(item), c.expected) << c.item_class;
  }
}

TEST(ItemCaptureManualClass, NoFilterEntriesClearTheCapture) {
  for (const char* entry : {"Any item", "Custom base"}) {
    auto choice = choose_manual_item_class(entry, nullptr);
    EXPECT_FALSE(choice.captured_snapshot.has_value());
    EXPECT_TRUE(choice.present_modifier_groups.empty());
    EXPECT_EQ(choice.captured_item_line, "No item captured");
    EXPECT_EQ(choice.item_detail_line,
              "General library mode. Capture an item for exact base, item-level and fractured "
              "filtering.");
    EXPECT_FALSE(choice.picture_caption.has_value());
  }
}

TEST(ItemCaptureManualClass, OtherClassesBecomeASyntheticItem) {
  const BaseItemCatalog bases;
  for (const BaseItemCatalog* catalog : {static_cast<const BaseItemCatalog*>(nullptr), &bases}) {
    auto choice = choose_manual_item_class("Buckler", catalog);
    ASSERT_TRUE(choice.captured_snapshot.has_value());
    const ItemSnapshot& item = *choice.captured_snapshot;
    EXPECT_EQ(item.raw_text, "");
    EXPECT_EQ(item.item_class, "Buckler");
    EXPECT_EQ(item.rarity, "Unknown");
    EXPECT_EQ(item.name, "Manual Buckler filter");
    EXPECT_EQ(item.base_type, "Any base");
    EXPECT_EQ(item.item_level, 100);
    EXPECT_EQ(item.tags, (std::set<std::string>{"armour", "buckler", "default", "shield"}));
    EXPECT_TRUE(item.modifiers.empty());
    EXPECT_EQ(choice.captured_item_line, "Manual filter \u00b7 Buckler \u00b7 ilvl up to 100");
    EXPECT_EQ(choice.item_detail_line,
              "Class-level filtering is active. Capture the real item for exact base tags and "
              "item level.");
    EXPECT_EQ(choice.picture_caption, "CAPTURE\nAN ITEM");
  }
}

// ---- the real export and real item texts ----------------------------------------------

class ItemCaptureRealData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::filesystem::path dir = HALVORN_GAME_DATA_DIR;
    if (!std::filesystem::exists(dir / "repoe_mods.min.json")) return;
    auto decoded = load_game_export(dir);
    bases_ = new BaseItemCatalog(*decoded);
    catalog_ = new ModifierCatalog(*decoded);
  }
  static void TearDownTestSuite() {
    delete bases_;
    delete catalog_;
    bases_ = nullptr;
    catalog_ = nullptr;
  }
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(catalog_ != nullptr, "no game-data export in " << HALVORN_GAME_DATA_DIR);
  }

  static ItemSnapshot sample(const std::string& file) {
    std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) / file, std::ios::binary);
    if (!in) return ItemSnapshot{};
    return parse_item_text(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bases_);
  }

  // The library after capturing `item`, with an empty query.
  static LibraryView captured_library(const ItemSnapshot& item) {
    return search_catalog(*catalog_, "", "All", &item, detect_present_groups(*catalog_, item), {});
  }

  static BaseItemCatalog* bases_;
  static ModifierCatalog* catalog_;
};
BaseItemCatalog* ItemCaptureRealData::bases_ = nullptr;
ModifierCatalog* ItemCaptureRealData::catalog_ = nullptr;

TEST_F(ItemCaptureRealData, MagicItemWithAPrefixListsNoPrefix) {
  ItemSnapshot item = sample("072-magic-helmets-plated-warmonger-greathelm-of-the-adv.txt");
  REQUIRE_SHIPPED_DATA(!item.raw_text.empty(), "no item samples");
  ASSERT_EQ(item.prefixes().size(), 1u);
  auto view = captured_library(item);
  EXPECT_FALSE(view.rows.empty());
  for (const auto* record : view.catalog_results) {
    EXPECT_NE(record->details.generation, "prefix") << record->text;
    EXPECT_NE(record->details.generation, "suffix") << record->text;  // it has a suffix too
  }
}

// The base line and the picture lookup use the base, not a magic item's whole name.
TEST_F(ItemCaptureRealData, AMagicItemsBaseIsTheBaseTheListFoundInItsName) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"077-magic-sceptres-rattling-sceptre-of-progression.txt", "Rattling Sceptre"},
      {"072-magic-helmets-plated-warmonger-greathelm-of-the-adv.txt", "Warmonger Greathelm"},
      {"074-magic-rings-sapphire-ring-adv-unid.txt", "Sapphire Ring"},
      {"041-rare-rings-rune-loop-prismatic-ring-adv.txt", "Prismatic Ring"},  // a rare's own line
  };
  for (const auto& [file, base] : cases) {
    const ItemSnapshot item = sample(file);
    REQUIRE_SHIPPED_DATA(!item.raw_text.empty(), "no item samples");
    EXPECT_EQ(item.base_type, base) << file;
    EXPECT_TRUE(item_detail_line(item).starts_with(std::string("Base: ") + base)) << file;
  }
}

TEST_F(ItemCaptureRealData, UniqueItemListsNothing) {
  ItemSnapshot item = sample("051-unique-belts-mageblood-utility-belt-adv.txt");
  REQUIRE_SHIPPED_DATA(!item.raw_text.empty(), "no item samples");
  auto view = captured_library(item);
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(view.count_line,
            "0 results \u00b7 " + std::to_string(catalog_->size()) + " records loaded");
}

TEST_F(ItemCaptureRealData, ItemCarryingMaximumLifeHidesThatGroup) {
  ItemSnapshot item = sample("040-rare-rings-miracle-grip-amethyst-ring-adv.txt");
  REQUIRE_SHIPPED_DATA(!item.raw_text.empty(), "no item samples");
  // "+90(85-99) to maximum Life" is found by the "+# to maximum Life" record of any tier.
  const ModifierRecord* life = nullptr;
  for (const auto* record : catalog_->search("to maximum life", 500, &item.tags, item.item_level))
    if (record->text == "+# to maximum Life" && record->details.generation == "prefix")
      life = record;
  ASSERT_NE(life, nullptr);
  auto present = detect_present_groups(*catalog_, item);
  for (const auto& group : life->details.groups) EXPECT_TRUE(present.count(group)) << group;

  ItemSnapshot open = item;  // the same ring with room for more, so only groups narrow it
  open.modifiers.clear();
  auto view = search_catalog(*catalog_, "", "All", &open, present, {});
  EXPECT_FALSE(view.rows.empty());
  for (const auto* record : view.catalog_results) {
    EXPECT_NE(record->text, "+# to maximum Life");
    for (const auto& group : record->details.groups) EXPECT_FALSE(present.count(group)) << group;
  }
}

TEST_F(ItemCaptureRealData, RingClassListsOnlyRingAndDefaultRecords) {
  auto choice = choose_manual_item_class("Ring", bases_);
  ASSERT_TRUE(choice.captured_snapshot.has_value());
  auto view = search_catalog(*catalog_, "", "All", &*choice.captured_snapshot,
                             choice.present_modifier_groups, {});
  ASSERT_FALSE(view.rows.empty());
  bool prefix = false, suffix = false;
  for (const auto* record : view.catalog_results) {
    const auto& tags = record->details.spawn_tags;
    bool fits = std::find(tags.begin(), tags.end(), "ring") != tags.end() ||
                std::find(tags.begin(), tags.end(), "default") != tags.end();
    EXPECT_TRUE(fits) << record->text;
    prefix = prefix || record->details.generation == "prefix";
    suffix = suffix || record->details.generation == "suffix";
  }
  EXPECT_TRUE(prefix);
  EXPECT_TRUE(suffix);
  EXPECT_LT(view.rows.size(), catalog_->size());
}

}  // namespace
}  // namespace halvorn
