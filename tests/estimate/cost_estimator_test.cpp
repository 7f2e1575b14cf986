// The cost estimate component on the real components it reads (the capture, the target list and
// the settings values) and a market snapshot, and the texts of its card.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "settings/settings_vars.h"
#include "crafting/craft_goal_key.h"
#include "estimate/cost_estimator.h"
#include "estimate/estimate_text.h"
#include "exchange/live_market.h"
#include "item_data/game_data.h"
#include "targets/item_capture.h"
#include "targets/target_list.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

const GameData& game_data() {
  static const GameData data = GameData::load(HALVORN_GAME_DATA_DIR);
  return data;
}

std::string ring_text() {
  std::ifstream in(std::filesystem::path(HALVORN_ITEM_SAMPLES_DIR) /
                       "041-rare-rings-rune-loop-prismatic-ring-adv.txt",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CraftTarget target(const std::string& text) {
  return CraftTarget(CraftTarget::Json{{"id", text}, {"text", text}, {"state", "Any"}});
}

std::shared_ptr<const LiveMarket> market_with_chaos(double divine_each) {
  auto market = std::make_shared<LiveMarket>();
  LiveExchangeRow chaos;
  chaos.name = "Chaos Orb";
  chaos.primary_value = divine_each;
  market->rows.push_back(chaos);
  return market;
}

class CostEstimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(game_data().catalog.size() != 0, "no game-data export");
    vars.currency_var.set("Chaos Orb");
    vars.match_rule_var.set("Any selected");
    estimator.runs = 300;
    estimator.add_change_listener([this] { ++notified; });
  }

  SettingsVars vars;
  TargetList targets;
  ItemCapture capture{game_data().catalog, &game_data().base_catalog, vars.item_base_var};
  std::shared_ptr<const LiveMarket> market;
  CostEstimator estimator{game_data(), capture, targets, vars, [this] { return market; }};
  int notified = 0;
};

TEST_F(CostEstimatorTest, EstimatesTheCapturedItemAndPricesItFromTheMarket) {
  market = market_with_chaos(0.01);
  capture.capture_text(ring_text());
  targets.replace_all({target("+#% to Fire Resistance"), target("+# to maximum Life")});
  estimator.estimate_cost();
  EXPECT_EQ(estimator.state().status, EstimateStatus::running);
  ASSERT_TRUE(estimator.wait_until_finished(120s));
  const EstimateState state = estimator.state();
  EXPECT_EQ(state.status, EstimateStatus::done);
  EXPECT_FALSE(state.stale);
  ASSERT_TRUE(state.result);
  EXPECT_EQ(state.result->runs, 300);
  EXPECT_EQ(state.finished_runs, 300);
  ASSERT_TRUE(state.divine_price);
  EXPECT_DOUBLE_EQ(*state.divine_price, 0.01);
  EXPECT_GE(notified, 1);
  // The finished estimate is kept with what it was made for.
  const std::vector<MadeEstimate> made = estimator.made_estimates();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].item_name, "Rune Loop Prismatic Ring");
  EXPECT_EQ(made[0].item_base, "Prismatic Ring");
  EXPECT_EQ(made[0].currency, "Chaos Orb");
  EXPECT_EQ(made[0].goal, craft_goal_key(targets.copy(), "Any selected", 1, "All"));
  EXPECT_EQ(made[0].result.runs, 300);

  // A change of the targets makes it stale; a second change tells nobody again.
  const int before = notified;
  targets.replace_all({target("+# to maximum Life")});
  EXPECT_TRUE(estimator.state().stale);
  EXPECT_EQ(notified, before + 1);
  targets.replace_all({target("+#% to Fire Resistance")});
  EXPECT_EQ(notified, before + 1);
  // So does a new capture, after a fresh estimate.
  estimator.estimate_cost();
  ASSERT_TRUE(estimator.wait_until_finished(120s));
  EXPECT_FALSE(estimator.state().stale);
  capture.capture_text(ring_text());
  EXPECT_TRUE(estimator.state().stale);
}

TEST_F(CostEstimatorTest, WithoutAMarketOnlyCountsAreGiven) {
  capture.capture_text(ring_text());
  targets.replace_all({target("+# to maximum Life")});
  estimator.estimate_cost();
  ASSERT_TRUE(estimator.wait_until_finished(120s));
  EXPECT_EQ(estimator.state().status, EstimateStatus::done);
  EXPECT_FALSE(estimator.state().divine_price);
}

TEST_F(CostEstimatorTest, BadInputIsRefusedAtOnce) {
  estimator.estimate_cost();
  EstimateState state = estimator.state();
  EXPECT_EQ(state.status, EstimateStatus::refused);
  EXPECT_EQ(state.message, "Capture an item first: the estimate crafts the captured item.");
  capture.capture_text(ring_text());
  EXPECT_TRUE(estimator.state().stale);  // the message was about another item
  estimator.estimate_cost();
  EXPECT_EQ(estimator.state().message,
            "Add at least one target to estimate what reaching it costs.");
  EXPECT_FALSE(estimator.state().stale);
  EXPECT_EQ(notified, 3);  // refused, stale, refused
}

