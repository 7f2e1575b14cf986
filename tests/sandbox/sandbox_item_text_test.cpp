// The sandbox's item texts have the structure of the game's, and real item texts can be placed.

#include <gtest/gtest.h>

#include <regex>

#include "common/text.h"
#include "crafting/item_parser.h"
#include "crafting_engine/item_from_text.h"
#include "sandbox_test_support.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

using sandbox_test::rules;

CraftItem fractured_desecrated_rare(std::uint64_t seed) {
  CraftRng rng(seed);
  CraftItem item = make_sandbox_item(*rules(), rng, "Soldier Cuirass", 80);
  for (const char* currency : {"Orb of Transmutation", "Orb of Augmentation", "Regal Orb",
                               "Exalted Orb", "Fracturing Orb", "Preserved Rib", "Vaal Orb"}) {
    EXPECT_TRUE(rules()->apply_currency(currency, item, rng).applied) << currency;
  }
  return item;
}

TEST(SandboxItemText, AdvancedTextHasTheGamesLinesAndHeaders) {
  SANDBOX_REQUIRE_GAME_DATA();
  const CraftItem item = fractured_desecrated_rare(2);
  const std::string text = advanced_item_text(item);
  EXPECT_TRUE(contains(text, "\r\n"));
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  const auto lines = split_lines(text);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Item Class: Body Armours");
  EXPECT_EQ(lines[1], "Rarity: Rare");
  EXPECT_EQ(lines[3], "Soldier Cuirass");
  EXPECT_EQ(lines[4], "--------");
  EXPECT_EQ(lines.back(), "Fractured Item");
  const std::regex header(
      R"(\{ (Implicit Modifier|Corruption Enhancement|((Fractured|Desecrated) )?(Prefix|Suffix) Modifier "[^"]*"( \(Tier: \d+\))?) \})");
  const std::regex ranged_value(R"(-?\d+(\.\d+)?\(-?\d+(\.\d+)?--?\d+(\.\d+)?\))");
  bool saw_level = false, saw_corrupted = false, saw_requirement = false;
  int fractured_headers = 0, desecrated_headers = 0;
  for (std::string_view line : lines) {
    EXPECT_EQ(line, trim(line));
    if (starts_with(line, "-")) {
      EXPECT_EQ(line, "--------");
    }
    if (starts_with(line, "{")) {
      EXPECT_TRUE(std::regex_match(std::string(line), header)) << line;
      fractured_headers += starts_with(line, "{ Fractured");
      desecrated_headers += starts_with(line, "{ Desecrated");
    }
    EXPECT_FALSE(ends_with(line, "(fractured)") || ends_with(line, "(desecrated)")) << line;
    saw_level |= std::regex_match(std::string(line), std::regex(R"(Item Level: \d+)"));
    saw_requirement |= std::regex_match(std::string(line), std::regex(R"(Requires: Level \d+)"));
    saw_corrupted |= line == "Corrupted";
  }
  EXPECT_TRUE(saw_level && saw_corrupted && saw_requirement);
  EXPECT_EQ(fractured_headers, 1);
  EXPECT_LE(desecrated_headers, 1);  // the desecrated one may be the fractured one
  EXPECT_TRUE(std::regex_search(text, ranged_value));
}

TEST(SandboxItemText, PlainTextHasNoHeadersAndMarksLinesInstead) {
  SANDBOX_REQUIRE_GAME_DATA();
  const CraftItem item = fractured_desecrated_rare(2);
  const std::string text = plain_item_text(item);
  EXPECT_FALSE(contains(text, "{"));
  EXPECT_FALSE(std::regex_search(text, std::regex(R"(\d\(\d)")));
  EXPECT_TRUE(contains(text, " (implicit)\r\n") || item.implicits.empty());
  EXPECT_TRUE(contains(text, " (fractured)\r\n"));
  EXPECT_TRUE(contains(text, " (desecrated)\r\n") || item.explicits.back().fractured);
  EXPECT_TRUE(contains(text, "\r\nCorrupted\r\n"));
}

TEST(SandboxItemText, ReducedWordingsShowTheirRangeTheOtherWayRoundAsTheGameDoes) {
  SANDBOX_REQUIRE_GAME_DATA();
  CraftRng rng(1);
  const CraftItem armour =
      make_sandbox_item(*rules(), rng, "Soldier Cuirass", 80, "Rare", {"ReducedBleedDuration3"});
  const auto lines = modifier_lines(armour.explicits.front(), true);
  ASSERT_EQ(lines.size(), 1u);
  std::smatch match;
  ASSERT_TRUE(std::regex_match(
      lines[0], match, std::regex(R"((\d+)\(50-46\)% reduced Duration of Bleeding on You)")));
  EXPECT_GE(std::stoi(match[1]), 46);
  EXPECT_LE(std::stoi(match[1]), 50);
  EXPECT_EQ(modifier_lines(armour.explicits.front(), false)[0],
            match[1].str() + "% reduced Duration of Bleeding on You");
}

