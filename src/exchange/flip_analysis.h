#pragma once
// Flip routes: buy an item at the cheapest completed ratio of one history hour, sell it at the
// dearest, starting and ending in Divine Orbs; and a route's projection against a budget. Pure
// functions, callable from any thread.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/live_market.h"

namespace halvorn {

// Up to MAX_FLIP_ROUTES routes of the market's rows through the history document's markets of
// the same league, best first (ROI, then volume; ties in the order found). A history that is
// not an object, or any part of it of the wrong shape, contributes nothing.
std::vector<FlipOpportunity> build_flip_opportunities(const LiveMarket& market,
                                                      const ExchangeJson& history_payload);

// The (low, high) price of one item_id in quote_id units in one history market, or nothing
// when the market is not exactly that pair or has no usable ratio.
std::optional<std::pair<double, double>> market_price_range(const ExchangeJson& market,
                                                             std::string_view item_id,
                                                             std::string_view quote_id);

// Whole items the budget buys, never more than MAX_FLIP_ITEMS nor the hour's volume.
DivineBudgetProjection project_divine_budget(const FlipOpportunity& opportunity,
                                             double budget_divine);

}  // namespace halvorn
