#include "targets/library_search.h"

#include <gtest/gtest.h>

#include "crafting/item_parser.h"
#include "library_fixture.h"

namespace halvorn {
namespace {

using test::catalog_of;
using test::Tier;

std::vector<std::string> texts(const LibraryView& view) {
  std::vector<std::string> out;
  for (const auto& row : view.rows) out.push_back(row.text);
  return out;
}

// Two prefixes, two suffixes and a corrupted record, all rolling on rings.
ModifierCatalog small_library() {
  return catalog_of({
      {"Life1", "+(10-19) to maximum Life", "prefix", {"IncreasedLife"}, {{"ring", 1}}, 1},
      {"Life2", "+(20-29) to maximum Life", "prefix", {"IncreasedLife"}, {{"ring", 1}}, 30},
      {"Life3", "+(30-39) to maximum Life", "prefix", {"IncreasedLife"}, {{"amulet", 1}}, 60},
      {"Mana1", "+(10-19) to maximum Mana", "prefix", {"IncreasedMana"}},
      {"Fire1", "+(6-10)% to Fire Resistance", "suffix", {"FireResistance"}},
      {"Str1", "+(5-8) to Strength", "suffix", {"Strength"}},
      {"Corr1", "+1 to Level of all Spell Skills", "corrupted", {"SpellLevel"}},
  });
}

ItemSnapshot ring(const std::string& rarity, const std::string& modifiers) {
  return parse_item_text("Item Class: Rings\nRarity: " + rarity +
                         "\nSome Ring\n--------\nItem Level: 40\n--------\n" + modifiers);
}

TEST(LibraryBrowserSearch, CountLineNotesTheLimitOnlyWhenReached) {
  struct Case {
    size_t rows, records;
    const char* expected;
  } cases[] = {
      {0, 0, "0 results \u00b7 0 records loaded"},
      {499, 801, "499 results \u00b7 801 records loaded"},
      {500, 2081, "500 results (first 500 shown) \u00b7 2,081 records loaded"},
      {1, 1234567, "1 results \u00b7 1,234,567 records loaded"},
  };
  for (const auto& c : cases) EXPECT_EQ(library_count_line(c.rows, c.records), c.expected);
}

TEST(LibraryBrowserSearch, WithoutAnItemListsEverySearchResultWithItsLevelsAndSides) {
  auto catalog = small_library();
  auto view = search_catalog(catalog, "", "All", nullptr, {}, {});
  ASSERT_EQ(view.rows.size(), 5u);
  ASSERT_EQ(view.catalog_results.size(), 5u);
  EXPECT_EQ(view.catalog_results[1]->id, "Life1");
  const LibraryRow& life = view.rows[1];
  EXPECT_EQ(life.affix, "Prefix");
  EXPECT_EQ(life.ilvl, 60);  // every tier counts without an item
  EXPECT_EQ(life.source, "RePoE2");
  EXPECT_EQ(life.text, "+# to maximum Life");
  EXPECT_EQ(view.rows[0].affix, "Any");  // corrupted
  EXPECT_EQ(view.rows[3].affix, "Suffix");
  EXPECT_EQ(view.count_line, "5 results \u00b7 5 records loaded");
}

TEST(LibraryBrowserSearch, CapturedItemNarrowsBySideLimitsGroupsAndAvailableTiers) {
  auto catalog = small_library();
  struct Case {
    const char* name;
    ItemSnapshot item;
    std::set<std::string> groups;
    std::vector<std::string> expected;
  } cases[] = {
      {"rare, nothing present",
       ring("Rare", ""),
       {},
       {"+1 to Level of all Spell Skills", "+# to maximum Life", "+# to maximum Mana",
        "+# to Strength", "+#% to Fire Resistance"}},
      {"magic with a prefix",
       ring("Magic", "{ Prefix Modifier }\n+12 to maximum Mana\n"),
       {},
       {"+1 to Level of all Spell Skills", "+# to Strength", "+#% to Fire Resistance"}},
      {"magic with both sides",
       ring("MAGIC", "{ Prefix Modifier }\n+1 to x\n{ Suffix Modifier }\n+2 to y\n"),
       {},
       {"+1 to Level of all Spell Skills"}},
      {"rare with three suffixes",
       ring("Rare", "{ Suffix Modifier }\na\n{ Suffix Modifier }\nb\n{ Suffix Modifier }\nc\n"),
       {},
       {"+1 to Level of all Spell Skills", "+# to maximum Life", "+# to maximum Mana"}},
      {"unique", ring("Unique", ""), {}, {}},
      {"present groups",
       ring("Rare", ""),
       {"IncreasedLife", "Strength"},
       {"+1 to Level of all Spell Skills", "+# to maximum Mana", "+#% to Fire Resistance"}},
  };
  for (const auto& c : cases) {
    auto view = search_catalog(catalog, "", "All", &c.item, c.groups, {});
    EXPECT_EQ(texts(view), c.expected) << c.name;
  }
  // Tiers above the item level or off the item's tags leave the ilvl column.
  ItemSnapshot item = ring("Rare", "");
  auto view = search_catalog(catalog, "life", "All", &item, {}, {});
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(view.rows[0].ilvl, 30);
  item.item_level = 20;
  EXPECT_EQ(search_catalog(catalog, "life", "All", &item, {}, {}).rows[0].ilvl, 1);
}

TEST(LibraryBrowserSearch, FiltersBySideAndBySelectedTargets) {
  auto catalog = small_library();
  CraftTarget life(CraftTarget::Json{{"id", "Life1"}, {"text", "+# to maximum Life"}});
  CraftTarget other_text(CraftTarget::Json{{"id", "Fire1"}, {"text", "something else"}});
  CraftTarget default_target(CraftTarget::Json{{"id", "explicit.stat_124131830"},
                                               {"text", "# to Level of all Spell Skills"},
                                               {"category", "Explicit"},
                                               {"source", "Official Trade"}});
  std::vector<CraftTarget> targets{life, other_text};

  auto all = search_catalog(catalog, "", "All", nullptr, {}, targets);
  std::vector<bool> selected;
  for (const auto& row : all.rows) selected.push_back(row.selected);
  EXPECT_EQ(selected, (std::vector<bool>{false, true, false, false, false}));

  EXPECT_EQ(texts(search_catalog(catalog, "", "Selected", nullptr, {}, targets)),
            (std::vector<std::string>{"+# to maximum Life"}));
  EXPECT_TRUE(search_catalog(catalog, "", "Selected", nullptr, {}, {default_target}).rows.empty());
  EXPECT_EQ(texts(search_catalog(catalog, "", "Prefix", nullptr, {}, {})),
            (std::vector<std::string>{"+# to maximum Life", "+# to maximum Mana"}));
  EXPECT_EQ(texts(search_catalog(catalog, "", "Suffix", nullptr, {}, {})),
            (std::vector<std::string>{"+# to Strength", "+#% to Fire Resistance"}));
}

TEST(LibraryBrowserSearch, FilteringAfterTheLimitNeverClaimsTheLimit) {
  std::vector<Tier> tiers;
  for (int i = 0; i < 600; ++i) {
    std::string n = std::to_string(1000 + i);
    tiers.push_back({"P" + n, "Prefix " + n, "prefix", {"P" + n}});
  }
  auto catalog = catalog_of(tiers);
  auto full = search_catalog(catalog, "", "All", nullptr, {}, {});
  EXPECT_EQ(full.rows.size(), 500u);
  EXPECT_EQ(full.count_line, "500 results (first 500 shown) \u00b7 600 records loaded");
  auto filtered = search_catalog(catalog, "", "All", nullptr, {"P1000"}, {});
  EXPECT_EQ(filtered.rows.size(), 499u);
  EXPECT_EQ(filtered.count_line, "499 results \u00b7 600 records loaded");
}

TEST(LibraryBrowserDetails, ExplainsTheRecord) {
  auto catalog = catalog_of({
      {"Life1", "+(10-19) to maximum Life", "prefix", {"L"}, {{"ring", 1}, {"body_armour", 1}}, 1},
      {"Life2", "+(20-29) to maximum Life", "prefix", {"L"}, {{"default", 1}}, 44},
      {"Spell",
       "+1 to Level of all Spell Skills",
       "suffix",
       {"S"},
       {{"default", 1}},
       5,
       "desecrated"},
  });
  EXPECT_EQ(catalog_details_text(catalog.records()[0]),
            "+# to maximum Life\n"
            "\n"
            "Type: Prefix \u00b7 Source: Item \u00b7 Database: RePoE2\n"
            "Availability: item level 1+ \u00b7 2 database tiers up to level 44\n"
            "Compatible item tags: body armour, ring.\n"
            "\n"
            "The # symbol accepts any numeric roll. Set a minimum or maximum when adding the "
            "target to restrict it. Double-click this row or choose Add Target, then select the "
            "required modifier state and value range.");
  EXPECT_EQ(catalog_details_text(catalog.records()[1]),
            "+1 to Level of all Spell Skills\n"
            "\n"
            "Type: Suffix \u00b7 Source: Desecrated \u00b7 Database: RePoE2\n"
            "Availability: item level 5+ \u00b7 1 database tiers up to level 5\n"
            "Compatible with the current general item filter.\n"
            "\n"
            "Double-click this row or choose Add Target, then select the required modifier "
            "state and value range.");
}

TEST(LibraryBrowserDetails, ListsAtMostTwelveTagsAndReadsMissingValues) {
  ModifierRecord record;
  record.text = "Plain";
  record.details.spawn_tags = {"a", "b", "c", "d", "default", "e", "f",
                               "g", "h", "i", "j", "k",       "l", "m"};
  record.details.domain = "";
  record.details.generation = "";
  std::string text = catalog_details_text(record);
  EXPECT_NE(text.find("Type: Modifier \u00b7 Source: Item \u00b7 Database: RePoE2\n"
                      "Availability: item level 0+\n"
                      "Compatible item tags: a, b, c, d, e, f, g, h, i, j, k, l.\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace halvorn
