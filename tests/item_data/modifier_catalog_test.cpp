#include "item_data/modifier_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include "support/shipped_data.h"

namespace halvorn {
namespace {

using nlohmann::ordered_json;

using Weights = std::vector<std::pair<std::string, double>>;

// One export tier; the members the library does not read are left out.
ordered_json tier(const std::string& text, const std::string& generation = "prefix",
                  const std::string& domain = "item",
                  const std::vector<std::string>& groups = {"G"},
                  const Weights& weights = {{"ring", 1}}, int level = 1) {
  ordered_json mod = ordered_json::object();
  mod["text"] = text;
  mod["generation_type"] = generation;
  mod["domain"] = domain;
  mod["groups"] = groups;
  mod["spawn_weights"] = ordered_json::array();
  for (const auto& [tag, weight] : weights)
    mod["spawn_weights"].push_back(ordered_json{{"tag", tag}, {"weight", weight}});
  mod["name"] = "tier";
  mod["required_level"] = level;
  mod["stats"] = ordered_json::array();
  return mod;
}

ModifierCatalog catalog_of(const ordered_json& modifiers) {
  return ModifierCatalog(*decode_game_export(modifiers.dump(), ""));
}

std::vector<std::string> ids(const std::vector<const ModifierRecord*>& records) {
  std::vector<std::string> out;
  for (const auto* record : records) out.push_back(record->id);
  return out;
}

TEST(ModifierCatalogTemplate, ReplacesEveryNumericRangeAndKeepsFixedNumbers) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"+(10-19) to maximum Life", "+# to maximum Life"},
      {"Adds (1-2) to (3 - 4) Fire Damage", "Adds # to # Fire Damage"},
      {"Regenerate (10.5-20) Life per second", "Regenerate # Life per second"},
      {"(-8--6)% to all Resistances", "#% to all Resistances"},
      {"+3 to Level of all Spell Skills", "+3 to Level of all Spell Skills"},
      {"+(1) to nothing (a-b)", "+(1) to nothing (a-b)"},
  };
  for (const auto& c : cases) EXPECT_EQ(modifier_tier_template(c.text), c.expected) << c.text;
}

TEST(ModifierCatalog, GroupsTiersByTemplateIgnoringCaseAndLinkMarkup) {
  ordered_json mods = ordered_json::object();
  mods["Life2"] =
      tier("+(20-29) to Maximum [Life|life]", "prefix", "item", {"Life"}, {{"amulet", 1}}, 11);
  mods["Life1"] = tier("+(10-19) to maximum [Life]", "prefix", "item", {"Life"},
                       {{"ring", 1}, {"amulet", 1}}, 1);
  mods["Life3"] = tier("+(30-39) to maximum Life", "prefix", "item", {"Life"}, {{"ring", 1}}, 11);
  auto catalog = catalog_of(mods);
  ASSERT_EQ(catalog.size(), 1u);
  const ModifierRecord& record = catalog.records()[0];
  EXPECT_EQ(record.id, "Life2");  // first in file order
  EXPECT_EQ(record.text, "+# to Maximum life");
  EXPECT_EQ(record.source, "RePoE2");
  EXPECT_EQ(record.category, "Item / Prefix");
  const auto& details = record.details;
  EXPECT_EQ(details.tier_count, 3);
  EXPECT_EQ(details.required_level, 1);
  EXPECT_EQ(details.max_required_level, 11);
  // By level; equal levels keep file order.
  ASSERT_EQ(details.variants.size(), 3u);
  EXPECT_EQ(details.variants[0].id, "Life1");
  EXPECT_EQ(details.variants[0].text, "+(10-19) to maximum Life");
  EXPECT_EQ(details.variants[1].id, "Life2");
  EXPECT_EQ(details.variants[2].id, "Life3");
  EXPECT_EQ(details.variants[0].spawn_tags, (std::vector<std::string>{"amulet", "ring"}));
  EXPECT_EQ(details.spawn_tags, (std::vector<std::string>{"amulet", "ring"}));
}

