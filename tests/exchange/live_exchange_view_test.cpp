#include <gtest/gtest.h>

#include "exchange/live_exchange_view.h"

namespace halvorn {
namespace {

FlipOpportunity route(const std::string& name, double roi, double volume = 30) {
  FlipOpportunity r;
  r.currency_id = name;
  r.name = name;
  r.route = "Divine Orb -> Chaos Orb -> " + name + " -> Divine Orb";
  r.buy_currency = "Chaos Orb";
  r.sell_currency = "Divine Orb";
  r.buy_amount_each = 12345.678;
  r.sell_amount_each = 0.5;
  r.buy_divine_each = 0.00001234;
  r.sell_divine_each = 0.5;
  r.estimated_roi = roi;
  r.hourly_item_volume = volume;
  r.confidence = "MEDIUM";
  return r;
}

LiveMarket market_with(std::vector<FlipOpportunity> routes, bool cached = false) {
  LiveMarket market;
  market.league = "Standard";
  market.category = "Currency";
  market.fetched_at = 1760000000.25;
  market.cached = cached;
  market.opportunities = std::move(routes);
  return market;
}

TEST(LiveExchangePage, StartsWithItsInitialTexts) {
  LiveExchangeView view;
  EXPECT_EQ(view.source_line, "Not loaded yet");
  EXPECT_EQ(view.detail_text,
            "Scan a category, then select a route to see exact buy, sell, size and estimated "
            "profit targets.");
  EXPECT_TRUE(view.table.empty());
  populate_live_exchange(view, nullptr, 5);  // no market yet: nothing changes
  EXPECT_EQ(view.source_line, "Not loaded yet");
}

TEST(LiveExchangePage, FillsRowsAsTheTableShowsThem) {
  LiveExchangeView view;
  LiveMarket market =
      market_with({route("Low", 4.99), route("Exact", 5.0, 1234.5), route("High", 12.25)});
  populate_live_exchange(view, &market, 5);
  ASSERT_EQ(view.table.size(), 2u);
  EXPECT_EQ(view.table[0].row_id, "0");
  EXPECT_EQ(view.table[1].row_id, "1");
  const std::array<std::string, 8> expected = {
      "Exact", "Chaos Orb", "1.235e+04 (1.234e-05 Div)", "Divine Orb", "0.5 (0.5 Div)", "+5.0%",
      "1,234", "MEDIUM"};
  EXPECT_EQ(view.table[1].values, expected);
  EXPECT_EQ(view.table[0].values[0], "High");
  EXPECT_EQ(view.table[0].values[5], "+12.2%");  // 12.25 rounds to even
  EXPECT_EQ(view.league_choice, "Standard");
  EXPECT_EQ(view.source_line,
            "Standard · Currency · 2 flip candidates above 5% · all supported exchange item "
            "types · live response · fetched 2025-10-09 08:53:20 UTC");
  EXPECT_EQ(view.detail_text,
            "BEST ESTIMATED FLIP: Divine Orb -> Chaos Orb -> High -> Divine Orb - +12.2% "
            "estimated profit. Buy near 1.235e+04 Chaos Orb each and target 0.5 Divine Orb each. "
            "Normalized cost/return: 1.234e-05/0.5 Divine per item. Previous-hour volume: 30; "
            "maximum suggested purchase: 1,000 items; confidence: MEDIUM. Verify both ratios "
            "in game.");
}

TEST(LiveExchangePage, ANegativeMinimumActsAsZeroAndACachedMarketSaysSo) {
  LiveExchangeView view;
  LiveMarket market = market_with({route("A", 0.5), route("B", 3)}, true);
  populate_live_exchange(view, &market, -3);
  EXPECT_EQ(view.table.size(), 2u);
  EXPECT_EQ(view.table[0].values[0], "B");
  EXPECT_NE(view.source_line.find("2 flip candidates above 0% "), std::string::npos);
  EXPECT_NE(view.source_line.find(" · cached fallback · "), std::string::npos);
}

TEST(LiveExchangePage, NoRouteGivesAnEmptyTableAndTheNoRouteSentence) {
  LiveExchangeView view;
  LiveMarket market = market_with({route("A", 2)});
  populate_live_exchange(view, &market, 5);
  EXPECT_TRUE(view.table.empty());
  EXPECT_EQ(view.detail_text, LIVE_EXCHANGE_NO_ROUTE_DETAIL);
}

TEST(LiveExchangePage, SelectionProjectsTheDisplayedRowAfterTheMinimumChanges) {
  LiveExchangeView view;
  LiveMarket market = market_with({route("A", 30), route("B", 10)});
  populate_live_exchange(view, &market, 0);
  // The minimum is now 20, but no fill has run: row 1 still shows B.
  live_exchange_selected(view, &market, "1", 1);
  EXPECT_EQ(view.detail_text.rfind("Order: Divine Orb -> Chaos Orb -> B -> Divine Orb. ", 0), 0u);
  const std::string before = view.detail_text;
  live_exchange_selected(view, &market, "2", 1);   // outside the list
  live_exchange_selected(view, &market, "", 1);    // no selection
  live_exchange_selected(view, &market, "1x", 1);  // not a row id
  EXPECT_EQ(view.detail_text, before);
}

TEST(LiveExchangePage, ProjectionTextWithAZeroBudget) {
  LiveExchangeView view;
  FlipOpportunity r = route("A", 25, 40);
  r.buy_divine_each = 0.4;
  r.sell_divine_each = 0.5;
  LiveMarket market = market_with({r});
  populate_live_exchange(view, &market, 5);
  live_exchange_selected(view, &market, "0", -7);
  EXPECT_EQ(view.detail_text,
            "Order: Divine Orb -> Chaos Orb -> A -> Divine Orb. With a 0.00 Divine budget, the "
            "safe projection uses up to 0 items (hard limit: 1,000 and never above recent "
            "volume). Buy at about 1.235e+04 Chaos Orb per item and sell at about 0.5 Divine Orb "
            "per item. Estimated totals: 0 Divine spent, 0 Divine returned, +0 Divine profit / "
            "+25.0% ROI. Confidence: MEDIUM. Historical completed-hour estimate; verify both "
            "ratios and stock in game.");
  live_exchange_selected(view, &market, "0", 10);
  EXPECT_NE(view.detail_text.find("With a 10.00 Divine budget, the safe projection uses up to 25 "
                                  "items"),
            std::string::npos);
  EXPECT_NE(view.detail_text.find("10 Divine spent, 12.5 Divine returned, +2.5 Divine profit"),
            std::string::npos);
}

TEST(LiveExchangePage, AFailureAfterAFillKeepsTableAndDetail) {
  LiveExchangeView view;
  LiveMarket market = market_with({route("A", 30)});
  populate_live_exchange(view, &market, 5);
  const auto table = view.table;
  const std::string detail = view.detail_text;
  live_exchange_refresh_started(view);
  EXPECT_EQ(view.source_line, "Refreshing current league economy data...");
  live_exchange_refresh_failed(view, "HTTP 503 from poe.ninja");
  EXPECT_EQ(view.source_line, "Live price refresh failed: HTTP 503 from poe.ninja");
  EXPECT_EQ(view.detail_text, detail);
  ASSERT_EQ(view.table.size(), table.size());
  EXPECT_EQ(view.table[0].values, table[0].values);
}

TEST(LiveExchangePage, StampsOutsideTheCalendarDoNotBreakTheSourceLine) {
  EXPECT_EQ(utc_stamp(0), "1970-01-01 00:00:00 UTC");
  EXPECT_EQ(utc_stamp(951782400), "2000-02-29 00:00:00 UTC");
  EXPECT_EQ(utc_stamp(-1), "1969-12-31 23:59:59 UTC");
  EXPECT_EQ(utc_stamp(59.9999996), "1970-01-01 00:01:00 UTC");
  EXPECT_EQ(utc_stamp(1e300), "unknown time");
  EXPECT_EQ(utc_stamp(NAN), "unknown time");
}

}  // namespace
}  // namespace halvorn
