#include "exchange/live_exchange_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/text.h"
#include "exchange/flip_analysis.h"

namespace halvorn {

namespace {

double at_least_zero(double value) { return value > 0 ? value : 0.0; }  // NaN counts as 0

double sort_key(double value) { return std::isnan(value) ? -INFINITY : value; }

std::string cost_text(const FlipOpportunity& route) {
  return format_g4(route.buy_amount_each) + " (" + format_g4(route.buy_divine_each) + " Div)";
}

std::string return_text(const FlipOpportunity& route) {
  return format_g4(route.sell_amount_each) + " (" + format_g4(route.sell_divine_each) + " Div)";
}

}  // namespace

std::vector<FlipOpportunity> routes_at_or_above(const std::vector<FlipOpportunity>& routes,
                                                double minimum_roi) {
  const double minimum = at_least_zero(minimum_roi);
  std::vector<FlipOpportunity> shown;
  for (const auto& route : routes) {
    if (route.estimated_roi >= minimum) shown.push_back(route);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
    if (sort_key(a.estimated_roi) != sort_key(b.estimated_roi)) {
      return sort_key(a.estimated_roi) > sort_key(b.estimated_roi);
    }
    return sort_key(a.hourly_item_volume) > sort_key(b.hourly_item_volume);
  });
  return shown;
}

LiveExchangeTableRow live_exchange_table_row(std::size_t position, const FlipOpportunity& route) {
  return {std::to_string(position),
          {route.name, route.buy_currency, cost_text(route), route.sell_currency,
           return_text(route), format_p1(route.estimated_roi) + "%",
           format_f0(route.hourly_item_volume), route.confidence}};
}

std::string utc_stamp(double unix_seconds) {
  // Rounded to the microsecond first, as a time stamp with a fraction is shown elsewhere.
  double micros = std::nearbyint(unix_seconds * 1e6);
  double seconds = std::floor(micros / 1e6);
  if (!(seconds >= -62135596800.0 && seconds <= 253402300799.0)) return "unknown time";
  long long total = static_cast<long long>(seconds);
  long long days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
  long long rest = total - days * 86400;
  // Civil date of a day count (days since 1970-01-01), proleptic Gregorian calendar.
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  long long day = doy - (153 * mp + 2) / 5 + 1;
  long long month = mp < 10 ? mp + 3 : mp - 9;
  long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld UTC", year, month,
                day, rest / 3600, rest / 60 % 60, rest % 60);
  return buffer;
}

std::string live_exchange_source_line(const LiveMarket& market, std::size_t shown,
                                      double minimum_roi) {
  return market.league + " · " + market.category + " · " + std::to_string(shown) +
         " flip candidates above " + format_g(at_least_zero(minimum_roi)) +
         "% · all supported exchange item types · " +
         (market.cached ? "cached fallback" : "live response") + " · fetched " +
         utc_stamp(market.fetched_at);
}

std::string live_exchange_best_route_text(const FlipOpportunity& route) {
  return "BEST ESTIMATED FLIP: " + route.route + " - " + format_p1(route.estimated_roi) +
         "% estimated profit. Buy near " + format_g4(route.buy_amount_each) + " " +
         route.buy_currency + " each and target " + format_g4(route.sell_amount_each) + " " +
         route.sell_currency +
         " each. Normalized cost/return: " + format_g4(route.buy_divine_each) + "/" +
         format_g4(route.sell_divine_each) +
         " Divine per item. Previous-hour volume: " + format_f0(route.hourly_item_volume) +
         "; maximum suggested purchase: 1,000 items; confidence: " + route.confidence +
         ". Verify both ratios in game.";
}

std::string live_exchange_projection_text(const FlipOpportunity& route, double budget_divine) {
  const double budget = at_least_zero(budget_divine);
  DivineBudgetProjection projection = project_divine_budget(route, budget);
  return "Order: " + route.route + ". With a " + format_f2(budget) +
         " Divine budget, the safe projection uses up to " + format_i(projection.units) +
         " items (hard limit: 1,000 and never above recent volume). Buy at about " +
         format_g4(route.buy_amount_each) + " " + route.buy_currency +
         " per item and sell at about " + format_g4(route.sell_amount_each) + " " +
         route.sell_currency + " per item. Estimated totals: " + format_g4(projection.cost_divine) +
         " Divine spent, " + format_g4(projection.revenue_divine) + " Divine returned, " +
         format_s4(projection.profit_divine) + " Divine profit / " +
         format_p1(route.estimated_roi) + "% ROI. Confidence: " + route.confidence + ". " +
         route.warning;
}

void live_exchange_refresh_started(LiveExchangeView& view) {
  view.source_line = LIVE_EXCHANGE_REFRESHING;
}

void live_exchange_refresh_failed(LiveExchangeView& view, std::string_view error_text) {
  view.source_line = std::string(LIVE_EXCHANGE_FAILED) + std::string(error_text);
}

void populate_live_exchange(LiveExchangeView& view, const LiveMarket* market, double minimum_roi) {
  if (!market || !view.built) return;
  const double minimum = at_least_zero(minimum_roi);
  view.routes = routes_at_or_above(market->opportunities, minimum);
  view.table.clear();
  view.table.reserve(view.routes.size());
  for (std::size_t i = 0; i < view.routes.size(); ++i) {
    view.table.push_back(live_exchange_table_row(i, view.routes[i]));
  }
  view.league_choice = market->league;
  view.source_line = live_exchange_source_line(*market, view.routes.size(), minimum);
  view.detail_text = view.routes.empty() ? std::string(LIVE_EXCHANGE_NO_ROUTE_DETAIL)
                                         : live_exchange_best_route_text(view.routes.front());
}

void live_exchange_selected(LiveExchangeView& view, const LiveMarket* market,
                             std::string_view selected_row_id, double budget_divine) {
  if (!market || !view.built || selected_row_id.empty()) return;
  std::size_t position = 0;
  auto [end, error] = std::from_chars(selected_row_id.data(),
                                      selected_row_id.data() + selected_row_id.size(), position);
  if (error != std::errc() || end != selected_row_id.data() + selected_row_id.size()) return;
  if (position >= view.routes.size()) return;
  view.detail_text = live_exchange_projection_text(view.routes[position], budget_divine);
}

}  // namespace halvorn