TEST(ModifierCatalog, SeparatesGroupsDomainsAndFixedNumbersAndDropsOtherKinds) {
  ordered_json mods = ordered_json::object();
  mods["A"] = tier("+(5-8) to Strength", "suffix", "item", {"Strength"});
  mods["B"] = tier("+(9-12) to Strength", "suffix", "item", {"StrengthHybrid"});
  mods["C"] = tier("+(9-12) to Strength", "suffix", "desecrated", {"Strength"});
  mods["D"] = tier("+1 to Level of all Spell Skills", "prefix");
  mods["E"] = tier("+3 to Level of all Spell Skills", "prefix");
  mods["F"] = tier("+(1-2) to Strength", "unique");
  mods["G"] = tier("+(1-2) to Strength", "suffix", "flask");
  mods["H"] = tier("+(1-2) to Strength", "suffix", "misc");
  mods["I"] = tier(" \n ", "suffix");  // cleans to nothing
  mods["J"] = {{"text", nullptr}, {"generation_type", "suffix"}, {"domain", "item"}};
  mods["K"] = tier("Crafted line", "suffix", "crafted");
  mods["L"] = tier("Corruption", "corrupted");
  mods["M"] = tier("Instilled thing", "instilled");
  auto catalog = catalog_of(mods);
  // Corrupted, instilled, prefixes, suffixes; each by folded text, ties in first appearance.
  EXPECT_EQ(ids(catalog.search("", 100)),
            (std::vector<std::string>{"L", "M", "D", "E", "A", "B", "C", "K"}));
  std::vector<std::string> categories;
  for (const auto& record : catalog.records()) categories.push_back(record.category);
  EXPECT_EQ(categories,
            (std::vector<std::string>{"Item / Corrupted", "Item / Instilled", "Item / Prefix",
                                      "Item / Prefix", "Item / Suffix", "Item / Suffix",
                                      "Desecrated / Suffix", "Crafted / Suffix"}));
}

