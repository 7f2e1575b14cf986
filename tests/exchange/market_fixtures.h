#pragma once
// Small market documents for the exchange tests: overview items with image addresses that
// carry a metadata id, overview lines, and history markets.

#include <string>
#include <vector>

#include "exchange/live_market.h"

namespace halvorn::fixtures {

inline std::string base64url(const std::string& bytes) {
  static constexpr char ALPHABET[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (unsigned char c : bytes) {
    bits = (bits << 8) | c;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(ALPHABET[(bits >> count) & 0x3F]);
    }
  }
  if (count > 0) out.push_back(ALPHABET[(bits << (6 - count)) & 0x3F]);
  return out;  // unpadded, as the image addresses carry it
}

// An image address whose segment names "2DItems/<file>".
inline std::string image_for(const std::string& file_id) {
  ExchangeJson segment = {25, 14, {{"f", file_id}, {"scale", 1}}};
  return "https://web.poecdn.com/gen/image/" + base64url(segment.dump()) + "/a1b2c3/icon.png";
}

// "Metadata/Items/Currency/<name>" for an item, the id its image above gives.
inline std::string metadata(const std::string& name) { return "Metadata/Items/Currency/" + name; }

inline ExchangeJson item(const std::string& id, const std::string& name,
                         const std::string& file_name) {
  return {{"id", id}, {"name", name}, {"image", image_for("2DItems/Currency/" + file_name)}};
}

inline ExchangeJson line(const std::string& id, double primary_value, double volume) {
  return {{"id", id},
          {"primaryValue", primary_value},
          {"volumePrimaryValue", volume},
          {"maxVolumeCurrency", "chaos"},
          {"maxVolumeRate", 1.5}};
}

inline ExchangeJson overview(ExchangeJson items, ExchangeJson lines, double chaos_rate = 100.0) {
  ExchangeJson core = ExchangeJson::object();
  core["items"] = std::move(items);
  core["rates"] = {{"chaos", chaos_rate}};
  core["primary"] = "divine";
  core["secondary"] = "chaos";
  return {{"core", std::move(core)}, {"items", ExchangeJson::array()}, {"lines", std::move(lines)}};
}

// One history market of the pair (item, quote) with its two ratios and the item's volume.
inline ExchangeJson history_market(const std::string& league, const std::string& item_id,
                                   const std::string& quote_id, double low_item, double low_quote,
                                   double high_item, double high_quote, double volume) {
  return {{"league", league},
          {"market_pair", {item_id, quote_id}},
          {"volume_traded", {{item_id, volume}, {quote_id, volume * 10}}},
          {"lowest_ratio", {{item_id, low_item}, {quote_id, low_quote}}},
          {"highest_ratio", {{item_id, high_item}, {quote_id, high_quote}}}};
}

inline ExchangeJson history(std::vector<ExchangeJson> markets) {
  ExchangeJson list = ExchangeJson::array();
  for (auto& market : markets) list.push_back(std::move(market));
  return {{"markets", std::move(list)}};
}

// A market of one row ("mirror" item, metadata id of file "Mirror") worth `value` Divine.
inline LiveMarket one_row_market(double value, double chaos_rate = 100.0,
                                 const std::string& league = "Runes of Aldur") {
  LiveMarket market;
  market.league = league;
  market.category = "Currency";
  market.rates["chaos"] = chaos_rate;
  LiveExchangeRow row;
  row.currency_id = "mirror";
  row.name = "Mirror Shard";
  row.primary_value = value;
  row.metadata_id = metadata("Mirror");
  market.rows.push_back(row);
  return market;
}

}  // namespace halvorn::fixtures
