#pragma once
// The market's records and constants: one snapshot of the Currency Exchange (`LiveMarket`), its
// rows, the flip routes found in it and a route's budget projection.

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace halvorn {

// Documents keep their members in order, so the cache file is written as it was read.
using ExchangeJson = nlohmann::ordered_json;

// The public economy API (current reference values) and the official exchange history.
inline constexpr std::string_view API_ROOT = "https://poe.ninja/poe2/api/economy";
inline constexpr std::string_view OFFICIAL_HISTORY_ROOT =
    "https://www.pathofexile.com/api/currency-exchange/poe2";
// "Halvorn/0.5.4 (+<community link>)", or "Halvorn/0.5.4" when the build names no link.
extern const std::string_view USER_AGENT;
inline constexpr std::string_view ECONOMY_SOURCE_LABEL = "poe.ninja economy API";

inline constexpr std::string_view CHAOS_METADATA_ID = "Metadata/Items/Currency/CurrencyRerollRare";
inline constexpr std::string_view DIVINE_METADATA_ID = "Metadata/Items/Currency/CurrencyModValues";

inline constexpr std::string_view ALL_CATEGORIES = "All Categories";
inline constexpr std::array<std::string_view, 15> EXCHANGE_CATEGORIES = {
    "All Categories", "Currency",  "Fragments", "Abyss", "UncutGems", "LineageSupportGems",
    "Essences",       "SoulCores", "Idols",     "Runes", "Ritual",    "Expedition",
    "Delirium",       "Breach",    "Verisium"};

inline constexpr long long MAX_FLIP_ITEMS = 1000;
inline constexpr std::size_t MAX_FLIP_ROUTES = 500;
inline constexpr std::string_view FLIP_WARNING =
    "Historical completed-hour estimate; verify both ratios and stock in game.";

// A document of the wrong shape, a number that does not read, or any other market data that
// cannot be used. Its text is what the page shows.
struct ExchangeDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LiveExchangeRow {
  std::string currency_id;
  std::string name;
  double primary_value = 0.0;
  double volume_primary = 0.0;
  std::string best_pair;
  double best_pair_rate = 0.0;
  std::string metadata_id;
};

struct FlipOpportunity {
  std::string currency_id;
  std::string name;
  std::string route;
  std::string buy_currency;
  std::string sell_currency;
  double buy_amount_each = 0.0;
  double sell_amount_each = 0.0;
  double buy_divine_each = 0.0;
  double sell_divine_each = 0.0;
  double estimated_roi = 0.0;
  double hourly_item_volume = 0.0;
  std::string confidence;
  std::string warning{FLIP_WARNING};
};

struct DivineBudgetProjection {
  long long units = 0;
  double cost_divine = 0.0;
  double revenue_divine = 0.0;
  double profit_divine = 0.0;
};

struct LiveMarket {
  std::string league;
  std::string category;
  std::string primary_id = "divine";
  std::string secondary_id = "chaos";
  std::map<std::string, double> rates;
  std::map<std::string, std::string> names;
  std::vector<LiveExchangeRow> rows;
  double fetched_at = 0.0;
  std::string source{ECONOMY_SOURCE_LABEL};
  bool cached = false;
  std::vector<FlipOpportunity> opportunities;
  long long history_hour = 0;
};

inline bool is_exchange_category(std::string_view category) {
  for (auto known : EXCHANGE_CATEGORIES) {
    if (known == category) return true;
  }
  return false;
}

}  // namespace halvorn
