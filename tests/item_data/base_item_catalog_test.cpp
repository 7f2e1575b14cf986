#include "item_data/base_item_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

using Tags = std::set<std::string>;

const char* MODS = R"({
  "Wide": {"stats": [{"id": "local_maximum_prefixes_allowed_+", "min": 1, "max": 1}]},
  "Narrow": {"stats": [{"id": "local_maximum_suffixes_allowed_+", "min": -5, "max": -5},
                       {"id": "local_maximum_prefixes_allowed_+", "min": -1, "max": -1}]},
  "MinOnly": {"stats": [{"id": "local_maximum_suffixes_allowed_+", "max": 0, "min": 1}]},
  "Neither": {"stats": [{"id": "local_maximum_suffixes_allowed_+"}]},
  "Plain": {"stats": [{"id": "base_maximum_life", "min": 10, "max": 20}]}
})";

const char* BASES = R"({
  "M/Gold": {"name": "Gold Ring", "tags": ["ring", "gold_tag"], "implicits": ["Wide"]},
  "M/Sapphire": {"name": "Sapphire Ring", "tags": ["ring"], "implicits": ["Plain"], "drop_level": 5},
  "M/Narrow": {"name": "Narrow Ring", "tags": ["ring"], "implicits": ["Narrow"]},
  "M/MinOnly": {"name": "Min Ring", "implicits": ["MinOnly", "Neither"]},
  "M/Absent": {"name": " Absent Amulet ", "tags": ["amulet"], "implicits": []},
  "M/AbsentRuled": {"name": "Absent Amulet Ruled", "implicits": ["Wide"]},
  "M/Robe": {"name": "Silk Robe", "tags": ["int_armour"]},
  "M/Robe2": {"name": "Robe Silk"},
  "M/Dup1": {"name": "Twin Mail", "tags": ["first"]},
  "M/Dup2": {"name": "twin mail", "tags": ["second"]},
  "M/NoName": {"tags": ["x"]},
  "M/SapphireJewel": {"name": "Sapphire", "tags": ["intjewel", "jewel"]},
  "M/Gemini": {"name": "Gemini Bow", "tags": ["bow"]}
})";

BaseItemCatalog catalog() { return BaseItemCatalog(*decode_game_export(MODS, BASES)); }

TEST(BaseItemCatalog, Construction) {
  BaseItemCatalog c = catalog();
  ASSERT_EQ(c.records().size(), 13u);
  EXPECT_EQ(c.records()[1]["metadata_id"], "M/Sapphire");
  EXPECT_EQ(c.records()[1]["drop_level"], 5);  // unread members travel along
  EXPECT_EQ(c.by_name().size(), 11u);          // no name: kept but not indexed; duplicates once
  EXPECT_EQ(c.by_name().at("twin mail"), 9u);  // the later entry wins
  EXPECT_EQ(c.by_name().count("absent amulet"), 1u);
  using Delta = std::pair<int, int>;
  EXPECT_EQ(c.implicit_affix_deltas().at("Wide"), (Delta{1, 0}));
  EXPECT_EQ(c.implicit_affix_deltas().at("Narrow"), (Delta{-1, -5}));
  EXPECT_EQ(c.implicit_affix_deltas().at("MinOnly"), (Delta{0, 1}));
  EXPECT_EQ(c.implicit_affix_deltas().count("Neither"), 0u);
  EXPECT_EQ(c.implicit_affix_deltas().count("Plain"), 0u);
}

TEST(BaseItemCatalog, ItemRules) {
  struct Case {
    const char* base;
    const char* item_class;
    Tags tags;
    std::vector<std::string> implicits;
    int prefixes;
    int suffixes;
  };
  BaseItemCatalog c = catalog();
  for (const Case& k : {
           Case{"Gold Ring", "Ring", {"ring", "gold_tag", "default"}, {"Wide"}, 4, 3},
           Case{"Narrow Ring", "Ring", {"ring", "default"}, {"Narrow"}, 2, 0},
           Case{"Min Ring", "Ring", {"ring", "default"}, {"MinOnly", "Neither"}, 3, 4},
           Case{"  ABSENT amulet ", "Amulet", {"amulet", "default"}, {}, 2, 2},
           Case{"Absent Amulet Ruled", "Amulet", {"amulet", "default"}, {"Wide"}, 4, 3},
           Case{"Missing Base", "Body Armour", {"body_armour", "armour", "default"}, {}, 3, 3},
           Case{"Missing Base", "Unknown", {"default"}, {}, 3, 3},
           // The game's plural class names find their tags too.
           Case{"Missing Base", "Rings", {"ring", "default"}, {}, 3, 3},
           Case{"Twin Mail", "", {"second", "default"}, {}, 3, 3},
       }) {
    ItemRules rules = c.item_rules(k.base, k.item_class);
    EXPECT_EQ(rules.tags, k.tags) << k.base;
    EXPECT_EQ(rules.implicit_ids, k.implicits) << k.base;
    EXPECT_EQ(rules.max_prefix_modifiers, k.prefixes) << k.base;
    EXPECT_EQ(rules.max_suffix_modifiers, k.suffixes) << k.base;
  }
}

