#pragma once
// A loopback economy API and exchange history for the client tests: overviews per category,
// a history hour with one Mirror Shard market in Runes of Aldur, and a client pointed at it.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/temp_folder.h"
#include "exchange/live_exchange_client.h"
#include "exchange/market_fixtures.h"
#include "support_https/https_test_server.h"

namespace halvorn::fixtures {

// 09:35 UTC: the history hour is 07:00 UTC of the same day.
inline constexpr double NOW = 1760002500.0;
inline constexpr long long HOUR = 1759993200;
inline const std::string OVERVIEW_PATH = "/poe2/api/economy/exchange/current/overview";
inline const std::string HISTORY_PATH = "/api/currency-exchange/poe2/" + std::to_string(HOUR);
inline const std::string LEAGUES_PATH = "/poe2/api/economy/leagues";

inline std::string type_of(const TestRequest& request) {
  std::string query = request.query();
  auto at = query.find("type=");
  return at == std::string::npos ? "" : query.substr(at + 5);
}

inline ExchangeJson currency_overview() {
  return overview(
      {item("chaos", "Chaos Orb", "CurrencyRerollRare"), item("mirror", "Mirror Shard", "Mirror")},
      {line("chaos", 0.01, 500), line("mirror", 0.1, 40)});
}

inline ExchangeJson mirror_history(const std::string& league = "Runes of Aldur") {
  return history({history_market(league, metadata("Mirror"), std::string(CHAOS_METADATA_ID), 1, 10,
                                 1, 12, 30)});
}

inline TestReply json_reply(const ExchangeJson& document, int status = 200) {
  TestReply reply;
  reply.status = status;
  reply.content_type = "application/json";
  reply.body = document.dump();
  return reply;
}

class ExchangeServer {
 public:
  ExchangeServer() {
    server.on_get(OVERVIEW_PATH,
                  [this](const TestRequest& request) { return overview_reply(type_of(request)); });
    server.reply(HISTORY_PATH, json_reply(mirror_history()));
  }

  // What the overview path answers for a category; every category but Currency has one line.
  std::function<TestReply(const std::string& type)> overview_reply = [](const std::string& type) {
    if (type == "Currency") return json_reply(currency_overview());
    return json_reply(overview(ExchangeJson::array(), {line(type + "-item", 0.5, 1)}));
  };

  LiveExchangeClient client(long long minimum_refresh_seconds = 900) const {
    LiveExchangeEndpoints endpoints;
    endpoints.api_root = server.url("/poe2/api/economy");
    endpoints.history_root = server.url("/api/currency-exchange/poe2");
    endpoints.ca_file = HttpsTestServer::ca_file();
    endpoints.clock = [] { return NOW; };
    return LiveExchangeClient(cache_file, minimum_refresh_seconds, endpoints);
  }

  void write_cache_text(const std::string& text) const {
    std::filesystem::create_directories(cache_file.parent_path());
    std::ofstream(cache_file, std::ios::binary) << text;
  }

  // A cache object as the client writes it.
  static ExchangeJson cache_document(const std::string& league, const std::string& category,
                                     double fetched_at, ExchangeJson payload,
                                     ExchangeJson history_payload, long long history_hour) {
    ExchangeJson document = ExchangeJson::object();
    document["key"] = league + "|" + category;
    document["league"] = league;
    document["fetched_at"] = fetched_at;
    document["payload"] = std::move(payload);
    document["history_hour"] = history_hour;
    document["history_payload"] = std::move(history_payload);
    return document;
  }

  void write_cache(const ExchangeJson& document) const { write_cache_text(document.dump()); }

  std::string cache_text() const {
    std::ifstream in(cache_file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  HttpsTestServer server;
  TempFolder folder;
  std::filesystem::path cache_file = folder.path() / "cache" / "exchange-live.json";
};

}  // namespace halvorn::fixtures
