// The cost estimate on the real export and real copied items: the odds against the spawn
// weights, the refusals of bad input, determinism and cancellation, and the summary.
#include <re2/re2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>

#include "crafting/modifier_pattern.h"
#include "crafting_engine/crafting_rules.h"
#include "crafting_engine/range_tokens.h"
#include "estimate/cost_estimate.h"
#include "item_data/game_export.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

const CraftingRules& rules() {
  static const CraftingRules shared(load_game_export(HALVORN_GAME_DATA_DIR));
  return shared;
}

std::string item_file(const char* name) {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* RARE_RING = "041-rare-rings-rune-loop-prismatic-ring-adv.txt";
constexpr const char* MAGIC_BUCKLER = "070-magic-bucklers-hale-wooden-buckler.txt";
constexpr const char* CORRUPTED_RARE =
    "047-rare-two-hand-maces-entropy-knell-advanced-leade-corrupted.txt";

CraftTarget target(const std::string& text, const std::string& state = "Any") {
  return CraftTarget(CraftTarget::Json{{"id", text}, {"text", text}, {"state", state}});
}

EstimateRequest ring_request() {
  EstimateRequest request;
  request.item_text = item_file(RARE_RING);
  request.currency = "Chaos Orb";
  request.targets = {target("+#% to Fire Resistance"), target("+# to maximum Life")};
  request.runs = 400;
  request.seed = 11;
  return request;
}

class CostEstimate : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(rules().loaded(), "no game-data export");
  }
};

TEST_F(CostEstimate, OneModifierOnAFreshRollHitsAsOftenAsTheSpawnWeightsSay) {
  // A fresh normal ring and one Orb of Transmutation: it hits exactly when the one modifier it
  // adds reads as the target, so the hit share is that modifier's share of the spawn weight.
  auto base = rules().base_named("Sapphire Ring");
  ASSERT_TRUE(base);
  CraftRng rng(3);
  CraftItem fresh = rules().make_item(*base, 80, rng);
  const CraftTarget life = target("+# to maximum Life");

  CraftItem magic = fresh;
  magic.rarity = "Magic";
  double total = 0, matching = 0;
  auto re = modifier_regex(life.text(), false);
  for (const auto& candidate : rules().candidates(magic, 0, {}, false)) {
    std::string sample = wording_shape(without_links(candidate.modifier->text));
    for (auto at = sample.find('#'); at != std::string::npos; at = sample.find('#')) {
      sample.replace(at, 1, "1");
    }
    total += candidate.weight;
    if (RE2::PartialMatch(compact_for_matching(sample), *re)) matching += candidate.weight;
  }
  ASSERT_GT(total, 0);
  const double exact = matching / total;
  ASSERT_GT(exact, 0.01);
  ASSERT_LT(exact, 0.99);

  EstimateRequest request;
  request.item_text = advanced_item_text(fresh);
  request.currency = "Orb of Transmutation";
  request.targets = {life};
  request.runs = 10000;
  request.seed = 20240;
  auto prepared = prepare_estimate(rules(), request);
  ASSERT_TRUE(std::holds_alternative<EstimatePlan>(prepared))
      << std::get<EstimateRefusal>(prepared).message;
  EstimateControl control;
  const EstimateDistribution result =
      run_estimate(rules(), std::get<EstimatePlan>(prepared), control);

  // Four standard deviations of a share over 10,000 crafts.
  const double tolerance = 4 * std::sqrt(exact * (1 - exact) / request.runs);
  EXPECT_EQ(result.runs, 10000);
  EXPECT_NEAR(1.0 - result.never_hit_share, exact, tolerance);
  ASSERT_TRUE(result.mean);
  EXPECT_EQ(*result.mean, 1.0);
}

