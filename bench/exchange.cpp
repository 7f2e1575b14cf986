// The market analysis at a realistic upper size: 2,000 rows and a history hour of 5,000
// markets. Target: build_flip_opportunities well under 50 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "exchange/flip_analysis.h"
#include "exchange/live_exchange_view.h"
#include "exchange/market_parse.h"

namespace {

using halvorn::ExchangeJson;

constexpr int ROWS = 2000;
constexpr int MARKETS = 5000;
const std::string LEAGUE = "Runes of Aldur";

std::string id_of(int i) { return "Metadata/Items/Currency/Item" + std::to_string(i); }

halvorn::LiveMarket make_market() {
  halvorn::LiveMarket market;
  market.league = LEAGUE;
  market.category = "All Categories";
  market.rates["chaos"] = 100;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(0.001, 5.0);
  for (int i = 0; i < ROWS; ++i) {
    market.rows.push_back({"item-" + std::to_string(i), "Item " + std::to_string(i), value(random),
                           static_cast<double>(ROWS - i), "chaos", 1.0, id_of(i)});
  }
  return market;
}

// Each market pairs a row with Chaos, Divine or another row, with ratios around its value.
ExchangeJson make_history(const halvorn::LiveMarket& market) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> row(0, ROWS - 1);
  std::uniform_real_distribution<double> spread(0.85, 1.25);
  ExchangeJson markets = ExchangeJson::array();
  for (int m = 0; m < MARKETS; ++m) {
    int i = row(random);
    const auto& item = market.rows[i];
    std::string quote;
    double quote_value;
    switch (m % 3) {
      case 0:
        quote = std::string(halvorn::CHAOS_METADATA_ID);
        quote_value = 0.01;
        break;
      case 1:
        quote = std::string(halvorn::DIVINE_METADATA_ID);
        quote_value = 1.0;
        break;
      default: {
        int j = row(random);
        if (j == i) j = (j + 1) % ROWS;
        quote = market.rows[j].metadata_id;
        quote_value = market.rows[j].primary_value;
      }
    }
    double price = item.primary_value / quote_value;  // quote units per item
    double low = price * spread(random), high = price * spread(random);
    markets.push_back({{"league", m % 50 == 0 ? "Standard" : LEAGUE},
                       {"market_pair", {item.metadata_id, quote}},
                       {"volume_traded", {{item.metadata_id, 10 + m % 90}, {quote, 1000}}},
                       {"lowest_ratio", {{item.metadata_id, 100}, {quote, 100 * low}}},
                       {"highest_ratio", {{item.metadata_id, 100}, {quote, 100 * high}}}});
  }
  return {{"markets", markets}};
}

std::string base64url(const std::string& bytes) {
  static constexpr char ALPHABET[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (unsigned char c : bytes) {
    bits = (bits << 8) | c;
    for (count += 8; count >= 6; count -= 6) out.push_back(ALPHABET[(bits >> (count - 6)) & 0x3F]);
  }
  if (count > 0) out.push_back(ALPHABET[(bits << (6 - count)) & 0x3F]);
  return out;
}

// Items carry their metadata id in the image address, as the economy API's do.
ExchangeJson make_payload(const halvorn::LiveMarket& market) {
  ExchangeJson items = ExchangeJson::array();
  ExchangeJson lines = ExchangeJson::array();
  for (const auto& row : market.rows) {
    std::string file = "2DItems/" + row.metadata_id.substr(std::string("Metadata/Items/").size());
    ExchangeJson segment = {25, 14, {{"f", file}, {"scale", 1}}};
    items.push_back({{"id", row.currency_id},
                     {"name", row.name},
                     {"image", "https://web.poecdn.com/gen/image/" + base64url(segment.dump()) +
                                   "/0123456789/icon.png"}});
    lines.push_back({{"id", row.currency_id},
                     {"primaryValue", row.primary_value},
                     {"volumePrimaryValue", row.volume_primary}});
  }
  ExchangeJson core = {{"rates", {{"chaos", 100}}}, {"primary", "divine"}, {"items", items}};
  return halvorn::merge_overviews({{{"core", core}, {"lines", lines}}});
}

void BM_BuildFlipOpportunities(benchmark::State& state) {
  const halvorn::LiveMarket market = make_market();
  const ExchangeJson history = make_history(market);
  std::size_t routes = 0;
  for (auto _ : state) {
    auto found = halvorn::build_flip_opportunities(market, history);
    routes = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["routes"] = static_cast<double>(routes);
}
BENCHMARK(BM_BuildFlipOpportunities)->Unit(benchmark::kMillisecond);

// The whole analysis step of a refresh: rows from the merged overview, then the routes, then
// the page's fill.
void BM_ParseMarketAndFillThePage(benchmark::State& state) {
  const halvorn::LiveMarket model = make_market();
  const ExchangeJson history = make_history(model);
  const ExchangeJson payload = make_payload(model);
  std::size_t routes = 0;
  for (auto _ : state) {
    halvorn::LiveMarket market =
        halvorn::parse_market(LEAGUE, "All Categories", payload, 0, false, &history, 0);
    halvorn::LiveExchangeView view;
    halvorn::populate_live_exchange(view, &market, 0);
    routes = market.opportunities.size();
    benchmark::DoNotOptimize(view);
  }
  state.counters["routes"] = static_cast<double>(routes);
}
BENCHMARK(BM_ParseMarketAndFillThePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