// Magic items carry their affixes on the name line and older copies prefix the base with a tier
// word: the longest indexed name inside the base type, on word edges, is the base.
TEST(BaseItemCatalog, ResolvesContainedNames) {
  BaseItemCatalog c = catalog();
  struct Case {
    const char* base;
    const char* metadata_id;  // "" for none
  };
  for (const Case& k : {
           Case{"Sapphire Ring", "M/Sapphire"},
           Case{"Glowing Sapphire Ring of the Whale", "M/Sapphire"},
           Case{"Advanced Silk Robe", "M/Robe"},
           Case{"Expert Silk Robe Silk", "M/Robe"},  // tie of equal length: earlier record
           Case{"Glowing Twin Mail of Ice", "M/Dup2"},
           Case{"BigSapphire Ring", ""},               // inside a word
           Case{"Sapphire Rings", "M/SapphireJewel"},  // "rings" is another word than "ring"
           Case{"Gold Rings", ""}, Case{"", ""}, Case{"   ", ""}, Case{"Nothing Here", ""},
           // Symbols and punctuation next to a name end its word like a space does; letters,
           // digits, combining marks and "_" of any script continue it.
           Case{"Sapphire Ring\u00bb", "M/Sapphire"},  // not the jewel "Sapphire"
           Case{"\u00abSapphire Ring", "M/Sapphire"}, Case{"Gemini Bow\u00ab", "M/Gemini"},
           Case{"Gemini Bow\u2122", "M/Gemini"}, Case{"\u00b7Gemini Bow\u00b7", "M/Gemini"},
           Case{"Gemini Bow\u00ae", "M/Gemini"},
           Case{"Sapphire Ring\u2014of the Whale", "M/Sapphire"},
           Case{"Sapphire Ring\u2019s", "M/Sapphire"},
           Case{"Glowing\u2009Gemini Bow\u2009of Ice", "M/Gemini"},
           Case{"Sapphire Ring\u00e9", "M/SapphireJewel"},  // a letter: "ring\u00e9" is a word
           Case{"Gemini Bow\u00e9", ""}, Case{"Gemini Bow\u03b1", ""},
           Case{"Gemini Bow\u0301", ""},  // a combining mark belongs to the "w"
           Case{"Gemini Bow\u00b2", ""}, Case{"Gemini Bow\u0663", ""}, Case{"Gemini Bow_", ""},
           Case{"Gemini Bow\xff", "M/Gemini"},  // a malformed byte is no letter
       }) {
    const BaseItemRecord* record = c.find_base(k.base);
    if (std::string(k.metadata_id).empty()) {
      EXPECT_EQ(record, nullptr) << k.base;
    } else {
      ASSERT_NE(record, nullptr) << k.base;
      EXPECT_EQ((*record)["metadata_id"], k.metadata_id) << k.base;
    }
  }
  BaseResolution magic = c.resolve("Glowing Gold Ring of the Whale", "Rings");
  EXPECT_EQ(magic.tags, (Tags{"ring", "gold_tag", "default"}));
  EXPECT_EQ(c.item_rules("Glowing Gold Ring of the Whale", "Rings").max_prefix_modifiers, 4);
}

TEST(BaseItemCatalog, MissingOrMisshapenFilesGiveEmptyTables) {
  const TempFolder folder;
  const std::filesystem::path& dir = folder.path();
  std::ofstream(dir / "base_items.min.json") << "[1, 2, 3]";
  std::ofstream(dir / "repoe_mods.min.json") << "{not json";
  BaseItemCatalog broken(dir / "base_items.min.json");
  EXPECT_TRUE(broken.records().empty());
  EXPECT_TRUE(broken.implicit_affix_deltas().empty());
  EXPECT_EQ(broken.resolve("Gold Ring", "Ring").tags, (Tags{"ring", "default"}));
  BaseItemCatalog missing(dir / "nowhere" / "base_items.min.json");
  EXPECT_TRUE(missing.by_name().empty());
  EXPECT_EQ(missing.item_rules("Absent Amulet", "Amulet").max_suffix_modifiers, 2);
}

TEST(BaseItemCatalog, RealExport) {
  std::filesystem::path dir = HALVORN_GAME_DATA_DIR;
  REQUIRE_SHIPPED_DATA(std::filesystem::exists(dir / "base_items.min.json"),
                       "game data not found in " << dir);
  BaseItemCatalog c(dir / "base_items.min.json");
  EXPECT_GT(c.records().size(), 500u);
  EXPECT_FALSE(c.implicit_affix_deltas().empty());
  ItemRules sapphire = c.item_rules("Glowing Sapphire Ring of the Whale", "Rings");
  ASSERT_NE(sapphire.record, nullptr);
  EXPECT_EQ((*sapphire.record)["name"], "Sapphire Ring");
  EXPECT_TRUE(sapphire.tags.count("ring"));
  EXPECT_FALSE(sapphire.implicit_ids.empty());

  // A symbol right after the name as the game shows it, with no item class to help.
  struct Case {
    const char* base;
    Tags tags;
    std::vector<std::string> implicits;
  };
  const Tags ring{"default", "ring"};
  const Tags bow{"bow", "ranged", "two_hand_weapon", "twohand", "weapon", "default"};
  const std::vector<std::string> ring_implicit{"RingImplicitColdResistance1"};
  const std::vector<std::string> bow_implicit{"BowImplicitAdditionalArrows1"};
  for (const Case& k : {
           Case{"Sapphire Ring\u00bb", ring, ring_implicit},
           Case{"Sapphire Ring\u2122", ring, ring_implicit},
           Case{"Sapphire Ring\u2009of the Whale", ring, ring_implicit},
           Case{"Gemini Bow\u00ab", bow, bow_implicit},
           Case{"Gemini Bow\u00b7", bow, bow_implicit},
           Case{"Gemini Bow\u00ae", bow, bow_implicit},
           Case{"Gemini Bow\u2014", bow, bow_implicit},
           Case{"Gemini Bow\u2019", bow, bow_implicit},
       }) {
    ItemRules rules = c.item_rules(k.base, "");
    EXPECT_EQ(rules.tags, k.tags) << k.base;
    EXPECT_EQ(rules.implicit_ids, k.implicits) << k.base;
  }
}

}  // namespace
}  // namespace halvorn
