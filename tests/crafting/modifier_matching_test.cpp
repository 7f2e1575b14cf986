#include "crafting/modifier_matching.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <thread>

namespace halvorn {
namespace {

using Json = nlohmann::ordered_json;

const std::string STORM_LOOP =
    "Item Class: Ring\nRarity: Rare\nStorm Loop\nSapphire Ring\n--------\nItem Level: 82\n"
    "--------\n{ Implicit Modifier }\n+24% to Cold Resistance\n--------\n{ Prefix Modifier }\n"
    "+45 to maximum Life\n{ Prefix Modifier }\n+12 to Strength\n+20 to maximum Mana\n"
    "{ Suffix Modifier }\n+38% to Fire Resistance (fractured)\n";

CraftTarget target(Json json) { return CraftTarget(std::move(json)); }

const CraftTarget A =
    target({{"text", "+#% to Fire Resistance"}, {"state", "Fractured"}, {"min_value", 30}});
const CraftTarget B = target({{"text", "# to maximum Life"}, {"state", "Any"}});
const CraftTarget C = target({{"text", "+# to Strength"},
                              {"generation", "prefix"},
                              {"state", "Standard"},
                              {"min_value", 15}});

TEST(ModifierMatching, WorkedExample) {
  EXPECT_EQ(find_modifier_match(STORM_LOOP, {A}), "+#% to Fire Resistance (38)");
  EXPECT_EQ(find_modifier_match(STORM_LOOP, {B}), "# to maximum Life");
  EXPECT_EQ(find_modifier_match(STORM_LOOP, {C}), std::nullopt);
  EXPECT_EQ(find_modifier_match(STORM_LOOP, {C, B, A}), "# to maximum Life");
  EXPECT_EQ(find_modifier_matches(STORM_LOOP, {A, B, C}),
            (std::vector<std::string>{"+#% to Fire Resistance (38)", "# to maximum Life"}));
  EXPECT_EQ(find_craft_goal_match(STORM_LOOP, {A, B, C}, "Any selected", 1, "All"),
            "2/1 targets: +#% to Fire Resistance (38), # to maximum Life");
  EXPECT_EQ(find_craft_goal_match(STORM_LOOP, {A, B, C}, "All selected", 1, "All"), std::nullopt);
  EXPECT_EQ(find_craft_goal_match(STORM_LOOP, {A, B, C}, "At least", 2, "Suffix"),
            "2/2 targets: +#% to Fire Resistance (38), # to maximum Life");
}

// A unique's own modifiers are no implicits: an implicit target does not find them, a standard
// one does, and the implicit before them is still found.
TEST(ModifierMatching, UniqueModifiersAreNoImplicits) {
  const std::string mageblood =
      "Item Class: Belts\nRarity: Unique\nMageblood\nUtility Belt\n--------\n"
      "{ Implicit Modifier }\nHas 3(1-3) Charm Slots\n--------\n{ Unique Modifier }\n"
      "All Mage's Legacies have 37(25-50)% increased effect per duplicate Mage's Legacy you have\n";
  const CraftTarget legacy_implicit =
      target({{"text", "#% increased effect per duplicate"}, {"state", "Implicit"}});
  const CraftTarget legacy_standard = target(
      {{"text", "#% increased effect per duplicate"}, {"state", "Standard"}, {"min_value", 30}});
  const CraftTarget slots = target({{"text", "Has # Charm Slots"}, {"state", "Implicit"}});
  EXPECT_EQ(find_modifier_match(mageblood, {legacy_implicit}), std::nullopt);
  EXPECT_EQ(find_modifier_match(mageblood, {legacy_standard}),
            "#% increased effect per duplicate (37)");
  EXPECT_EQ(evaluate_craft_goal(mageblood, {legacy_implicit, slots, legacy_standard},
                                "All selected", 1, "All")
                .stop_text,
            std::nullopt);
  EXPECT_EQ(evaluate_craft_goal(mageblood, {legacy_implicit, slots, legacy_standard}, "At least", 2,
                                "All")
                .stop_text,
            "2/2 targets: Has # Charm Slots, #% increased effect per duplicate (37)");
}

TEST(ModifierMatching, PatternOfWorkedExample) {
  EXPECT_EQ(modifier_pattern("+#% to Fire Resistance", true),
            R"(\+([+-]?\d+(?:[.,]\d+)?)\%\s+to\s+Fire\s+Resistance)");
  EXPECT_EQ(modifier_pattern("Adds (3-5) to (10.5 - 20) Damage"),
            R"(Adds\s+[+-]?\d+(?:[.,]\d+)?\s+to\s+[+-]?\d+(?:[.,]\d+)?\s+Damage)");
}

TEST(ModifierMatching, CleanModifierText) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {
           Case{"+(5-8) to [Strength|Strength]", "+(5-8) to Strength"},
           Case{"[Spell|Spells] deal [Fire] damage", "Spells deal Fire damage"},
           Case{"  two\r\nlines \t here ", "two lines here"},
           Case{"", ""},
       }) {
    EXPECT_EQ(clean_modifier_text(c.in), c.out) << c.in;
  }
}