TEST_F(CostEstimate, BadInputIsRefusedWithAClearMessageAndNothingIsSimulated) {
  struct Case {
    const char* what;
    std::function<void(EstimateRequest&)> change;
    const char* message_part;
  };
  const Case cases[] = {
      {"no targets", [](EstimateRequest& r) { r.targets.clear(); }, "Add at least one target"},
      {"targets the filter drops",
       [](EstimateRequest& r) {
         r.targets = {CraftTarget(CraftTarget::Json{
             {"id", "x"}, {"text", "+# to maximum Life"}, {"generation", "Prefix"}})};
         r.affix_filter = "Suffix";
       },
       "Add at least one target"},
      {"no item", [](EstimateRequest& r) { r.item_text.clear(); }, "Capture an item first"},
      {"Chaos on a magic item", [](EstimateRequest& r) { r.item_text = item_file(MAGIC_BUCKLER); },
       "Chaos Orb cannot be used on this item: Requires a Rare item."},
      {"a corrupted item", [](EstimateRequest& r) { r.item_text = item_file(CORRUPTED_RARE); },
       "cannot be used on this item: Corrupted items cannot be modified."},
      {"a currency the game does not have", [](EstimateRequest& r) { r.currency = "Custom"; },
       "\"Custom\" is not a currency"},
      {"a target that cannot roll on the base",
       [](EstimateRequest& r) { r.targets = {target("#% increased Physical Damage")}; },
       "The target \"#% increased Physical Damage\" can never roll on Prismatic Ring with Chaos "
       "Orb."},
      {"all of two when one cannot roll",
       [](EstimateRequest& r) {
         r.targets.push_back(target("#% increased Physical Damage"));
         r.rule = "All selected";
       },
       "can never roll"},
      {"a fractured target Chaos cannot make",
       [](EstimateRequest& r) { r.targets = {target("+# to maximum Life", "Fractured")}; },
       "can never roll"},
      {"an unreadable limit",
       [](EstimateRequest& r) { r.targets[0].set_member("min_value", "high"); },
       "unreadable value limit"},
      {"a goal already met", [](EstimateRequest& r) { r.targets = {target("+# to Strength")}; },
       "The item already meets the targets."},
      // The ring (item level 79) rolls life up to IncreasedLife8, "+(100-119) to maximum Life".
      {"a minimum above every tier",
       [](EstimateRequest& r) {
         r.targets = {target("+# to maximum Life")};
         r.targets[0].set_min_value(200);
       },
       "The limits of \"+# to maximum Life\" (At least 200) are outside every tier that can roll "
       "on Prismatic Ring with Chaos Orb: the highest reachable value is 119."},
      {"a maximum below every tier",
       [](EstimateRequest& r) {
         r.targets = {target("+# to maximum Life")};
         r.targets[0].set_max_value(5);
       },
       "the lowest reachable value is 10."},
  };
  for (const Case& c : cases) {
    EstimateRequest request = ring_request();
    c.change(request);
    auto prepared = prepare_estimate(rules(), request);
    ASSERT_TRUE(std::holds_alternative<EstimateRefusal>(prepared)) << c.what;
    EXPECT_NE(std::get<EstimateRefusal>(prepared).message.find(c.message_part), std::string::npos)
        << c.what << ": " << std::get<EstimateRefusal>(prepared).message;
  }
}

TEST_F(CostEstimate, AnyOfTwoStillRunsWhenOnlyOneCanRoll) {
  EstimateRequest request = ring_request();
  request.targets.push_back(target("#% increased Physical Damage"));
  EXPECT_TRUE(std::holds_alternative<EstimatePlan>(prepare_estimate(rules(), request)));
  // Nor does a limit only one of the "any" targets cannot reach stop it; limits inside the top
  // tier run.
  request = ring_request();
  request.targets[1].set_min_value(200);
  EXPECT_TRUE(std::holds_alternative<EstimatePlan>(prepare_estimate(rules(), request)));
  request.targets = {target("+# to maximum Life")};
  request.targets[0].set_min_value(110);
  request.targets[0].set_max_value(112);
  EXPECT_TRUE(std::holds_alternative<EstimatePlan>(prepare_estimate(rules(), request)));
}

