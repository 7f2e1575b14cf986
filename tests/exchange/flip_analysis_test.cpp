#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exchange/flip_analysis.h"
#include "exchange/market_fixtures.h"

namespace halvorn {
namespace {

using fixtures::history;
using fixtures::history_market;
using fixtures::metadata;
using fixtures::one_row_market;

const std::string LEAGUE = "Runes of Aldur";
const std::string MIRROR = metadata("Mirror");
const std::string DIVINE{DIVINE_METADATA_ID};
const std::string CHAOS{CHAOS_METADATA_ID};

TEST(FlipAnalysis, TheTenTwelveChaosExampleGivesOneRoute) {
  LiveMarket market = one_row_market(0.1);  // Chaos worth 0.01 Divine
  auto routes = build_flip_opportunities(
      market, history({history_market(LEAGUE, MIRROR, CHAOS, 1, 10, 1, 12, 30)}));
  ASSERT_EQ(routes.size(), 1u);
  const FlipOpportunity& route = routes[0];
  EXPECT_EQ(route.route, "Divine Orb -> Chaos Orb -> Mirror Shard -> Chaos Orb -> Divine Orb");
  EXPECT_EQ(route.currency_id, "mirror");
  EXPECT_EQ(route.buy_currency, "Chaos Orb");
  EXPECT_EQ(route.sell_currency, "Chaos Orb");
  EXPECT_DOUBLE_EQ(route.buy_amount_each, 10);
  EXPECT_DOUBLE_EQ(route.sell_amount_each, 12);
  EXPECT_DOUBLE_EQ(route.buy_divine_each, 0.1);
  EXPECT_DOUBLE_EQ(route.sell_divine_each, 0.12);
  EXPECT_NEAR(route.estimated_roi, 20.0, 1e-9);
  EXPECT_DOUBLE_EQ(route.hourly_item_volume, 30);
  EXPECT_EQ(route.confidence, "HIGH");
  EXPECT_EQ(route.warning,
            "Historical completed-hour estimate; verify both ratios and stock in game.");
}

// One market of the item against Divine Orbs: buy at `low`, sell at `high` Divine each.
struct BoundCase {
  const char* what;
  double low;
  double high;
  double reference_value;
  double volume;
  const char* confidence;  // nullptr: no route
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

class FlipAnalysisBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(FlipAnalysisBounds, KeepsInclusiveBoundsAndGradesConfidence) {
  const BoundCase& c = GetParam();
  auto routes = build_flip_opportunities(
      one_row_market(c.reference_value),
      history({history_market(LEAGUE, MIRROR, DIVINE, 1, c.low, 1, c.high, c.volume)}));
  if (!c.confidence) {
    EXPECT_TRUE(routes.empty()) << c.what;
    return;
  }
  ASSERT_EQ(routes.size(), 1u) << c.what;
  EXPECT_EQ(routes[0].confidence, c.confidence) << c.what;
  EXPECT_EQ(routes[0].route, "Divine Orb -> Mirror Shard -> Divine Orb");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlipAnalysisBounds,
    ::testing::Values(BoundCase{"ROI exactly 1.0", 100, 101, 100, 30, "HIGH"},
                      BoundCase{"ROI 0.99", 100, 100.99, 100, 30, nullptr},
                      BoundCase{"ROI exactly 250", 1, 3.5, 2, 30, "LOW"},
                      BoundCase{"ROI 250.01", 100, 350.01, 150, 30, nullptr},
                      BoundCase{"buy reference exactly 0.35", 7, 7.7, 20, 30, "HIGH"},
                      BoundCase{"buy reference 0.349", 6.98, 7.7, 20, 30, nullptr},
                      BoundCase{"sell reference exactly 2.5", 40, 50, 20, 30, "HIGH"},
                      BoundCase{"sell reference 2.501", 40, 50.02, 20, 30, nullptr},
                      BoundCase{"volume 20, ROI 50", 10, 15, 12, 20, "HIGH"},
                      BoundCase{"volume 20, ROI 50.1", 10, 15.01, 12, 20, "MEDIUM"},
                      BoundCase{"volume 5, ROI 100", 10, 20, 12, 5, "MEDIUM"},
                      BoundCase{"volume 5, ROI 100.5", 10, 20.05, 12, 5, "LOW"},
                      BoundCase{"volume 4.9, ROI 10", 10, 11, 10, 4.9, "LOW"},
                      BoundCase{"no spread", 10, 10, 10, 30, nullptr}));

TEST(FlipAnalysis, PairsEveryBuySideWithEverySellSideInOrder) {
  LiveMarket market = one_row_market(1.0);
  // Cheap in Chaos (0.9 Divine each), dear in Divine (1.1 each), one ratio each.
  ExchangeJson chaos_side = history_market(LEAGUE, MIRROR, CHAOS, 1, 90, 1, 90, 12);
  ExchangeJson divine_side = history_market(LEAGUE, MIRROR, DIVINE, 1, 1.1, 1, 1.1, 8);
  chaos_side.erase("highest_ratio");
  divine_side["lowest_ratio"] = nullptr;
  auto routes = build_flip_opportunities(market, history({chaos_side, divine_side}));
  // One ratio gives low = high, so neither market has a spread of its own.
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(routes[0].route, "Divine Orb -> Chaos Orb -> Mirror Shard -> Divine Orb");
  EXPECT_EQ(routes[0].buy_currency, "Chaos Orb");
  EXPECT_EQ(routes[0].sell_currency, "Divine Orb");
  EXPECT_DOUBLE_EQ(routes[0].hourly_item_volume, 8);  // the smaller side
  EXPECT_EQ(routes[0].confidence, "MEDIUM");
}

TEST(FlipAnalysis, HistoryOfTheWrongShapeOrLeagueGivesNoRoutes) {
  LiveMarket market = one_row_market(0.1);
  ExchangeJson good = history_market(LEAGUE, MIRROR, CHAOS, 1, 10, 1, 12, 30);
  EXPECT_TRUE(build_flip_opportunities(market, ExchangeJson()).empty());
  EXPECT_TRUE(build_flip_opportunities(market, ExchangeJson::array({good})).empty());
  EXPECT_TRUE(build_flip_opportunities(market, {{"markets", "many"}}).empty());
  ExchangeJson other = good;
  other["league"] = "Standard";
  EXPECT_TRUE(build_flip_opportunities(market, history({other})).empty());
  ExchangeJson shouting = good;
  shouting["league"] = "RUNES OF ALDUR";
  EXPECT_EQ(build_flip_opportunities(market, history({shouting})).size(), 1u);
}

TEST(FlipAnalysis, IgnoresPairsThatAreNotTwoDistinctMembers) {
  LiveMarket market = one_row_market(0.1);
  ExchangeJson twice = history_market(LEAGUE, MIRROR, CHAOS, 1, 10, 1, 12, 30);
  twice["market_pair"] = {MIRROR, MIRROR};
  ExchangeJson three = history_market(LEAGUE, MIRROR, CHAOS, 1, 10, 1, 12, 30);
  three["market_pair"] = {MIRROR, CHAOS, DIVINE};
  ExchangeJson missing = history_market(LEAGUE, MIRROR, CHAOS, 1, 10, 1, 12, 30);
  missing.erase("market_pair");
  EXPECT_TRUE(build_flip_opportunities(market, history({twice, three, missing})).empty());
  EXPECT_FALSE(market_price_range(twice, MIRROR, CHAOS));
  auto range =
      market_price_range(history_market(LEAGUE, MIRROR, CHAOS, 2, 30, 1, 12, 0), MIRROR, CHAOS);
  ASSERT_TRUE(range);
  EXPECT_DOUBLE_EQ(range->first, 12);
  EXPECT_DOUBLE_EQ(range->second, 15);
}

TEST(FlipAnalysis, OnlyValuedCurrenciesCanBeQuotes) {
  ExchangeJson via_chaos = history_market(LEAGUE, MIRROR, CHAOS, 1, 10, 1, 12, 30);
  // Without a chaos rate and without a Chaos Orb row, Chaos Orb cannot be a quote.
  EXPECT_TRUE(build_flip_opportunities(one_row_market(0.1, 0.0), history({via_chaos})).empty());
  // With its own row, Chaos Orb is valued from it.
  LiveMarket with_row = one_row_market(0.1, 0.0);
  with_row.rows.push_back({"chaos", "Chaos Orb", 0.01, 0, "", 0, CHAOS});
  auto routes = build_flip_opportunities(with_row, history({via_chaos}));
  EXPECT_TRUE(std::any_of(routes.begin(), routes.end(), [](const FlipOpportunity& route) {
    return route.name == "Mirror Shard" && route.buy_currency == "Chaos Orb";
  }));
  // A row without a metadata id, or worth 0, is neither flipped nor a quote.
  LiveMarket worthless = one_row_market(0.1);
  worthless.rows.push_back({"shard", "Shard", 0.0, 0, "", 0, metadata("Shard")});
  worthless.rows[0].metadata_id.clear();
  ExchangeJson via_shard = history_market(LEAGUE, metadata("Shard"), CHAOS, 1, 10, 1, 12, 30);
  EXPECT_TRUE(build_flip_opportunities(worthless, history({via_chaos, via_shard})).empty());
}

TEST(FlipAnalysis, ReturnsTheBest500InRankOrderWithTiesInTheOrderFound) {
  LiveMarket market;
  market.league = LEAGUE;
  ExchangeJson markets = ExchangeJson::array();
  for (int i = 0; i < 600; ++i) {
    std::string id = metadata("Item" + std::to_string(i));
    market.rows.push_back(
        {"item-" + std::to_string(i), "Item " + std::to_string(i), 1.0, 0, "", 0, id});
    // ROI 2 + i/10 %, except a tie block of equal ROI and volume at the top.
    double high = i >= 590 ? 2.0 : 1.02 + i / 1000.0;
    markets.push_back(history_market(LEAGUE, id, DIVINE, 1, 1.0, 1, high, 10));
  }
  auto routes = build_flip_opportunities(market, {{"markets", markets}});
  ASSERT_EQ(routes.size(), 500u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(routes[i].name, "Item " + std::to_string(590 + i));
  for (std::size_t i = 10; i < routes.size(); ++i) {
    EXPECT_GE(routes[i - 1].estimated_roi, routes[i].estimated_roi);
  }
  EXPECT_EQ(routes.back().name, "Item 100");  // items 0 to 99 have the lowest ROI
}

struct ProjectionCase {
  const char* what;
  double buy_each;
  double volume;
  double budget;
  long long units;
};

void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.what; }

class FlipAnalysisProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(FlipAnalysisProjection, CapsUnitsByBudgetVolumeAndTheHardLimit) {
  const ProjectionCase& c = GetParam();
  FlipOpportunity route;
  route.buy_divine_each = c.buy_each;
  route.sell_divine_each = c.buy_each * 1.5;
  route.hourly_item_volume = c.volume;
  DivineBudgetProjection projection = project_divine_budget(route, c.budget);
  EXPECT_EQ(projection.units, c.units) << c.what;
  EXPECT_DOUBLE_EQ(projection.cost_divine, c.units * c.buy_each) << c.what;
  EXPECT_DOUBLE_EQ(projection.revenue_divine, c.units * c.buy_each * 1.5) << c.what;
  EXPECT_DOUBLE_EQ(projection.profit_divine, projection.revenue_divine - projection.cost_divine)
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlipAnalysisProjection,
    ::testing::Values(ProjectionCase{"negative budget counts as 0", 0.5, 100, -5, 0},
                      ProjectionCase{"no volume: the cap is 1,000", 0.001, 0, 100, 1000},
                      ProjectionCase{"volume 0.6 caps at 0", 0.5, 0.6, 100, 0},
                      ProjectionCase{"hard limit", 0.5, 5000, 1000000, 1000},
                      ProjectionCase{"budget", 0.3, 5000, 1, 3},
                      ProjectionCase{"volume", 0.5, 7.9, 100, 7},
                      ProjectionCase{"no cost", 0.0, 10, 100, 0},
                      ProjectionCase{"infinite budget", 0.5, 0, INFINITY, 1000},
                      ProjectionCase{"budget not a number", 0.5, 10, NAN, 0}));

}  // namespace
}  // namespace halvorn
