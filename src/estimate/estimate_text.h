#pragma once
// What the estimate says to the player: the price of a currency in Divine Orbs from a market
// snapshot, and the card's lines.

#include <optional>
#include <string>
#include <string_view>

#include "estimate/cost_estimate.h"

namespace halvorn {

struct LiveMarket;

// Divine Orbs per unit of the currency in the snapshot (1 for the Divine Orb itself); nothing
// when the snapshot has no usable price for it.
std::optional<double> divine_price(const LiveMarket& market, std::string_view currency);

// "Chaos Orbs", "Orbs of Transmutation", "Gnawed Jawbones"; the name itself for one.
std::string currency_count_name(std::string_view currency, double count);

// "About 37 Chaos Orbs on average, 95 or fewer in 9 of 10 crafts; about 0.4 Divine at current
// prices" (the price part only with a price).
std::string estimate_summary_text(const EstimateDistribution& result, std::string_view currency,
                                  std::optional<double> price);

// What the card's chart shows: "Crafts by applications needed, up to 180 (99 in 100). 1.0% took
// longer; 0.3% never hit within 5,000."
std::string estimate_chart_caption(const EstimateDistribution& result);

// "Median 25 · 99 in 100 within 180 · never hit within 5,000: 0.3% · 10,000 crafts simulated"
std::string estimate_detail_text(const EstimateDistribution& result);

}  // namespace halvorn