// One row: an item text, a target and the expected result.
struct MatchCase {
  const char* label;
  std::string item;
  Json target;
  std::optional<std::string> result;
};

TEST(ModifierMatching, EdgeCases) {
  const std::vector<MatchCase> cases{
      {"comma decimal",
       "12,5% increased Cast Speed",
       {{"text", "#% increased Cast Speed"}, {"min_value", 12.5}},
       "#% increased Cast Speed (12.5)"},
      {"thousands separator reads as a decimal comma",
       "1,000 to Armour",
       {{"text", "# to Armour"}, {"min_value", 0}},
       "# to Armour (1)"},
      {"sign belongs to the number",
       "-5 to maximum Life",
       {{"text", "# to maximum Life"}},
       "# to maximum Life"},
      {"literal plus needed", "12 to Strength", {{"text", "+# to Strength"}}, std::nullopt},
      {"case and whitespace ignored",
       "+45   TO\n maximum   life",
       {{"text", "+# to Maximum Life"}},
       "+# to Maximum Life"},
      {"matches across modifiers",
       "{ Prefix Modifier }\nfoo to\n{ Suffix Modifier }\nbar",
       {{"text", "foo to bar"}, {"state", "Standard"}},
       "foo to bar"},
      {"no placeholder: value from the matched text",
       "+1 to Level of all Spell Skills",
       {{"text", "+1 to Level of all Spell Skills"}, {"min_value", 2}},
       std::nullopt},
      {"only the first occurrence counts",
       "+10 to Strength\n+30 to Strength",
       {{"text", "+# to Strength"}, {"min_value", 20}},
       std::nullopt},
      {"exact value",
       "+30 to Strength",
       {{"text", "+# to Strength"}, {"min_value", 30}, {"max_value", 30}},
       "+# to Strength (30)"},
      {"above the maximum",
       "+31 to Strength",
       {{"text", "+# to Strength"}, {"max_value", "30"}},
       std::nullopt},
      {"numeric text limit",
       "+30 to Strength",
       {{"text", "+# to Strength"}, {"min_value", "30"}},
       "+# to Strength (30)"},
      {"empty text limit is no limit",
       "+3 to Strength",
       {{"text", "+# to Strength"}, {"min_value", ""}, {"max_value", nullptr}},
       "+# to Strength"},
      {"desecrated state on an item without any",
       "+30 to Strength",
       {{"text", "+# to Strength"}, {"state", "Desecrated"}},
       std::nullopt},
      {"range pattern",
       "Adds 4 to 12 Fire Damage",
       {{"text", "Adds (3-5) to (10-20) Fire Damage"}, {"min_value", 4}},
       "Adds (3-5) to (10-20) Fire Damage (4)"},
      {"stored pattern is returned uncleaned",
       "Spells deal Fire damage",
       {{"text", "[Spell|Spells] deal  Fire damage"}},
       "[Spell|Spells] deal  Fire damage"},
      {"empty pattern", "+30 to Strength", {{"text", ""}}, std::nullopt},
      {"absent pattern", "+30 to Strength", {{"state", "Any"}}, std::nullopt},
      {"metacharacters are literal",
       "Gain (x) [y] 5.5",
       {{"text", "Gain (x) [y] #"}},
       std::nullopt},
      {"metacharacters match themselves", "Gain (x) 5", {{"text", "Gain (x) #"}}, "Gain (x) #"},
      // Advanced copies print the tier range after every rolled value.
      {"roll range: plain value",
       "{ Prefix Modifier }\n+45(40-49) to maximum Life",
       {{"text", "# to maximum Life"}, {"min_value", 45}},
       "# to maximum Life (45)"},
      {"roll range: negative",
       "-6(-8--6)% maximum Player Resistances",
       {{"text", "#% maximum Player Resistances"}, {"max_value", -5}},
       "#% maximum Player Resistances (-6)"},
      {"roll range: reversed",
       "14(15-10)% reduced Charm Charges used",
       {{"text", "#% reduced Charm Charges used"}, {"min_value", 14}},
       "#% reduced Charm Charges used (14)"},
      {"roll range: decimals",
       "Leeches 9.78(9-9.9)% of Physical Damage as Life",
       {{"text", "Leeches #% of Physical Damage as Life"}, {"min_value", 9.5}},
       "Leeches #% of Physical Damage as Life (9.78)"},
      {"roll range: one of two numbers",
       "Adds 1 to 29(21-32) Lightning damage to Attacks",
       {{"text", "Adds # to # Lightning damage to Attacks"}, {"min_value", 1}},
       "Adds # to # Lightning damage to Attacks (1)"},
      {"roll range: no placeholder",
       "+3(1-3) to Level of all Spell Skills",
       {{"text", "+3 to Level of all Spell Skills"}, {"min_value", 3}},
       "+3 to Level of all Spell Skills (3)"},
      {"textual range stays",
       "Legacy of Diamond(Amethyst-Topaz)",
       {{"text", "Legacy of Diamond(Amethyst-Topaz)"}},
       "Legacy of Diamond(Amethyst-Topaz)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(find_modifier_match(c.item, {CraftTarget(c.target)}), c.result) << c.label;
}

TEST(ModifierMatching, SnapshotKeepsRangesAsCopied) {
  EXPECT_EQ(compact_for_matching("+45(40-49) to\r\n maximum Life"), "+45 to maximum Life");
  EXPECT_EQ(remove_roll_ranges("(3-5) to (10-20)"), "(3-5) to (10-20)");
}

TEST(ModifierMatching, GoalRules) {
  std::vector<CraftTarget> five;
  for (const char* stat : {"Strength", "Dexterity", "Intelligence", "Spirit", "Armour"})
    five.push_back(target({{"text", std::string("+# to ") + stat}}));
  const std::string item =
      "+1 to Strength +2 to Dexterity +3 to Intelligence +4 to Spirit +5 to Armour";
  EXPECT_EQ(find_craft_goal_match(item, five),
            "5/1 targets: +# to Strength, +# to Dexterity, +# to Intelligence +2 more");
  EXPECT_EQ(find_craft_goal_match(item, {}, "Any selected"), std::nullopt);
  EXPECT_EQ(find_craft_goal_match(item, {}, "All selected"), std::nullopt);
  std::vector<CraftTarget> suffix_only{
      target({{"text", "+# to Strength"}, {"generation", "suffix"}})};
  EXPECT_EQ(find_craft_goal_match(item, suffix_only, "Any selected", 1, "Prefix"), std::nullopt);
}

TEST(ModifierMatching, RequiredMatchCount) {
  struct Case {
    const char* rule;
    long long configured;
    long long count;
    long long required;
  };
  for (const Case& c :
       {Case{"At least", 5, 2, 2}, Case{"At least", 0, 2, 1}, Case{"At least", 2, 3, 2},
        Case{"All selected", 1, 4, 4}, Case{"Any selected", 3, 4, 1}, Case{"Any selected", 1, 0, 0},
        Case{"All selected", 1, -1, 0}}) {
    EXPECT_EQ(required_match_count(c.rule, c.configured, c.count), c.required)
        << c.rule << " " << c.configured << " " << c.count;
  }
}

TEST(ModifierMatching, SidesAndFilter) {
  struct Case {
    Json target;
    const char* side;
  };
  for (const Case& c :
       {Case{{{"generation", "prefix"}}, "Prefix"}, Case{{{"generation", " Suffix "}}, "Suffix"},
        Case{{{"generation", ""}, {"affix", "suffix"}}, "Suffix"},
        Case{{{"generation", nullptr}, {"affix", "Prefix"}}, "Prefix"},
        Case{{{"generation", "corrupted"}}, "Any"}, Case{{{"generation", "instilled"}}, "Any"},
        Case{Json::object(), "Any"}}) {
    EXPECT_EQ(target_generation(CraftTarget(c.target)), c.side) << c.target.dump();
  }
  std::vector<CraftTarget> targets{target({{"id", "p"}, {"generation", "prefix"}}),
                                   target({{"id", "s"}, {"generation", "suffix"}}),
                                   target({{"id", "a"}})};
  auto ids = [](const std::vector<CraftTarget>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t.id());
    return out;
  };
  EXPECT_EQ(ids(eligible_targets(targets, "All")), (std::vector<std::string>{"p", "s", "a"}));
  EXPECT_EQ(ids(eligible_targets(targets, "Prefix")), (std::vector<std::string>{"p", "a"}));
  EXPECT_EQ(ids(eligible_targets(targets, "Suffix")), (std::vector<std::string>{"s", "a"}));
}

TEST(ModifierMatching, ValueLabels) {
  struct Case {
    Json target;
    const char* label;
  };
  for (const Case& c : {Case{Json::object(), "Any value"},
                        Case{{{"min_value", 30}, {"max_value", "30.0"}}, "Exactly 30"},
                        Case{{{"min_value", 10.5}, {"max_value", 20}}, "10.5 to 20"},
                        Case{{{"min_value", 38.0}}, "At least 38"},
                        Case{{{"max_value", 1234567.0}}, "At most 1.23457e+06"},
                        Case{{{"min_value", ""}, {"max_value", nullptr}}, "Any value"},
                        Case{{{"min_value", "lots"}}, "Invalid limit"}}) {
    EXPECT_EQ(target_value_label(CraftTarget(c.target)), c.label) << c.target.dump();
  }
}

// A limit nobody could have typed in the value dialog (an edited settings file or profile):
// never thrown out of, never matched, and reported so the run stops before another click.
TEST(ModifierMatching, UnreadableLimitsStopTheRun) {
  const std::string item = "+45 to maximum Life";
  for (const Json& bad : {Json("high"), Json(true), Json::array({1}), Json::object(), Json("12,5"),
                          Json("inf"), Json("3 4")}) {
    CraftTarget life = target({{"text", "# to maximum Life"}, {"min_value", bad}});
    EXPECT_EQ(read_target_limit(bad).kind, TargetLimit::Kind::invalid) << bad.dump();
    EXPECT_EQ(find_modifier_match(item, {life}), std::nullopt) << bad.dump();
    CraftGoalEvaluation goal = evaluate_craft_goal(item, {life, B}, "Any selected", 1, "All");
    EXPECT_FALSE(goal.met());
    ASSERT_TRUE(goal.invalid_target_error.has_value());
    EXPECT_EQ(*goal.invalid_target_error,
              "Target \"# to maximum Life\" has an unreadable value limit: " + bad.dump());
    EXPECT_EQ(craft_goal_error({B, life}), goal.invalid_target_error);
  }
  for (const Json& good :
       {Json(45), Json(" 45 "), Json("+45"), Json("4.5e1"), Json("  "), Json()}) {
    EXPECT_NE(read_target_limit(good).kind, TargetLimit::Kind::invalid) << good.dump();
  }
  // A target the affix filter drops is not evaluated, so it does not stop the run.
  CraftTarget bad_suffix =
      target({{"text", "# to maximum Life"}, {"generation", "suffix"}, {"max_value", "x"}});
  CraftGoalEvaluation goal =
      evaluate_craft_goal(item, {bad_suffix, B}, "Any selected", 1, "Prefix");
  EXPECT_EQ(goal.stop_text, "1/1 targets: # to maximum Life");
  EXPECT_FALSE(goal.invalid_target_error.has_value());
}

TEST(ModifierMatching, PatternCacheIsSharedAcrossThreads) {
  auto first = modifier_regex("+# to Strength", true);
  EXPECT_EQ(first, modifier_regex("+# to Strength", true));
  EXPECT_NE(first, modifier_regex("+# to Strength", false));
  EXPECT_EQ(first->NumberOfCapturingGroups(), 1);
  EXPECT_EQ(modifier_regex("+# to Strength", false)->NumberOfCapturingGroups(), 0);
  std::vector<std::thread> threads;
  std::vector<int> hits(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &hits] {
      for (int i = 0; i < 200; ++i) {
        std::string text = "+# to Stat" + std::to_string(i % 50);
        if (RE2::PartialMatch("+7 to Stat" + std::to_string(i % 50), *modifier_regex(text, i % 2)))
          ++hits[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int count : hits) EXPECT_EQ(count, 200);
}

TEST(ModifierMatching, InvalidUtf8PatternNeverMatches) {
  EXPECT_EQ(find_modifier_match("+5 to \xff", {target({{"text", "+# to \xff"}})}), std::nullopt);
}

}  // namespace
}  // namespace halvorn

namespace halvorn {
namespace {

// The roll range rule is a regular expression; the matcher's scan of it must agree on any text.
TEST(ModifierMatching, RollRangeRemovalAgreesWithItsExpression) {
  const RE2 range(R"((\d)\([+-]?\d+(?:\.\d+)?-[+-]?\d+(?:\.\d+)?\))");
  const std::vector<std::string> pieces{"1", "23",  "(", ")",      "-", "+",
                                        ".", "4.5", "x", "9(1-2)", " "};
  int changed = 0;
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    size_t length = next() % 10;
    for (size_t i = 0; i < length; ++i) text += pieces[next() % pieces.size()];
    std::string expected = text;
    RE2::GlobalReplace(&expected, range, R"(\1)");
    ASSERT_EQ(remove_roll_ranges(text), expected) << text;
    changed += expected != text;
  }
  EXPECT_GT(changed, 100);  // the texts did hold ranges
}

}  // namespace
}  // namespace halvorn
