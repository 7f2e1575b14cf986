// Every real item text copied from the game parses, and the structural facts of its text hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/text.h"
#include "crafting/desecration_bone.h"
#include "crafting/item_parser.h"
#include "item_data/base_item_catalog.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

struct Sample {
  std::string name;
  std::string text;
};

std::vector<Sample> samples() {
  std::vector<Sample> out;
  fs::path dir = HALVORN_ITEM_SAMPLES_DIR;
  if (!fs::is_directory(dir)) return out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out.push_back({entry.path().filename().string(), buffer.str()});
  }
  std::sort(out.begin(), out.end(),
            [](const Sample& a, const Sample& b) { return a.name < b.name; });
  return out;
}

std::string value_after(const std::string& text, std::string_view prefix) {
  for (auto line : split_lines(text))
    if (starts_with(line, prefix)) return trim(line.substr(prefix.size()));
  return "";
}

// Headers counted independently of the parser: "{ ... Prefix Modifier ... }" and friends.
int headers_of(const std::string& text, std::string_view kind) {
  int n = 0;
  for (auto line : split_lines(text)) {
    auto t = trim_view(line);
    if (starts_with(t, "{") && contains(t, kind)) ++n;
  }
  return n;
}

int count(const ItemSnapshot& item, std::string_view generation) {
  return static_cast<int>(
      std::count_if(item.modifiers.begin(), item.modifiers.end(),
                    [&](const ItemModifier& m) { return m.generation == generation; }));
}

TEST(ItemParserRealItems, StructuralFactsHold) {
  auto all = samples();
  REQUIRE_SHIPPED_DATA(!all.empty(), "no real item texts in " << HALVORN_ITEM_SAMPLES_DIR);
  EXPECT_GT(all.size(), 150u);
  for (const auto& sample : all) {
    SCOPED_TRACE(sample.name);
    ItemSnapshot item = parse_item_text(sample.text);
    if (contains(sample.text, "Item Class:")) {
      EXPECT_EQ(item.item_class, value_after(sample.text, "Item Class:"));
    }
    EXPECT_EQ(item.rarity, value_after(sample.text, "Rarity:"));
    EXPECT_NE(item.name, "Unknown item");
    EXPECT_EQ(count(item, "prefix"), headers_of(sample.text, "Prefix Modifier"));
    EXPECT_EQ(count(item, "suffix"), headers_of(sample.text, "Suffix Modifier"));
    EXPECT_EQ(count(item, "implicit"), headers_of(sample.text, "Implicit Modifier"));
    EXPECT_EQ(count(item, "unique"), headers_of(sample.text, "Unique Modifier"));
    EXPECT_EQ(static_cast<int>(item.explicit_modifiers().size()),
              count(item, "prefix") + count(item, "suffix") + count(item, "unique"));
    EXPECT_EQ(item.fractured, contains(fold(sample.text), "fractured"));
    bool corrupted_line = false;
    for (auto line : split_lines(sample.text)) corrupted_line |= line == "Corrupted";
    EXPECT_EQ(item.corrupted, corrupted_line);
    // A header naming a fracture gives a fractured modifier; every modifier has a known state.
    int fractured_headers = headers_of(sample.text, "Fractured ");
    EXPECT_GE(static_cast<int>(item.fractured_modifiers().size()), fractured_headers);
    for (const auto& modifier : item.modifiers) {
      EXPECT_FALSE(modifier.text.empty());
      EXPECT_TRUE(modifier.state == "standard" || modifier.state == "fractured" ||
                  modifier.state == "desecrated" || modifier.state == "corrupted" ||
                  modifier.state == "enchanted")
          << modifier.state;
    }
  }
}

