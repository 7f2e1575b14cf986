#include "crafting/item_parser.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "item_data/base_item_catalog.h"

#include <re2/re2.h>

namespace halvorn {
namespace {

const std::string STORM_LOOP =
    "Item Class: Ring\n"
    "Rarity: Rare\n"
    "Storm Loop\n"
    "Sapphire Ring\n"
    "--------\n"
    "Item Level: 82\n"
    "--------\n"
    "{ Implicit Modifier }\n"
    "+24% to Cold Resistance\n"
    "--------\n"
    "{ Prefix Modifier }\n"
    "+45 to maximum Life\n"
    "{ Prefix Modifier }\n"
    "+12 to Strength\n"
    "+20 to maximum Mana\n"
    "{ Suffix Modifier }\n"
    "+38% to Fire Resistance (fractured)\n";

TEST(ItemParser, WorkedExample) {
  ItemSnapshot item = parse_item_text(STORM_LOOP);
  EXPECT_EQ(item.raw_text, STORM_LOOP);
  EXPECT_EQ(item.item_class, "Ring");
  EXPECT_EQ(item.rarity, "Rare");
  EXPECT_EQ(item.name, "Storm Loop Sapphire Ring");
  EXPECT_EQ(item.base_type, "Sapphire Ring");
  EXPECT_EQ(item.item_level, 82);
  EXPECT_TRUE(item.fractured);
  EXPECT_FALSE(item.corrupted);
  EXPECT_EQ(item.tags, (std::set<std::string>{"ring", "default"}));
  EXPECT_TRUE(item.implicit_ids.empty());
  EXPECT_EQ(item.max_prefix_modifiers, 3);
  EXPECT_EQ(item.max_suffix_modifiers, 3);
  EXPECT_EQ(item.max_explicit_modifiers, 6);
  EXPECT_EQ(item.open_explicit_slots(), 3);
  std::vector<ItemModifier> expected{
      {"+24% to Cold Resistance", "implicit", "standard"},
      {"+45 to maximum Life", "prefix", "standard"},
      {"+12 to Strength +20 to maximum Mana", "prefix", "standard"},
      {"+38% to Fire Resistance", "suffix", "fractured"},
  };
  EXPECT_EQ(item.modifiers, expected);
  EXPECT_EQ(item.prefixes().size(), 2u);
  EXPECT_EQ(item.suffixes().size(), 1u);
  EXPECT_EQ(item.implicits().size(), 1u);
  EXPECT_EQ(item.explicit_modifiers().size(), 3u);
  EXPECT_EQ(item.fractured_modifiers(), std::vector<ItemModifier>{expected[3]});
  EXPECT_EQ(item.summary(),
            "Storm Loop Sapphire Ring  |  Ring  |  ilvl 82  |  3/6 Explicit  |  2/3 Prefix  |  "
            "1/3 Suffix  |  1 Implicit  |  Fractured: Yes");
}

TEST(ItemParser, StateTextOfWorkedExample) {
  struct Case {
    const char* state;
    std::string expected;
  };
  for (const Case& c : {
           Case{"Fractured", "+38% to Fire Resistance"},
           Case{"Implicit", "+24% to Cold Resistance"},
           Case{
               "Standard",
               "+24% to Cold Resistance\n+45 to maximum Life\n+12 to Strength +20 to maximum Mana"},
           Case{"  STANDARD ",
                "+24% to Cold Resistance\n+45 to maximum Life\n+12 to Strength "
                "+20 to maximum Mana"},
           Case{"Desecrated", ""},
           Case{"Enchanted", ""},
           Case{"Any", STORM_LOOP},
           Case{"", STORM_LOOP},
           Case{"nonsense", ""},
       }) {
    EXPECT_EQ(text_for_state(STORM_LOOP, c.state), c.expected) << c.state;
  }
}

TEST(ItemParser, EmptyTextGivesEveryDefault) {
  ItemSnapshot item = parse_item_text("");
  EXPECT_EQ(item.item_class, "Unknown");
  EXPECT_EQ(item.rarity, "Unknown");
  EXPECT_EQ(item.name, "Unknown item");
  EXPECT_EQ(item.base_type, "Unknown base");
  EXPECT_EQ(item.item_level, 0);
  EXPECT_TRUE(item.modifiers.empty());
  EXPECT_FALSE(item.fractured);
  EXPECT_FALSE(item.corrupted);
  EXPECT_EQ(item.tags, std::set<std::string>{"default"});
  EXPECT_EQ(item.summary(),
            "Unknown item  |  Unknown  |  ilvl ?  |  0/6 Explicit  |  0/3 Prefix  |  0/3 Suffix  "
            "|  0 Implicit  |  Fractured: No");
}

TEST(ItemParser, NameLines) {
  struct Case {
    std::string text;
    std::string name;
    std::string base;
  };
  for (const Case& c : {
           Case{"Rarity: Rare\n--------\nStorm Loop\n", "Unknown item", "Unknown base"},
           Case{"Item Class: Rings\nRarity: Magic\nGlowing Sapphire Ring of the Whale\n--------\n",
                "Glowing Sapphire Ring of the Whale", "Glowing Sapphire Ring of the Whale"},
           Case{"Rarity: Rare\r\n  Storm Loop  \r\n\r\nSapphire Ring\r\n--------\r\n",
                "Storm Loop Sapphire Ring", "Sapphire Ring"},
           Case{" Rarity: Rare\nStorm Loop\n", "Unknown item", "Unknown base"},
           Case{"no rarity here\nStorm Loop\n", "Unknown item", "Unknown base"},
           // The notice of an item the character cannot use stands alone before the names.
           Case{"Item Class: Gloves\nRarity: Unique\n"
                "You cannot use this item. Its stats will be ignored\n--------\n"
                "Hateforge\nMoulded Mitts\n--------\nItem Level: 82\n",
                "Hateforge Moulded Mitts", "Moulded Mitts"},
           Case{"Rarity: Normal\r\n  You cannot use this item. Its stats will be ignored \r\n"
                "--------\r\nFire Quiver\r\n--------\r\n",
                "Fire Quiver", "Fire Quiver"},
           Case{"Rarity: Normal\nYou cannot use this item. Its stats will be ignored\n",
                "Unknown item", "Unknown base"},
           Case{"Rarity: Normal\nYou cannot use this item. Its stats will be ignored\n--------\n"
                "--------\nFire Quiver\n",
                "Unknown item", "Unknown base"},
           // Not alone in its section, the line is a name line like any other.
           Case{"Rarity: Normal\nFire Quiver\nYou cannot use this item. Its stats will be ignored\n"
                "--------\nItem Level: 8\n",
                "Fire Quiver You cannot use this item. Its stats will be ignored",
                "You cannot use this item. Its stats will be ignored"},
       }) {
    auto [name, base] = item_names(c.text);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(base, c.base) << c.text;
  }
}

// Each case: an item text and the blocks it must give.
struct BlockCase {
  const char* label;
  std::string text;
  std::vector<ItemModifier> blocks;
};

TEST(ItemParser, ModifierBlocks) {
  const std::vector<BlockCase> cases{
      {"markers: last one decides, both removed",
       "{ Prefix Modifier }\n+10 to Armour (desecrated)\n+5% increased Armour (fractured)\n"
       "{ Prefix Modifier }\n+10 to Armour (fractured)\n+5% increased Armour (Desecrated)\n",
       {{"+10 to Armour +5% increased Armour", "prefix", "fractured"},
        {"+10 to Armour +5% increased Armour", "prefix", "desecrated"}}},
      {"identity lines inside a block are skipped",
       "{ Suffix Modifier }\nItem Class: Rings\nRarity: Rare\n+5 to Dexterity\n",
       {{"+5 to Dexterity", "suffix", "standard"}}},
      {"ten hyphens separate",
       "{ Suffix Modifier }\n+5 to Dexterity\n----------\n+7 to Strength\n",
       {{"+5 to Dexterity", "suffix", "standard"}}},
      {"an unknown brace line is an ordinary line",
       "{ Prefix Modifier }\n+5 to Dexterity\n{ Enhancement }\n+7 to Strength\n",
       {{"+5 to Dexterity { Enhancement } +7 to Strength", "prefix", "standard"}}},
      // A unique's own modifiers are blocks of their own, with the usual state rules.
      {"unique modifiers",
       "{ Implicit Modifier }\n20% of Flask Recovery applied Instantly\n--------\n"
       "{ Unique Modifier }\nLegacy of Diamond(Amethyst-Topaz) \xE2\x80\x94 Unscalable Value\n"
       "{ Unique Modifier \xE2\x80\x94 Evasion }\n+100 to Evasion Rating\n"
       "50% increased Evasion Rating\n"
       "{ unique modifier }\n+20 to Strength (fractured)\n"
       "{ Unique Modifier }\n+7% to Chaos Resistance (desecrated)\n--------\nFlavour text\n",
       {{"20% of Flask Recovery applied Instantly", "implicit", "standard"},
        {"Legacy of Diamond(Amethyst-Topaz) \xE2\x80\x94 Unscalable Value", "unique", "standard"},
        {"+100 to Evasion Rating 50% increased Evasion Rating", "unique", "standard"},
        {"+20 to Strength", "unique", "fractured"},
        {"+7% to Chaos Resistance", "unique", "desecrated"}}},
      {"blank lines do not end a block, text after the brace is ignored",
       "  { implicit modifier } trailing\n\n+5 to Dexterity\n\n\n+7 to Strength\n",
       {{"+5 to Dexterity +7 to Strength", "implicit", "standard"}}},
      {"lines outside blocks are ignored", "Item Level: 80\n+5 to Dexterity\n", {}},
      {"enchant, corrupted and desecrated headers keep their state without a side",
       "{ Enchant Modifier }\nAllocates Cooked\n{ Corrupted Modifier }\n+1 to Level\n"
       "{ Desecrated Modifier }\nHidden\n",
       {{"Allocates Cooked", "unknown", "enchanted"},
        {"+1 to Level", "unknown", "corrupted"},
        {"Hidden", "unknown", "desecrated"}}},
      // The forms current clients write, with a source word before the kind.
      {"qualified headers",
       "{ Prefix Modifier \"Lady's\" (Tier: 5) }\n+30(30-33) to Spirit\n"
       "{ Fractured Suffix Modifier \"of the Ice\" (Tier: 2) \xE2\x80\x94 Elemental, Cold }\n"
       "+37(36-40)% to Cold Resistance\n"
       "{ Desecrated Prefix Modifier \"Kurgal's\" (Tier: 1) \xE2\x80\x94 Mana, Armour }\n"
       "+90 to maximum Mana\n"
       "{ Crafted Suffix Modifier \"of the Essence\" \xE2\x80\x94 Attack }\n"
       "+10% to Attack Speed\n"
       "{ Desecrated Suffix Modifier \"of Amanamu\" (Tier: 1) }\n+17% to Chaos Resistance\n",
       {{"+30(30-33) to Spirit", "prefix", "standard"},
        {"+37(36-40)% to Cold Resistance", "suffix", "fractured"},
        {"+90 to maximum Mana", "prefix", "desecrated"},
        {"+10% to Attack Speed", "suffix", "standard"},
        {"+17% to Chaos Resistance", "suffix", "desecrated"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(modifier_blocks(c.text), c.blocks) << c.label;
}

// A unique's own modifiers take explicit slots but are neither prefixes nor suffixes, and the
// implicit state text leaves them out.
TEST(ItemParser, UniqueModifiersCountAsExplicit) {
  const std::string text =
      "Item Class: Belts\nRarity: Unique\nMageblood\nUtility Belt\n--------\n"
      "Item Level: 80\n--------\n{ Implicit Modifier }\n20% of Flask Recovery applied Instantly\n"
      "--------\n{ Unique Modifier }\nLegacy of Diamond\n{ Unique Modifier }\n"
      "+30% to Fire Resistance (fractured)\n";
  ItemSnapshot item = parse_item_text(text);
  EXPECT_EQ(item.explicit_modifiers().size(), 2u);
  EXPECT_TRUE(item.prefixes().empty());
  EXPECT_TRUE(item.suffixes().empty());
  EXPECT_EQ(item.implicits().size(), 1u);
  EXPECT_EQ(item.open_explicit_slots(), 4);
  EXPECT_EQ(item.summary(),
            "Mageblood Utility Belt  |  Belts  |  ilvl 80  |  2/6 Explicit  |  0/3 Prefix  |  "
            "0/3 Suffix  |  1 Implicit  |  Fractured: Yes");
  EXPECT_EQ(text_for_state(text, "Implicit"), "20% of Flask Recovery applied Instantly");
  EXPECT_EQ(text_for_state(text, "Standard"),
            "20% of Flask Recovery applied Instantly\nLegacy of Diamond");
  EXPECT_EQ(text_for_state(text, "Fractured"), "+30% to Fire Resistance");
}

TEST(ItemParser, FracturedAndCorruptedFlags) {
  struct Case {
    std::string text;
    bool fractured;
    bool corrupted;
  };
  for (const Case& c : {
           Case{"Rarity: Rare\nCorrupted\r\nNote: x", false, true},
           Case{"Rarity: Rare\nCorrupted\nNote: x", false, true},
           Case{"Rarity: Rare\nCORRUPTED", false, true},
           Case{"Rarity: Rare\nCorrupted Essence\n", false, false},
           Case{"Rarity: Rare\n Corrupted\n", false, false},
           Case{"Adds FRACTURED wording anywhere\n", true, false},
           Case{"Fractured Item", true, false},
       }) {
    ItemSnapshot item = parse_item_text(c.text);
    EXPECT_EQ(item.fractured, c.fractured) << c.text;
    EXPECT_EQ(item.corrupted, c.corrupted) << c.text;
  }
}

TEST(ItemParser, IdentityLinesWithCarriageReturnsAndCase) {
  ItemSnapshot item =
      parse_item_text("item class:   Body Armours  \r\nRARITY: Magic\r\nItem Level: 0077\r\n");
  EXPECT_EQ(item.item_class, "Body Armours");
  EXPECT_EQ(item.rarity, "Magic");
  EXPECT_EQ(item.item_level, 77);
}

TEST(ItemParser, PlainCopyHasNoModifiers) {
  const std::string plain =
      "Item Class: Rings\nRarity: Rare\nStorm Loop\nSapphire Ring\n"
      "--------\n+45 to maximum Life\n";
  EXPECT_TRUE(parse_item_text(plain).modifiers.empty());
  EXPECT_EQ(text_for_state(plain, "Standard"), plain);
  EXPECT_EQ(text_for_state(plain, "Any"), plain);
  for (const char* state : {"Fractured", "Desecrated", "Implicit"})
    EXPECT_EQ(text_for_state(plain, state), "") << state;
}

TEST(ItemParser, StateAliasesAndImplicitOfAnyState) {
  const std::string text =
      "{ Enchant Modifier }\nAllocates Cooked\n{ Corrupted Modifier }\n+1 to Level\n"
      "{ Implicit Modifier }\n+5 to Strength (fractured)\n";
  EXPECT_EQ(text_for_state(text, "Enchantment"), "Allocates Cooked");
  EXPECT_EQ(text_for_state(text, "corruption"), "+1 to Level");
  EXPECT_EQ(text_for_state(text, "Implicit"), "+5 to Strength");
  EXPECT_EQ(text_for_state(text, "Standard"), "");
}

// Plural classes as the game writes them find their class tags; the old singular form still
// does; a class outside the table gives only "default".
TEST(ItemParser, ClassTagsWithoutCatalog) {
  struct Case {
    const char* item_class;
    std::set<std::string> tags;
  };
  for (const Case& c : {
           Case{"Ring", {"ring", "default"}},
           Case{"Rings", {"ring", "default"}},
           Case{"Body Armours", {"body_armour", "armour", "default"}},
           Case{"Quarterstaves", {"warstaff", "staff", "weapon", "two_hand_weapon", "default"}},
           Case{"Foci", {"focus", "default"}},
           Case{"Stackable Currency", {"default"}},
       }) {
    ItemSnapshot item = parse_item_text(std::string("Item Class: ") + c.item_class + "\n");
    EXPECT_EQ(item.tags, c.tags) << c.item_class;
    EXPECT_EQ(item.item_class, c.item_class);
  }
}

TEST(ItemParser, CatalogGivesCapacities) {
  auto data = decode_game_export(
      R"({"Wide": {"stats": [{"id": "local_maximum_prefixes_allowed_+", "min": 1, "max": 1}]}})",
      R"({"M/A": {"name": "Gold Ring", "tags": ["ring", "gold"], "implicits": ["Wide", "Other"]}})");
  BaseItemCatalog catalog(*data);
  ItemSnapshot item = parse_item_text(
      "Item Class: Rings\nRarity: Magic\nGlowing Gold Ring of the Whale\n", &catalog);
  EXPECT_EQ(item.base_type, "Gold Ring");  // the base inside the magic name
  EXPECT_EQ(item.name, "Glowing Gold Ring of the Whale");
  EXPECT_EQ(item.tags, (std::set<std::string>{"ring", "gold", "default"}));
  EXPECT_EQ(item.implicit_ids, (std::vector<std::string>{"Wide", "Other"}));
  EXPECT_EQ(item.max_prefix_modifiers, 4);
  EXPECT_EQ(item.max_suffix_modifiers, 3);
  EXPECT_EQ(item.max_explicit_modifiers, 7);
}

}  // namespace
}  // namespace halvorn

namespace halvorn {
namespace {

// The header form, as a regular expression, decides what opens a block; the parser's scan of
// it must agree on every line shape.
TEST(ItemParser, HeaderFormAgreesWithItsExpression) {
  const RE2 header(
      R"((?i)^\{\s*(?:(?:Fractured|Desecrated|Crafted)\s+)?(Prefix|Suffix|Implicit|Enchant|Corrupted|Desecrated|Unique)[^}]*\})");
  for (std::string line : {
           "{ Prefix Modifier }",
           "{Prefix}",
           "{ prefix",
           "{ PREFIX MODIFIER } tail",
           "{ Fractured Suffix Modifier \"of the Ice\" (Tier: 2) }",
           "{ fractured  SUFFIX modifier }",
           "{ Desecrated Prefix Modifier \"Kurgal's\" }",
           "{ Desecrated Modifier }",
           "{ Desecrated }",
           "{ Crafted Suffix Modifier \"of the Essence\" \xE2\x80\x94 Attack }",
           "{ Crafted Modifier }",
           "{ Fractured Modifier }",
           "{ Enchantment }",
           "{ Corruption Enhancement \xE2\x80\x94 Mana }",
           "{ Corrupted Implicit Modifier }",
           "{ Unique Modifier }",
           "{ Unique Modifier \xE2\x80\x94 Evasion }",
           "{ Fractured Unique Modifier }",
           "{ Uniquely }",
           "{ Enhancement }",
           "{ Implicit Modifier \xE2\x80\x94 Charm }",
           "{ \xC5\xBFuffix Modifier }",
           "{\tSuffix }",
           "{ Fractured}",
           "{ FracturedSuffix }",
           "{ Twice Corrupted Modifier }",
           "{ Sanctified Prefix Modifier }",
           "{}",
           "{ Suffix Modifier",
       }) {
    re2::StringPiece kind;
    bool is_header = RE2::PartialMatch(line, header, &kind);
    auto blocks = modifier_blocks(line + "\nbody line\n");
    ASSERT_EQ(blocks.size(), is_header ? 1u : 0u) << line;
    if (!is_header) continue;
    std::string folded = fold(std::string_view(kind.data(), kind.size()));
    bool side =
        folded == "prefix" || folded == "suffix" || folded == "implicit" || folded == "unique";
    EXPECT_EQ(blocks[0].generation, side ? folded : "unknown") << line;
  }
}

}  // namespace
}  // namespace halvorn
