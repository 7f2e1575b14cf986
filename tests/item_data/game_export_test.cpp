#include "item_data/game_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include "support/shipped_data.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

TEST(GameExport, DecodesMembersAndDefaults) {
  const std::string mods = R"({
    "A": {"text": "+(5-8) to [Strength|Strength]", "generation_type": "suffix", "domain": "item",
          "groups": ["Strength", 7, "Other"], "name": "of the Brute", "required_level": 11,
          "spawn_weights": [{"tag": "ring", "weight": 1}, "junk", {"tag": "default", "weight": 0}],
          "stats": [{"id": "s", "min": 1, "max": 2.5}, 3]},
    "B": {"text": null, "generation_type": 5, "required_level": "high", "groups": "x"},
    "C": 42,
    "D": {}
  })";
  const std::string bases = R"({"Metadata/X": {"name": "Gold Ring", "extra": [1, 2]}, "Bad": []})";
  auto data = decode_game_export(mods, bases);
  ASSERT_TRUE(data->modifiers_loaded);
  ASSERT_TRUE(data->bases_loaded);
  ASSERT_EQ(data->modifiers.size(), 3u);  // "C" is not an object
  const auto& a = data->modifiers[0];
  EXPECT_EQ(a.id, "A");
  EXPECT_EQ(a.text, "+(5-8) to [Strength|Strength]");
  EXPECT_EQ(a.generation_type, "suffix");
  EXPECT_EQ(a.domain, "item");
  EXPECT_EQ(a.groups, (std::vector<std::string>{"Strength", "Other"}));
  EXPECT_EQ(a.name, "of the Brute");
  EXPECT_EQ(a.required_level, 11);
  ASSERT_EQ(a.spawn_weights.size(), 2u);
  EXPECT_EQ(a.spawn_weights[0].tag, "ring");
  EXPECT_EQ(a.spawn_weights[0].weight, 1);
  EXPECT_EQ(a.spawn_weights[1].weight, 0);
  ASSERT_EQ(a.stats.size(), 1u);
  EXPECT_EQ(a.stats[0].max, 2.5);
  const auto& b = data->modifiers[1];
  EXPECT_EQ(b.text, "");
  EXPECT_EQ(b.generation_type, "other");
  EXPECT_EQ(b.domain, "other");
  EXPECT_EQ(b.required_level, 0);
  EXPECT_TRUE(b.groups.empty());
  EXPECT_EQ(data->modifiers[2].id, "D");

  ASSERT_EQ(data->bases.size(), 1u);
  EXPECT_EQ(data->bases[0].metadata_id, "Metadata/X");
  EXPECT_EQ(data->bases[0].record["metadata_id"], "Metadata/X");
  EXPECT_EQ(data->bases[0].record["extra"], nlohmann::ordered_json::array({1, 2}));
}

TEST(GameExport, MisshapenOrMissingTextsGiveEmptySets) {
  struct Case {
    const char* mods;
    const char* bases;
  };
  for (const Case& c : {Case{"", ""}, Case{"[1, 2]", "\"text\""}, Case{"{\"a\": ", "{,}"},
                        Case{"\xff\xfe{}", "null"}}) {
    auto data = decode_game_export(c.mods, c.bases);
    EXPECT_FALSE(data->modifiers_loaded) << c.mods;
    EXPECT_FALSE(data->bases_loaded) << c.bases;
    EXPECT_TRUE(data->modifiers.empty());
    EXPECT_TRUE(data->bases.empty());
  }
  auto missing = load_game_export(std::filesystem::path("/nonexistent/halvorn/data"));
  EXPECT_FALSE(missing->modifiers_loaded);
  EXPECT_FALSE(missing->bases_loaded);
}

TEST(GameExport, ReadsTheRealExportInFileOrder) {
  std::filesystem::path dir = HALVORN_GAME_DATA_DIR;
  REQUIRE_SHIPPED_DATA(std::filesystem::exists(dir / "repoe_mods.min.json"),
                       "game data not found in " << dir);
  auto data = load_game_export(dir);
  ASSERT_TRUE(data->modifiers_loaded);
  ASSERT_TRUE(data->bases_loaded);
  EXPECT_GT(data->modifiers.size(), 5000u);
  EXPECT_GT(data->bases.size(), 500u);
  EXPECT_EQ(data->modifiers.front().id, "Strength1");
  EXPECT_EQ(data->modifiers.front().groups, std::vector<std::string>{"Strength"});
  EXPECT_EQ(data->bases.front().metadata_id, "Metadata/Items/Amulets/FourAmulet1");
  EXPECT_EQ(data->bases.front().record["name"], "Crimson Amulet");
}

// An export file that is there but cannot be used leaves its data set empty and says which
// file and what is wrong; an absent file is no problem (the program starts without data).
TEST(GameExport, AFileThatCannotBeUsedIsNamedWithItsFault) {
  const std::string good_bases = R"({"Metadata/Items/Rings/Ring1": {"name": "Iron Ring"}})";
  struct Case {
    const char* name;
    const char* modifiers;  // null: no such file; "<dir>": a folder under the name
    const char* expected;   // empty: no problem
  };
  const Case cases[] = {
      {"both fine", R"({"Life1": {"text": "+# to maximum Life"}})", ""},
      {"absent", nullptr, ""},
      {"cut short", R"({"Life1": {"text": "+# to max)",
       "repoe_mods.min.json cannot be read: it is not the game-data export's JSON"},
      {"not an object", "[1, 2]",
       "repoe_mods.min.json cannot be read: it is not the game-data export's JSON"},
      {"empty", "", "repoe_mods.min.json cannot be read: the file is empty or cannot be opened"},
      {"a folder", "<dir>", "repoe_mods.min.json cannot be read: it is a folder"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const auto modifiers = folder.path() / "repoe_mods.min.json";
    if (c.modifiers && std::string(c.modifiers) == "<dir>") {
      std::filesystem::create_directory(modifiers);
    } else if (c.modifiers) {
      std::ofstream(modifiers, std::ios::binary) << c.modifiers;
    }
    std::ofstream(folder.path() / "base_items.min.json", std::ios::binary) << good_bases;
    auto data = load_game_export(folder.path());
    EXPECT_TRUE(data->bases_loaded) << c.name;
    EXPECT_EQ(data->problem.substr(0, std::string(c.expected).size()), c.expected) << c.name;
    EXPECT_EQ(data->problem.empty(), std::string(c.expected).empty()) << c.name;
    if (!std::string(c.expected).empty()) {
      EXPECT_FALSE(data->modifiers_loaded) << c.name;
      EXPECT_TRUE(data->modifiers.empty()) << c.name;
    }
  }
}

}  // namespace
}  // namespace halvorn
