#pragma once
// What the Live Exchange page shows, worked out without widgets: the routes table as texts,
// the source line, the detail text, and the fill and selection rules. The Qt page displays a
// LiveExchangeView and forwards its events to the functions here.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/live_market.h"

namespace halvorn {

inline constexpr std::string_view LIVE_EXCHANGE_NOT_LOADED = "Not loaded yet";
inline constexpr std::string_view LIVE_EXCHANGE_REFRESHING =
    "Refreshing current league economy data...";
inline constexpr std::string_view LIVE_EXCHANGE_FAILED = "Live price refresh failed: ";
// The scan button, and its text while a scan runs (it is disabled then).
inline constexpr std::string_view LIVE_EXCHANGE_SCAN = "Scan Opportunities";
inline constexpr std::string_view LIVE_EXCHANGE_SCANNING = "Scanning ...";
inline constexpr std::string_view LIVE_EXCHANGE_INITIAL_DETAIL =
    "Scan a category, then select a route to see exact buy, sell, size and estimated profit "
    "targets.";
inline constexpr std::string_view LIVE_EXCHANGE_NO_ROUTE_DETAIL =
    "No complete two-market route passed the selected ROI and data-quality filters. Try another "
    "category or lower the minimum ROI. The scanner never invents a profit estimate when one "
    "side of the route is missing.";

struct LiveExchangeColumn {
  std::string_view id;
  std::string_view heading;
  int width;  // also the minimum width; only the first column stretches
};

inline constexpr std::array<LiveExchangeColumn, 8> LIVE_EXCHANGE_COLUMNS = {{
    {"name", "Item to flip", 180},
    {"buy_currency", "Buy with", 110},
    {"buy", "Cost / item", 140},
    {"sell_currency", "Sell for", 110},
    {"sell", "Return / item", 140},
    {"roi", "Est. ROI", 75},
    {"volume", "Volume", 75},
    {"confidence", "Confidence", 90},
}};

struct LiveExchangeTableRow {
  std::string row_id;  // the route's position in `routes`: "0", "1", ...
  std::array<std::string, LIVE_EXCHANGE_COLUMNS.size()> values;
};

// The page's state. `built` is false until the page's widgets exist.
struct LiveExchangeView {
  bool built = true;
  std::string source_line{LIVE_EXCHANGE_NOT_LOADED};
  std::string detail_text{LIVE_EXCHANGE_INITIAL_DETAIL};
  std::string league_choice;  // what the league drop-down shows after a fill
  std::vector<LiveExchangeTableRow> table;
  std::vector<FlipOpportunity> routes;  // the routes shown, as of the last fill
};

// The routes at or above the minimum ROI (negative counts as 0), by ROI then volume.
std::vector<FlipOpportunity> routes_at_or_above(const std::vector<FlipOpportunity>& routes,
                                                double minimum_roi);
LiveExchangeTableRow live_exchange_table_row(std::size_t position, const FlipOpportunity& route);
std::string live_exchange_source_line(const LiveMarket& market, std::size_t shown,
                                      double minimum_roi);
std::string live_exchange_best_route_text(const FlipOpportunity& route);
std::string live_exchange_projection_text(const FlipOpportunity& route, double budget_divine);
// "%Y-%m-%d %H:%M:%S UTC" of a Unix time; "unknown time" outside the years 1 to 9999.
std::string utc_stamp(double unix_seconds);

// The refresh began: the source line says so.
void live_exchange_refresh_started(LiveExchangeView& view);
// "live_exchange_error:<text>": the source line reports it; table and detail stay.
void live_exchange_refresh_failed(LiveExchangeView& view, std::string_view error_text);
// Fills table, source line, detail text and league from the market (nullptr: nothing happens).
// Pass the minimum ROI field's number, or its last readable number while it holds none.
void populate_live_exchange(LiveExchangeView& view, const LiveMarket* market, double minimum_roi);
// The selection handler: projects the route shown in the selected row against the budget.
void live_exchange_selected(LiveExchangeView& view, const LiveMarket* market,
                             std::string_view selected_row_id, double budget_divine);

}  // namespace halvorn
