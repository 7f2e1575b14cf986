#include "exchange/flip_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <string>
#include <unordered_map>

#include "common/text.h"
#include "exchange/json_fields.h"

namespace halvorn {

namespace {

// Text of an id or league in the history; anything that is not text or a number counts as
// absent, so one odd market never spoils the hour.
std::optional<std::string> history_text(const ExchangeJson* value) {
  if (!value || value->is_null()) return std::string();
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number() || value->is_boolean()) return value->dump();
  return std::nullopt;
}

double history_number(const ExchangeJson* value) {
  auto number = read_json_number(value);
  return number ? *number : 0.0;
}

// The distinct members of a market's "market_pair", or nothing when they are not exactly two.
std::optional<std::pair<std::string, std::string>> pair_of(const ExchangeJson& market) {
  const ExchangeJson* pair = json_member(market, "market_pair");
  if (!pair || !pair->is_array()) return std::nullopt;
  std::vector<std::string> distinct;
  for (const auto& member : *pair) {
    auto id = history_text(&member);
    if (!id) return std::nullopt;
    if (std::find(distinct.begin(), distinct.end(), *id) == distinct.end()) {
      distinct.push_back(std::move(*id));
      if (distinct.size() > 2) return std::nullopt;
    }
  }
  if (distinct.size() != 2) return std::nullopt;
  return std::make_pair(std::move(distinct[0]), std::move(distinct[1]));
}

std::optional<double> ratio_price(const ExchangeJson& market, const char* key,
                                  std::string_view item_id, std::string_view quote_id) {
  const ExchangeJson* ratio = json_member(market, key);
  if (!ratio || !ratio->is_object()) return std::nullopt;
  double item_quantity = history_number(json_member(*ratio, item_id));
  double quote_quantity = history_number(json_member(*ratio, quote_id));
  if (item_quantity > 0 && quote_quantity > 0) return quote_quantity / item_quantity;
  return std::nullopt;
}

struct PairedMarket {
  const ExchangeJson* market;
  std::string first;
  std::string second;
};

struct Side {
  const std::string* quote_id;
  double low;
  double high;
  double quote_divine;
  double volume;
};

// A route that passed the filters, kept small until it is known to be among the best.
struct Candidate {
  std::size_t row;
  Side buy;
  Side sell;
  double buy_divine;
  double sell_divine;
  double roi;
  double volume;
  std::uint64_t order;
};

// NaN sorts below every number, so the order stays a strict weak order.
double sort_key(double value) { return std::isnan(value) ? -INFINITY : value; }

// True when a ranks before b: ROI, then volume, largest first, then the order found.
bool ranks_before(const Candidate& a, const Candidate& b) {
  if (a.roi != b.roi) return a.roi > b.roi;
  double va = sort_key(a.volume), vb = sort_key(b.volume);
  if (va != vb) return va > vb;
  return a.order < b.order;
}

std::string currency_name(const std::unordered_map<std::string, std::string>& names,
                          const std::string& id) {
  auto found = names.find(id);
  if (found != names.end()) return found->second;
  auto slash = id.rfind('/');
  return slash == std::string::npos ? id : id.substr(slash + 1);
}

std::string confidence_of(double volume, double roi) {
  if (volume >= 20 && roi <= 50) return "HIGH";
  if (volume >= 5 && roi <= 100) return "MEDIUM";
  return "LOW";
}

// A route's bounds. Under 1% the gain is lost to rounding in the ratios; over 250% the history
// holds an outlier (a mistyped listing, a pair that barely traded), not a trade to repeat.
constexpr double MIN_ROUTE_ROI_PERCENT = 1.0;
constexpr double MAX_ROUTE_ROI_PERCENT = 250.0;
// Each side's price in Divine against the overview's value of the item: a side under 0.35 or
// over 2.5 times that value disagrees so far with the wider market that it is most likely a
// stale or mispriced history entry, so a route through it is not offered.
constexpr double MIN_SIDE_TO_OVERVIEW_RATIO = 0.35;
constexpr double MAX_SIDE_TO_OVERVIEW_RATIO = 2.5;

// The league's markets with exactly two distinct members, indexed by member.
struct LeagueMarkets {
  std::vector<PairedMarket> paired;
  std::unordered_map<std::string_view, std::vector<std::size_t>> by_member;
};

LeagueMarkets league_markets(const ExchangeJson& markets, const std::string& league_name) {
  LeagueMarkets result;
  const std::string league = fold(league_name);
  for (const auto& entry : markets) {
    if (!entry.is_object()) continue;
    auto entry_league = history_text(json_member(entry, "league"));
    if (!entry_league || fold(*entry_league) != league) continue;
    if (auto pair = pair_of(entry)) {
      result.paired.push_back({&entry, std::move(pair->first), std::move(pair->second)});
    }
  }
  for (std::size_t i = 0; i < result.paired.size(); ++i) {
    result.by_member[result.paired[i].first].push_back(i);
    result.by_member[result.paired[i].second].push_back(i);
  }
  return result;
}

// What each currency of the market is worth in Divine, and its name, by metadata id.
struct DivinePrices {
  std::unordered_map<std::string, double> value;
  std::unordered_map<std::string, std::string> names;
};

DivinePrices divine_prices(const LiveMarket& market) {
  DivinePrices prices;
  for (const auto& row : market.rows) {
    if (row.metadata_id.empty() || !(row.primary_value > 0)) continue;
    prices.value[row.metadata_id] = row.primary_value;
    prices.names[row.metadata_id] = row.name;
  }
  prices.value[std::string(DIVINE_METADATA_ID)] = 1.0;
  auto chaos_rate = market.rates.find("chaos");
  if (chaos_rate != market.rates.end() && chaos_rate->second > 0) {
    prices.value[std::string(CHAOS_METADATA_ID)] = 1.0 / chaos_rate->second;
  }
  prices.names[std::string(CHAOS_METADATA_ID)] = "Chaos Orb";
  prices.names[std::string(DIVINE_METADATA_ID)] = "Divine Orb";
  return prices;
}

// The row's sides: each league market of the row's item against a quote worth something in
// Divine, with its price range and the item's traded volume.
void collect_sides(const LiveExchangeRow& row, const LeagueMarkets& markets,
                   const DivinePrices& prices, std::vector<Side>& sides) {
  sides.clear();
  auto members = markets.by_member.find(row.metadata_id);
  if (members == markets.by_member.end()) return;
  for (std::size_t index : members->second) {
    const PairedMarket& pm = markets.paired[index];
    const std::string& quote = pm.first == row.metadata_id ? pm.second : pm.first;
    auto range = market_price_range(*pm.market, row.metadata_id, quote);
    if (!range) continue;
    auto value = prices.value.find(quote);
    double quote_divine = value == prices.value.end() ? 0.0 : value->second;
    if (!(quote_divine > 0)) continue;
    const ExchangeJson* traded = json_member(*pm.market, "volume_traded");
    double volume = traded ? history_number(json_member(*traded, row.metadata_id)) : 0.0;
    sides.push_back({&quote, range->first, range->second, quote_divine, volume});
  }
}

bool within_side_bounds(double side_divine, double row_value) {
  const double ratio = side_divine / row_value;
  return ratio >= MIN_SIDE_TO_OVERVIEW_RATIO && ratio <= MAX_SIDE_TO_OVERVIEW_RATIO;
}

// Every buy and sell side pair of every row within the bounds; only the best MAX_FLIP_ROUTES are
// kept while routes are found, so a history with many markets of one item cannot fill memory.
// Best first.
std::vector<Candidate> best_routes(const LiveMarket& market, const LeagueMarkets& markets,
                                   const DivinePrices& prices) {
  // The worst kept route sits on top.
  std::priority_queue<Candidate, std::vector<Candidate>, decltype(&ranks_before)> best(
      &ranks_before);
  std::uint64_t order = 0;
  std::vector<Side> sides;
  for (std::size_t r = 0; r < market.rows.size(); ++r) {
    const LiveExchangeRow& row = market.rows[r];
    if (row.metadata_id.empty() || !(row.primary_value > 0)) continue;
    collect_sides(row, markets, prices, sides);
    for (const Side& buy : sides) {
      for (const Side& sell : sides) {
        double buy_divine = buy.low * buy.quote_divine;
        double sell_divine = sell.high * sell.quote_divine;
        if (!(buy_divine > 0 && sell_divine > buy_divine)) continue;
        double roi = (sell_divine - buy_divine) / buy_divine * 100.0;
        double volume = std::min(buy.volume, sell.volume);
        if (!(roi >= MIN_ROUTE_ROI_PERCENT && roi <= MAX_ROUTE_ROI_PERCENT)) continue;
        if (!within_side_bounds(buy_divine, row.primary_value)) continue;
        if (!within_side_bounds(sell_divine, row.primary_value)) continue;
        Candidate candidate{r, buy, sell, buy_divine, sell_divine, roi, volume, order++};
        if (best.size() < MAX_FLIP_ROUTES) {
          best.push(candidate);
        } else if (ranks_before(candidate, best.top())) {
          best.pop();
          best.push(candidate);
        }
      }
    }
  }
  std::vector<Candidate> kept;
  kept.reserve(best.size());
  while (!best.empty()) {
    kept.push_back(best.top());
    best.pop();
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

FlipOpportunity opportunity_of(const LiveExchangeRow& row, const Candidate& c,
                               const DivinePrices& prices) {
  FlipOpportunity route;
  route.currency_id = row.currency_id;
  route.name = row.name;
  route.buy_currency = currency_name(prices.names, *c.buy.quote_id);
  route.sell_currency = currency_name(prices.names, *c.sell.quote_id);
  std::vector<std::string> steps{"Divine Orb"};
  if (route.buy_currency != "Divine Orb") steps.push_back(route.buy_currency);
  steps.push_back(row.name);
  if (route.sell_currency != "Divine Orb") steps.push_back(route.sell_currency);
  steps.push_back("Divine Orb");
  route.route = join(steps, " -> ");
  route.buy_amount_each = c.buy.low;
  route.sell_amount_each = c.sell.high;
  route.buy_divine_each = c.buy_divine;
  route.sell_divine_each = c.sell_divine;
  route.estimated_roi = c.roi;
  route.hourly_item_volume = c.volume;
  route.confidence = confidence_of(c.volume, c.roi);
  return route;
}

}  // namespace

std::optional<std::pair<double, double>> market_price_range(const ExchangeJson& market,
                                                            std::string_view item_id,
                                                            std::string_view quote_id) {
  auto pair = pair_of(market);
  if (!pair) return std::nullopt;
  bool same = (pair->first == item_id && pair->second == quote_id) ||
              (pair->first == quote_id && pair->second == item_id);
  if (!same) return std::nullopt;
  auto low = ratio_price(market, "lowest_ratio", item_id, quote_id);
  auto high = ratio_price(market, "highest_ratio", item_id, quote_id);
  if (!low && !high) return std::nullopt;
  double a = low ? *low : *high;
  double b = high ? *high : *low;
  return std::make_pair(std::min(a, b), std::max(a, b));
}

std::vector<FlipOpportunity> build_flip_opportunities(const LiveMarket& market,
                                                      const ExchangeJson& history_payload) {
  if (!history_payload.is_object()) return {};
  const ExchangeJson* markets = json_member(history_payload, "markets");
  if (!markets || !markets->is_array()) return {};
  const LeagueMarkets league = league_markets(*markets, market.league);
  const DivinePrices prices = divine_prices(market);
  std::vector<FlipOpportunity> routes;
  for (const Candidate& c : best_routes(market, league, prices)) {
    routes.push_back(opportunity_of(market.rows[c.row], c, prices));
  }
  return routes;
}

DivineBudgetProjection project_divine_budget(const FlipOpportunity& opportunity,
                                             double budget_divine) {
  const double budget = budget_divine > 0 ? budget_divine : 0.0;
  const double buy = opportunity.buy_divine_each;
  const double affordable = buy > 0 ? std::floor(budget / buy) : 0.0;
  const double volume = opportunity.hourly_item_volume;
  const double volume_cap = volume > 0 ? std::floor(volume) : static_cast<double>(MAX_FLIP_ITEMS);
  // Worked out in doubles and capped before the conversion, so an infinite budget or volume
  // gives the hard limit rather than an out-of-range conversion.
  double units =
      std::min({static_cast<double>(MAX_FLIP_ITEMS), std::max(volume_cap, 0.0), affordable});
  if (!(units > 0)) units = 0.0;
  DivineBudgetProjection projection;
  projection.units = static_cast<long long>(units);
  projection.cost_divine = projection.units * buy;
  projection.revenue_divine = projection.units * opportunity.sell_divine_each;
  projection.profit_divine = projection.revenue_divine - projection.cost_divine;
  return projection;
}

}  // namespace halvorn