TEST_F(CostEstimatorTest, LimitsNoTierReachesAreToldAsTheyAreTyped) {
  const std::string life = "+# to maximum Life";
  EXPECT_EQ(estimator.limits_out_of_reach(life, {200.0, std::nullopt}), "");  // nothing captured
  capture.capture_text(ring_text());
  struct Case {
    const char* currency;
    TargetLimits limits;
    std::string expected;
  };
  const Case cases[] = {
      // The ring (item level 79) rolls life up to "+(100-119) to maximum Life".
      {"Chaos Orb", {200.0, std::nullopt},
       "The limits of \"+# to maximum Life\" (At least 200) are outside every tier that can roll "
       "on Prismatic Ring with Chaos Orb: the highest reachable value is 119."},
      {"Chaos Orb", {110.0, 112.0}, ""},
      {"Chaos Orb", {std::nullopt, std::nullopt}, ""},
      {"Perfect Chaos Orb", {std::nullopt, 5.0},
       "The limits of \"+# to maximum Life\" (At most 5) are outside every tier that can roll "
       "on Prismatic Ring with Perfect Chaos Orb: the lowest reachable value is "},
      {"Divine Orb", {200.0, std::nullopt}, ""},  // rolls values, adds no modifier
  };
  for (const Case& c : cases) {
    vars.currency_var.set(c.currency);
    const std::string said = estimator.limits_out_of_reach(life, c.limits);
    if (c.expected.empty()) {
      EXPECT_EQ(said, "") << c.currency;
    } else {
      EXPECT_EQ(said.rfind(c.expected, 0), 0u) << c.currency << ": " << said;
    }
  }
  // The ring holds +12 to Strength already: a target it meets now is never out of reach.
  vars.currency_var.set("Chaos Orb");
  EXPECT_EQ(estimator.limits_out_of_reach("+# to Strength", {10.0, std::nullopt}), "");
}

TEST_F(CostEstimatorTest, CancelStopsTheSimulation) {
  capture.capture_text(ring_text());
  // Every target of "All selected" needs to hit at once: long crafts.
  targets.replace_all({target("+#% to Fire Resistance"), target("+# to maximum Life"),
                       target("+#% to Lightning Resistance")});
  vars.match_rule_var.set("All selected");
  estimator.runs = 100000;
  estimator.estimate_cost();
  estimator.cancel_estimate();
  const EstimateState state = estimator.state();
  EXPECT_EQ(state.status, EstimateStatus::cancelled);
  EXPECT_LT(state.finished_runs, 100000);
  if (state.result) {
    EXPECT_TRUE(state.result->cancelled);
  }
  EXPECT_TRUE(estimator.made_estimates().empty());  // a cancelled one is no estimate to compare
}

TEST(EstimateText, TheCardSaysWhatItCostsInCountsAndDivines) {
  EstimateDistribution result =
      summarise_applications({37, 30, 40, 95, 20, 36, 38, 39, 41, 94}, ESTIMATE_APPLICATION_CAP);
  EXPECT_EQ(estimate_summary_text(result, "Chaos Orb", 0.0105),
            "About 47 Chaos Orbs on average, 94 or fewer in 9 of 10 crafts; about 0.49 Divine at "
            "current prices");
  EXPECT_EQ(estimate_summary_text(result, "Chaos Orb", std::nullopt),
            "About 47 Chaos Orbs on average, 94 or fewer in 9 of 10 crafts");
  EXPECT_EQ(estimate_detail_text(result),
            "Median 38 \u00b7 99 in 100 within 95 \u00b7 never hit within 5,000: 0.0% \u00b7 10 "
            "crafts simulated");

  const EstimateDistribution rare = summarise_applications({3, 0, 0, 0}, ESTIMATE_APPLICATION_CAP);
  EXPECT_EQ(estimate_summary_text(rare, "Orb of Annulment", std::nullopt),
            "About 3 Orbs of Annulment on average when it hits; more than 1 craft in 10 never hit "
            "within 5,000");
  EXPECT_EQ(estimate_summary_text(summarise_applications({0}, 5000), "Chaos Orb", 1.0),
            "No simulated craft reached the targets within 5,000 applications.");
}

TEST(EstimateText, TheChartCaptionSaysWhatTheBarsLeaveOut) {
  EXPECT_EQ(estimate_chart_caption(summarise_applications(
                {37, 30, 40, 95, 20, 36, 38, 39, 41, 94}, ESTIMATE_APPLICATION_CAP)),
            "Crafts by applications needed, up to 95 (99 in 100). 0.0% never hit within 5,000.");
  std::vector<int> many(198, 10);
  many.push_back(40);
  many.push_back(0);
  EXPECT_EQ(estimate_chart_caption(summarise_applications(many, 5000)),
            "Crafts by applications needed, up to 10 (99 in 100). 0.5% took longer; 0.5% never "
            "hit within 5,000.");
  EXPECT_EQ(estimate_chart_caption(summarise_applications({3, 0, 0, 0}, 5000)),
            "Crafts by applications needed. 75.0% never hit within 5,000.");
  EXPECT_EQ(estimate_chart_caption(summarise_applications({0}, 5000)), "");
}

TEST(EstimateText, CurrencyNamesAndPrices) {
  EXPECT_EQ(currency_count_name("Chaos Orb", 1), "Chaos Orb");
  EXPECT_EQ(currency_count_name("Chaos Orb", 2), "Chaos Orbs");
  EXPECT_EQ(currency_count_name("Perfect Orb of Augmentation", 3), "Perfect Orbs of Augmentation");
  EXPECT_EQ(currency_count_name("Gnawed Jawbone", 2), "Gnawed Jawbones");
  EXPECT_EQ(currency_count_name("Ancient Vertebrae", 2), "Ancient Vertebrae");

  auto market = market_with_chaos(0.02);
  EXPECT_EQ(divine_price(*market, "chaos orb"), 0.02);
  EXPECT_EQ(divine_price(*market, "Divine Orb"), 1.0);
  EXPECT_FALSE(divine_price(*market, "Exalted Orb"));
  LiveMarket other = *market;
  other.primary_id = "exalted";
  EXPECT_FALSE(divine_price(other, "Chaos Orb"));
}

}  // namespace
}  // namespace halvorn