TEST_F(CostEstimate, ASeedGivesTheSameDistributionOnAnyNumberOfThreads) {
  auto prepared = prepare_estimate(rules(), ring_request());
  ASSERT_TRUE(std::holds_alternative<EstimatePlan>(prepared));
  EstimatePlan plan = std::get<EstimatePlan>(prepared);
  plan.threads = 1;
  EstimateControl one_control;
  const EstimateDistribution one = run_estimate(rules(), plan, one_control);
  plan.threads = 3;
  EstimateControl three_control;
  const EstimateDistribution three = run_estimate(rules(), plan, three_control);
  EXPECT_EQ(one.runs, 400);
  EXPECT_EQ(one.mean, three.mean);
  EXPECT_EQ(one.median, three.median);
  EXPECT_EQ(one.p99, three.p99);
  EXPECT_EQ(one_control.finished_runs.load(), 400);
  ASSERT_TRUE(one.mean && one.median && one.p90 && one.p99);
  EXPECT_LE(*one.median, *one.p90);
  EXPECT_LE(*one.p90, *one.p99);
  EXPECT_GE(*one.mean, 1.0);
  EXPECT_EQ(one.never_hit_share, 0.0);
  EXPECT_EQ(one.buckets, three.buckets);
  EXPECT_FALSE(one.buckets.empty());
  int counted = one.beyond_buckets;
  for (int crafts : one.buckets) counted += crafts;
  EXPECT_EQ(counted, one.hits);
  // The shipped weights are all 1 or 0, so the note says every modifier counts as equally likely.
  EXPECT_EQ(one.note, ESTIMATE_EQUAL_ODDS_NOTE);

  plan.seed += 1;
  EstimateControl other_control;
  EXPECT_NE(run_estimate(rules(), plan, other_control).mean, one.mean);
}

TEST_F(CostEstimate, ACancelledEstimateSummarisesWhatFinished) {
  auto prepared = prepare_estimate(rules(), ring_request());
  ASSERT_TRUE(std::holds_alternative<EstimatePlan>(prepared));
  EstimateControl control;
  control.cancel = true;
  const EstimateDistribution result =
      run_estimate(rules(), std::get<EstimatePlan>(prepared), control);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.runs, 0);
  EXPECT_FALSE(result.mean);
}

TEST_F(CostEstimate, ACraftThatNeverHitsStopsAtTheCap) {
  auto prepared = prepare_estimate(rules(), ring_request());
  ASSERT_TRUE(std::holds_alternative<EstimatePlan>(prepared));
  EstimatePlan plan = std::get<EstimatePlan>(prepared);
  plan.application_cap = 1;
  plan.runs = 200;
  EstimateControl control;
  const EstimateDistribution result = run_estimate(rules(), plan, control);
  EXPECT_GT(result.never_hit_share, 0.5);
  EXPECT_FALSE(result.p90);  // more than one craft in ten never hit
  EXPECT_EQ(result.application_cap, 1);
}

struct NoteCase {
  const char* what;
  const char* weights;  // the spawn weights of the one modifier
  std::string_view note;
};

class EstimateOddsNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(EstimateOddsNote, SaysWhereTheOddsComeFrom) {
  const NoteCase& c = GetParam();
  const std::string mods = std::string(R"({"Life1": {"text": "+(10-19) to maximum Life",
      "generation_type": "prefix", "domain": "item", "groups": ["IncreasedLife"],
      "spawn_weights": )") + c.weights + "}}";
  const CraftingRules tiny(decode_game_export(mods, ""));
  EXPECT_EQ(estimate_odds_note(tiny), c.note) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateOddsNote,
    ::testing::Values(
        NoteCase{"ones and zeros only say where it rolls",
                 R"([{"tag": "ring", "weight": 1}, {"tag": "default", "weight": 0}])",
                 ESTIMATE_EQUAL_ODDS_NOTE},
        NoteCase{"no weights at all", "[]", ESTIMATE_EQUAL_ODDS_NOTE},
        NoteCase{"a weight above 1 is a real weight",
                 R"([{"tag": "ring", "weight": 1000}, {"tag": "default", "weight": 0}])",
                 ESTIMATE_ODDS_NOTE},
        NoteCase{"a fractional weight is a real weight", R"([{"tag": "ring", "weight": 0.5}])",
                 ESTIMATE_ODDS_NOTE}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EstimateOddsNoteWithAFile, NamesTheFileAndWhatTheOthersCountWith) {
  const std::string mods = R"({"Life1": {"text": "+(10-19) to maximum Life",
      "generation_type": "prefix", "domain": "item", "groups": ["IncreasedLife"],
      "spawn_weights": [{"tag": "ring", "weight": 1}]},
    "Life2": {"text": "+(20-29) to maximum Life", "generation_type": "prefix", "domain": "item",
      "groups": ["IncreasedLife"], "spawn_weights": [{"tag": "ring", "weight": 7}]}})";
  auto one = std::make_shared<ModifierWeights>(ModifierWeights{"mine.json", {{"Life1", 3}}});
  EXPECT_EQ(estimate_odds_note(CraftingRules(decode_game_export(mods, ""), one)),
            "Odds from weights file mine.json (1 modifier); the others keep the game data's spawn "
            "weights.");
  auto two =
      std::make_shared<ModifierWeights>(ModifierWeights{"w.json", {{"Life1", 3}, {"Life2", 0}}});
  const std::string flat = R"({"Life1": {"text": "+(10-19) to maximum Life",
      "generation_type": "prefix", "domain": "item", "groups": ["IncreasedLife"],
      "spawn_weights": [{"tag": "ring", "weight": 1}]}})";
  EXPECT_EQ(estimate_odds_note(CraftingRules(decode_game_export(flat, ""), two)),
            "Odds from weights file w.json (2 modifiers); every other modifier that can roll "
            "counts as equally likely.");
}

TEST(EstimateSummary, BucketsCountTheHitsUpTo99In100) {
  struct Case {
    const char* what;
    std::vector<int> applications;
    int width;
    std::vector<int> buckets;
    int beyond;
  };
  std::vector<int> one_to_hundred;
  for (int i = 1; i <= 100; ++i) one_to_hundred.push_back(i);
  const Case cases[] = {
      {"a miss leaves no p99: up to the highest hit", {1, 2, 2, 3, 0}, 1, {1, 2, 1}, 0},
      {"no hit, no bucket", {0, 0}, 1, {}, 0},
      {"one count", {5, 5, 5, 5}, 1, {0, 0, 0, 0, 4}, 0},
      {"30 buckets at most: 1 to 99 by 4, the 100 beyond", one_to_hundred, 4,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3}, 1},
  };
  for (const Case& c : cases) {
    const EstimateDistribution result = summarise_applications(c.applications, 5000);
    EXPECT_EQ(result.bucket_width, c.width) << c.what;
    EXPECT_EQ(result.buckets, c.buckets) << c.what;
    EXPECT_EQ(result.beyond_buckets, c.beyond) << c.what;
    EXPECT_LE(result.buckets.size(), std::size_t(ESTIMATE_MAX_BUCKETS)) << c.what;
  }
}

TEST(EstimateSummary, PercentilesCountTheCraftsThatNeverHitAsLast) {
  struct Case {
    std::vector<int> applications;
    std::optional<double> mean;
    std::optional<int> median, p90, p99;
    double never;
  };
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5, 5, 9, 10, 0.0},
      {{4, 0, 2, 0}, 3.0, 4, std::nullopt, std::nullopt, 0.5},
      {{0, 0}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1.0},
      {{7}, 7.0, 7, 7, 7, 0.0},
  };
  for (const Case& c : cases) {
    const EstimateDistribution result = summarise_applications(c.applications, 5000);
    EXPECT_EQ(result.runs, static_cast<int>(c.applications.size()));
    EXPECT_EQ(result.mean, c.mean);
    EXPECT_EQ(result.median, c.median);
    EXPECT_EQ(result.p90, c.p90);
    EXPECT_EQ(result.p99, c.p99);
    EXPECT_DOUBLE_EQ(result.never_hit_share, c.never);
  }
}

}  // namespace
}  // namespace halvorn