// The qualified headers of current clients: a fractured suffix is its own block, a desecrated
// prefix is kept.
TEST(ItemParserRealItems, QualifiedHeadersOfTheFirstSample) {
  for (const auto& sample : samples()) {
    if (!starts_with(sample.name, "001-")) continue;
    ItemSnapshot item = parse_item_text(sample.text);
    std::vector<ItemModifier> expected{
        {"18(12-20)% increased Rarity of Items found", "implicit", "standard"},
        {"+30(30-33) to Spirit", "prefix", "standard"},
        {"+90(90-104) to maximum Mana", "prefix", "standard"},
        {"29(27-30)% increased Spell Damage", "prefix", "standard"},
        {"+37(36-40)% to Cold Resistance", "suffix", "fractured"},
        {"+3 to Level of all Spell Skills", "suffix", "standard"},
        {"+17(13-17)% to Fire and Chaos Resistances", "suffix", "desecrated"},
    };
    EXPECT_EQ(item.modifiers, expected);
    EXPECT_EQ(item.item_class, "Amulets");
    EXPECT_TRUE(item.tags.count("amulet"));
    EXPECT_EQ(desecration_bone_for(item.item_class), "Collarbone");
    return;
  }
  REQUIRE_SHIPPED_DATA(false, "sample 001 not found in " << HALVORN_ITEM_SAMPLES_DIR);
}

// Names and modifier counts of real copies: uniques with their own modifiers, and copies whose
// first section holds only the notice that the character cannot use the item.
TEST(ItemParserRealItems, NamesAndCounts) {
  fs::path data = HALVORN_GAME_DATA_DIR;
  REQUIRE_SHIPPED_DATA(!samples().empty() && fs::exists(data / "base_items.min.json"),
                       "real items or game data not found");
  BaseItemCatalog catalog(data / "base_items.min.json");
  struct Case {
    const char* file_prefix;
    const char* name;
    const char* base;
    int explicits;
    int uniques;
    int implicits;
    const char* found_base;  // the catalog's name of the base, "" when the export lacks it
  };
  const std::vector<Case> cases{
      {"051-", "Mageblood Utility Belt", "Utility Belt", 5, 5, 2, "Utility Belt"},
      {"053-", "Forgotten Warden Primal Markings", "Primal Markings", 5, 5, 0, ""},
      {"061-", "The Eternal Spark Crystal Focus", "Crystal Focus", 5, 5, 0, "Crystal Focus"},
      {"063-", "Ironride Visored Helm", "Visored Helm", 5, 5, 0, "Visored Helm"},
      {"062-", "Hateforge Moulded Mitts", "Moulded Mitts", 0, 0, 0, "Moulded Mitts"},
      {"085-", "Fire Quiver", "Fire Quiver", 0, 0, 0, "Fire Quiver"},
  };
  int seen = 0;
  for (const auto& sample : samples()) {
    for (const Case& k : cases) {
      if (!starts_with(sample.name, k.file_prefix)) continue;
      SCOPED_TRACE(sample.name);
      ++seen;
      ItemSnapshot item = parse_item_text(sample.text, &catalog);
      EXPECT_EQ(item.name, k.name);
      EXPECT_EQ(item.base_type, k.base);
      EXPECT_EQ(static_cast<int>(item.explicit_modifiers().size()), k.explicits);
      EXPECT_EQ(count(item, "unique"), k.uniques);
      EXPECT_EQ(count(item, "implicit"), k.implicits);
      EXPECT_TRUE(item.prefixes().empty());
      EXPECT_TRUE(item.suffixes().empty());
      const BaseItemRecord* record = catalog.find_base(item.base_type);
      if (std::string_view(k.found_base).empty()) {
        EXPECT_EQ(record, nullptr);
      } else {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ((*record)["name"], k.found_base);
      }
    }
  }
  EXPECT_EQ(seen, static_cast<int>(cases.size()));
}

// With the real catalog, equipment finds its base, magic and tier-prefixed names included; the
// only misses are bases missing from the export.
TEST(ItemParserRealItems, EquipmentFindsItsBase) {
  fs::path data = HALVORN_GAME_DATA_DIR;
  auto all = samples();
  REQUIRE_SHIPPED_DATA(!all.empty() && fs::exists(data / "base_items.min.json"),
                       "real items or game data not found");
  BaseItemCatalog catalog(data / "base_items.min.json");
  int equipment = 0;
  int found = 0;
  for (const auto& sample : all) {
    ItemSnapshot item = parse_item_text(sample.text, &catalog);
    if (equipment_class_tags(item.item_class).empty()) continue;
    ++equipment;
    if (catalog.find_base(item.base_type)) {
      ++found;
      EXPECT_GT(item.tags.size(), equipment_class_tags(item.item_class).size()) << sample.name;
    }
  }
  EXPECT_GT(equipment, 90);
  EXPECT_GE(found, equipment - 2);  // the two copies of a base the export lacks
}

}  // namespace
}  // namespace halvorn