TEST(SandboxItemText, RolledValuesAreWrittenAsTheGameWritesThem) {
  struct Case {
    double value;
    int decimals;
    const char* shown;
  };
  for (const auto& c : std::vector<Case>{{90, 0, "90"},
                                         {4.8, 2, "4.8"},
                                         {7.59, 1, "7.6"},
                                         {-6, 0, "-6"},
                                         {0.05, 2, "0.05"},
                                         {5.0, 2, "5"}}) {
    EXPECT_EQ(format_rolled_value(c.value, c.decimals), c.shown);
  }
}

// Real advanced copies placed into the sandbox come back out reading the same.
TEST(SandboxItemText, RealAdvancedTextsPlacedInTheSandboxReadTheSame) {
  SANDBOX_REQUIRE_GAME_DATA();
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(sandbox_test::item_samples_dir())) {
    const std::string text = sandbox_test::read_file(entry.path());
    // Equipment in the newer advanced form (older copies also suffix implicits with a marker).
    if (!contains(text, "Modifier \"") || contains(text, "(implicit)") ||
        contains(text, "Item Class: Tablet") || contains(text, "Item Class: Waystones")) {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    const CraftItem item = sandbox_item_from_game_text(*rules(), text);
    const ItemSnapshot original = parse_item_text(text);
    const ItemSnapshot placed = parse_item_text(advanced_item_text(item));
    EXPECT_EQ(placed.item_class, original.item_class);
    EXPECT_EQ(placed.rarity, original.rarity);
    EXPECT_EQ(placed.name, original.name);
    EXPECT_EQ(placed.base_type, original.base_type);
    EXPECT_EQ(placed.item_level, original.item_level);
    EXPECT_EQ(placed.corrupted, original.corrupted);
    EXPECT_EQ(placed.fractured, original.fractured);
    ASSERT_EQ(placed.modifiers.size(), original.modifiers.size());
    for (std::size_t i = 0; i < placed.modifiers.size(); ++i) {
      EXPECT_EQ(placed.modifiers[i].text, original.modifiers[i].text);
      EXPECT_EQ(placed.modifiers[i].generation, original.modifiers[i].generation);
      EXPECT_EQ(placed.modifiers[i].state, original.modifiers[i].state);
    }
    ++compared;
  }
  EXPECT_GE(compared, 20);
}

TEST(SandboxItemText, APlacedRealItemKeepsCraftingByItsTiers) {
  SANDBOX_REQUIRE_GAME_DATA();
  const auto path =
      sandbox_test::item_samples_dir() / "040-rare-rings-miracle-grip-amethyst-ring-adv.txt";
  REQUIRE_SHIPPED_DATA(std::filesystem::exists(path), "The item sample " << path << " is missing.");
  CraftItem ring = sandbox_item_from_game_text(*rules(), sandbox_test::read_file(path));
  EXPECT_EQ(ring.explicits.size(), 6u);
  int matched = 0;
  for (const auto& modifier : ring.explicits) matched += !modifier.mod_id.empty();
  EXPECT_GE(matched, 5);
  CraftRng rng(3);
  EXPECT_FALSE(rules()->apply_currency("Exalted Orb", ring, rng).applied);  // full
  ASSERT_TRUE(rules()->apply_currency("Chaos Orb", ring, rng).applied);
  EXPECT_EQ(ring.explicits.size(), 6u);
  // Plain copies are matched line by line.
  const auto plain =
      sandbox_test::item_samples_dir() / "039-rare-rings-miracle-grip-amethyst-ring.txt";
  if (std::filesystem::exists(plain)) {
    const CraftItem same = sandbox_item_from_game_text(*rules(), sandbox_test::read_file(plain));
    EXPECT_EQ(same.explicits.size(), 6u);
    EXPECT_EQ(same.implicits.size(), 1u);
    EXPECT_EQ(plain_item_text(same).find("+108 to Evasion Rating") != std::string::npos, true);
  }
}

TEST(SandboxItemText, TextsThatAreNoItemAreNotPlaced) {
  for (const char* text : {"", "hello", "Item Class: Rings\nno rarity line"}) {
    EXPECT_FALSE(craft_item_from_text(*rules(), text).has_value()) << text;
  }
}

}  // namespace
}  // namespace halvorn