TEST(ModifierCatalog, EligibilityFollowsSpawnTagsAndItemLevel) {
  ordered_json mods = ordered_json::object();
  mods["Zero1"] = tier("Zero weight", "suffix", "item", {"Z"}, {{"ring", 0}});
  mods["Mixed1"] = tier("Mixed (1-2)", "suffix", "item", {"M"}, {{"ring", 0}}, 1);
  mods["Mixed2"] = tier("Mixed (3-4)", "suffix", "item", {"M"}, {{"ring", 5}}, 60);
  mods["Low"] = tier("Low", "suffix", "item", {"L"}, {{"default", 1}}, 45);
  auto catalog = catalog_of(mods);
  ItemTagSet ring{"ring", "default"};
  ItemTagSet none;
  struct Case {
    const ItemTagSet* tags;
    int level;
    std::vector<std::string> expected;
  } cases[] = {
      {nullptr, 0, {"Low", "Mixed1", "Zero1"}},
      {&none, 45, {"Low", "Mixed1", "Zero1"}},  // empty tags: no filter
      {&ring, 0, {"Low", "Mixed1"}},            // level 0: no level limit
      {&ring, 45, {"Low"}},                     // the level-60 tier is passed over
      {&ring, 44, {}},
      {&ring, 60, {"Low", "Mixed1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids(catalog.search("", 500, c.tags, c.level)), c.expected) << "level " << c.level;
  }
  // The same answer for a record that is a copy from outside the library.
  ModifierRecord copy = catalog.records()[1];
  EXPECT_TRUE(catalog.eligible(copy, &ring, 60));
  EXPECT_FALSE(catalog.eligible(copy, &ring, 45));
  EXPECT_TRUE(catalog.eligible(copy, nullptr, 45));
}

TEST(ModifierCatalog, SearchNeedsEveryWordAnywhereInTextIdOrCategory) {
  ordered_json mods = ordered_json::object();
  mods["SpellA"] = tier("+1 to Level of all Spell Skills");
  mods["SpellB"] = tier("Skills of Spell kind", "suffix");
  mods["Other"] = tier("+(1-2) to Level of all Minion Skills", "prefix", "crafted");
  auto catalog = catalog_of(mods);
  EXPECT_EQ(ids(catalog.search("spell skills")), (std::vector<std::string>{"SpellA", "SpellB"}));
  EXPECT_EQ(ids(catalog.search("  SKILLS   spell ")),
            (std::vector<std::string>{"SpellA", "SpellB"}));
  EXPECT_EQ(ids(catalog.search("crafted")), (std::vector<std::string>{"Other"}));
  EXPECT_EQ(ids(catalog.search("spella")), (std::vector<std::string>{"SpellA"}));  // the id
  EXPECT_EQ(ids(catalog.search("kill")).size(), 3u);  // inside longer words
}

TEST(ModifierCatalog, SearchStopsAtTheLimitInLibraryOrder) {
  ordered_json mods = ordered_json::object();
  char name[16];
  for (int i = 0; i < 2000; ++i) {
    std::snprintf(name, sizeof name, "M%04d", 1999 - i);
    mods[name] = tier(std::string("Modifier ") + name, "prefix", "item", {name});
  }
  auto catalog = catalog_of(mods);
  ASSERT_EQ(catalog.size(), 2000u);
  ItemTagSet ring{"ring", "default"};
  auto results = catalog.search("", 500, &ring, 10);
  ASSERT_EQ(results.size(), 500u);
  EXPECT_EQ(results.front()->id, "M0000");
  EXPECT_EQ(results.back()->id, "M0499");
  EXPECT_EQ(catalog.search("", 10000).size(), 2000u);
}

TEST(ModifierCatalog, BadExportsGiveAnEmptyLibrary) {
  const char* exports[] = {"", "not json", "[1, 2]", "{\"A\": 3}",
                           "{\"A\": {\"domain\": \"item\"}}"};
  for (const char* text : exports)
    EXPECT_EQ(ModifierCatalog(*decode_game_export(text, "")).size(), 0u) << text;
  EXPECT_EQ(ModifierCatalog::from_data_dir("/nonexistent/folder").size(), 0u);
  EXPECT_EQ(ModifierCatalog().search("").size(), 0u);
}

TEST(ModifierCatalog, FindsRecordsWhosePatternOccursInAModifierText) {
  ordered_json mods = ordered_json::object();
  mods["Life1"] = tier("+(10-19) to maximum Life", "prefix", "item", {"Life"});
  mods["Life9"] = tier("+(100-119) to maximum Life", "prefix", "item", {"Life"}, {}, 70);
  mods["Fire"] = tier("+(6-10)% to Fire Resistance", "suffix", "item", {"FireRes"});
  mods["Spell"] = tier("+1 to Level of all Spell Skills");
  auto catalog = catalog_of(mods);
  EXPECT_EQ(ids(catalog.records_matching("+45 to MAXIMUM life")),
            (std::vector<std::string>{"Life1"}));
  EXPECT_EQ(
      ids(catalog.records_matching("+38% to Fire Resistance +1 to Level of all Spell Skills")),
      (std::vector<std::string>{"Spell", "Fire"}));
  EXPECT_TRUE(catalog.records_matching("+3 to Level of all Spell Skills").empty());
}

TEST(ModifierCatalog, RealExportGroupsTiersIntoTemplates) {
  std::filesystem::path dir = HALVORN_GAME_DATA_DIR;
  REQUIRE_SHIPPED_DATA(std::filesystem::exists(dir / "repoe_mods.min.json"),
                       "no game-data export in " << dir);
  auto catalog = ModifierCatalog::from_data_dir(dir);
  EXPECT_GT(catalog.size(), 500u);
  EXPECT_LT(catalog.size(), 1500u);
  auto life = catalog.search("to maximum life item prefix", 500);
  bool found = false;
  for (const auto* record : life) {
    if (record->text != "+# to maximum Life") continue;
    found = true;
    EXPECT_GT(record->details.tier_count, 5);
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace halvorn
