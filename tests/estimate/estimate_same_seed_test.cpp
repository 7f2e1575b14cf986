// A seed gives the same estimate as it always did: every field of the result for several items,
// currencies and goals, recorded from the simulation before it was made faster. Each case is a
// real copied item, so the goal is judged over what the game would show.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "crafting_engine/crafting_rules.h"
#include "estimate/cost_estimate.h"
#include "item_data/game_export.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

const CraftingRules& recorded_rules() {
  static const CraftingRules shared(load_game_export(HALVORN_GAME_DATA_DIR));
  return shared;
}

std::string recorded_item(const char* name) {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RecordedTarget {
  const char* text;
  const char* state = "Any";
  const char* min_value = "";
  const char* max_value = "";
  const char* generation = "";
};

CraftTarget recorded_target(const RecordedTarget& row) {
  CraftTarget::Json json{{"id", row.text}, {"text", row.text}, {"state", row.state}};
  if (*row.min_value) json["min_value"] = row.min_value;
  if (*row.max_value) json["max_value"] = row.max_value;
  if (*row.generation) json["generation"] = row.generation;
  return CraftTarget(json);
}

// Every field of a result but the note (checked by itself), doubles to the last bit.
std::string every_field(const EstimateDistribution& result) {
  auto number = [](double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return std::string(buffer);
  };
  auto maybe = [](const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("-");
  };
  std::string out = "runs=" + std::to_string(result.runs) + " hits=" + std::to_string(result.hits) +
                    " mean=" + (result.mean ? number(*result.mean) : "-") +
                    " median=" + maybe(result.median) + " p90=" + maybe(result.p90) +
                    " p99=" + maybe(result.p99) + " never=" + number(result.never_hit_share) +
                    " width=" + std::to_string(result.bucket_width) + " buckets=";
  for (std::size_t i = 0; i < result.buckets.size(); ++i) {
    out += (i ? "," : "") + std::to_string(result.buckets[i]);
  }
  out += " beyond=" + std::to_string(result.beyond_buckets) +
         " cap=" + std::to_string(result.application_cap) +
         " cancelled=" + std::to_string(result.cancelled);
  return out;
}

struct RecordedCase {
  const char* what;
  const char* item;
  const char* currency;
  std::vector<RecordedTarget> targets;
  const char* rule;
  long long count;
  const char* affix_filter;
  std::uint64_t seed;
  int runs;
  int cap;
  const char* expected;
};

constexpr const char* RING = "041-rare-rings-rune-loop-prismatic-ring-adv.txt";
constexpr const char* BOOTS = "018-rare-boots-eagle-tread-fortress-sabatons-adv.txt";
constexpr const char* WAND = "048-rare-wands-doom-bite-withered-wand-adv.txt";
constexpr const char* BUCKLER = "070-magic-bucklers-hale-wooden-buckler.txt";
constexpr const char* NORMAL_RING = "086-normal-rings-breach-ring.txt";

const std::vector<RecordedCase>& recorded_cases() {
  static const std::vector<RecordedCase> cases{
      {"chaos, any of two",
       RING,
       "Chaos Orb",
       {{"+#% to Fire Resistance"}, {"+# to maximum Life"}},
       "Any selected",
       1,
       "All",
       7,
       10000,
       ESTIMATE_APPLICATION_CAP,
       "runs=10000 hits=10000 mean=11.5753 median=8 p90=26 p99=51 never=0 width=2 "
       "buckets=1631,1378,1129,1028,810,631,562,420,421,317,292,224,184,189,148,109,89,84,58,48,35,"
       "38,22,26,22,9 beyond=96 cap=5000 cancelled=0"},
      {"chaos, all of two with limits",
       RING,
       "Chaos Orb",
       {{"+#% to Fire Resistance", "Any", "30"}, {"+# to maximum Life", "Any", "", "80"}},
       "All selected",
       1,
       "All",
       3,
       1500,
       400,
       "runs=1500 hits=848 mean=173.36320754716982 median=335 p90=- p99=- "
       "never=0.43466666666666665 width=14 "
       "buckets=29,43,40,39,52,35,40,31,39,33,35,27,27,40,30,33,27,21,23,20,26,20,19,21,26,17,22,"
       "21,12 beyond=0 cap=400 cancelled=0"},
      {"chaos, two of three, prefixes only",
       BOOTS,
       "Greater Chaos Orb",
       {{"+# to maximum Life", "Any", "", "", "Prefix"},
        {"#% increased Evasion Rating", "Any", "", "", "Prefix"},
        {"#% increased Armour", "Any", "", "", "Prefix"},
        {"+#% to Cold Resistance", "Any", "", "", "Suffix"}},
       "At least",
       2,
       "Prefix",
       19,
       1500,
       600,
       "runs=1500 hits=1493 mean=96.497655726724716 median=70 p90=223 p99=469 "
       "never=0.0046666666666666671 width=16 "
       "buckets=217,192,179,131,107,106,84,81,69,49,40,43,29,24,27,18,15,13,7,9,2,10,7,6,3,5,5,2,3,"
       "2 beyond=8 cap=600 cancelled=0"},
      {"a bare number reads the requirement line first",
       RING,
       "Chaos Orb",
       {{"#", "Any", "50"}},
       "Any selected",
       1,
       "All",
       5,
       1500,
       300,
       "runs=1500 hits=1500 mean=5.8259999999999996 median=4 p90=12 p99=27 never=0 width=1 "
       "buckets=278,206,171,149,132,93,71,77,55,54,33,33,25,15,13,21,9,7,7,5,9,7,5,4,3,1,2 "
       "beyond=15 cap=300 cancelled=0"},
      {"a wording over two lines of one modifier",
       RING,
       "Chaos Orb",
       {{"#% increased Mana Regeneration Rate #% increased Light Radius", "Any", "10"}},
       "Any selected",
       1,
       "All",
       8,
       1500,
       300,
       "runs=1500 hits=1485 mean=69.727272727272734 median=50 p90=163 p99=300 never=0.01 width=10 "
       "buckets=107,179,183,155,128,92,81,75,72,63,53,42,37,33,19,20,25,18,14,16,12,16,6,10,5,5,3,"
       "7,4,5 beyond=0 cap=300 cancelled=0"},
      {"the standard state with a limit",
       RING,
       "Perfect Chaos Orb",
       {{"+#% to Cold Resistance", "Standard", "16"}},
       "Any selected",
       1,
       "All",
       9,
       1500,
       300,

       "runs=1500 hits=1500 mean=20.132000000000001 median=15 p90=42 p99=76 never=0 width=3 "
       "buckets=42,196,180,181,164,123,117,86,75,40,46,32,36,37,24,17,21,13,11,13,4,13,4,7,2,1 "
       "beyond=15 cap=300 cancelled=0"},
      {"divine, a value limit",
       RING,
       "Divine Orb",
       {{"+# to Evasion Rating", "Any", "150"}},
       "Any selected",
       1,
       "All",
       2,
       3000,
       ESTIMATE_APPLICATION_CAP,
       "runs=3000 hits=3000 mean=14.354666666666667 median=10 p90=33 p99=66 never=0 width=3 "
       "buckets=569,496,405,306,245,182,156,114,86,83,76,34,58,38,22,30,18,13,12,13,4,12 beyond=28 "
       "cap=5000 cancelled=0"},
      {"exalt onto an open slot",
       BOOTS,
       "Exalted Orb",
       {{"+# to maximum Life"}, {"+#% to Lightning Resistance", "Standard"}},
       "Any selected",
       1,
       "All",
       4,
       3000,
       ESTIMATE_APPLICATION_CAP,
       "runs=3000 hits=1759 mean=2.6253553155201819 median=4 p90=- p99=- never=0.41366666666666668 "
       "width=1 buckets=414,371,434,540 beyond=0 cap=5000 cancelled=0"},
      {"a bone, the desecrated state",
       WAND,
       "Preserved Jawbone",
       {{"#% increased Spell Damage", "Desecrated"}, {"#% increased Cast Speed", "Desecrated"}},
       "Any selected",
       1,
       "All",
       6,
       3000,
       ESTIMATE_APPLICATION_CAP,
       "runs=3000 hits=642 mean=1 median=- p90=- p99=- never=0.78600000000000003 width=1 "
       "buckets=642 beyond=0 cap=5000 cancelled=0"},
      {"augment a magic item",
       BUCKLER,
       "Orb of Augmentation",
       {{"#% increased Evasion Rating"}, {"+# to Dexterity"}},
       "Any selected",
       1,
       "All",
       12,
       3000,
       ESTIMATE_APPLICATION_CAP,
       "runs=3000 hits=497 mean=1 median=- p90=- p99=- never=0.83433333333333337 width=1 "
       "buckets=497 beyond=0 cap=5000 cancelled=0"},
      {"transmute a normal item",
       NORMAL_RING,
       "Orb of Transmutation",
       {{"+#% to Cold Resistance", "Any", "20"}},
       "Any selected",
       1,
       "All",
       13,
       3000,
       ESTIMATE_APPLICATION_CAP,
       "runs=3000 hits=46 mean=1 median=- p90=- p99=- never=0.98466666666666669 width=1 buckets=46 "
       "beyond=0 cap=5000 cancelled=0"},
  };
  return cases;
}

class EstimateSameSeed : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EstimateSameSeed, GivesTheRecordedResult) {
  REQUIRE_SHIPPED_DATA(recorded_rules().loaded(), "no game-data export");
  const RecordedCase& row = recorded_cases()[GetParam()];
  SCOPED_TRACE(row.what);
  EstimateRequest request;
  request.item_text = recorded_item(row.item);
  ASSERT_FALSE(request.item_text.empty()) << row.item;
  request.currency = row.currency;
  for (const RecordedTarget& target : row.targets)
    request.targets.push_back(recorded_target(target));
  request.rule = row.rule;
  request.count = row.count;
  request.affix_filter = row.affix_filter;
  request.seed = row.seed;
  request.runs = row.runs;
  request.application_cap = row.cap;
  request.threads = 4;
  auto prepared = prepare_estimate(recorded_rules(), request);
  ASSERT_TRUE(std::holds_alternative<EstimatePlan>(prepared))
      << std::get<EstimateRefusal>(prepared).message;
  EstimateControl control;
  const EstimateDistribution result =
      run_estimate(recorded_rules(), std::get<EstimatePlan>(prepared), control);
  EXPECT_EQ(every_field(result), row.expected);
  // The shipped export's weights are all 1 or 0: the odds stay called equal.
  EXPECT_EQ(result.note, ESTIMATE_EQUAL_ODDS_NOTE);
}

INSTANTIATE_TEST_SUITE_P(RealItems, EstimateSameSeed,
                         ::testing::Range<std::size_t>(0, recorded_cases().size()));

}  // namespace
}  // namespace halvorn
