#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "exchange/exchange_server.h"
#include "exchange/live_exchange_view.h"

namespace halvorn {
namespace {

using fixtures::ExchangeServer;
using fixtures::HISTORY_PATH;
using fixtures::HOUR;
using fixtures::json_reply;
using fixtures::LEAGUES_PATH;
using fixtures::NOW;
using fixtures::OVERVIEW_PATH;
using ::testing::HasSubstr;

std::string error_of(const LiveExchangeClient& client, const std::string& league,
                     const std::string& category) {
  try {
    client.fetch(league, category);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(LiveExchangeClientNetwork, AsksEveryCategoryInOrderThenTheHistoryAndCachesTheAnswer) {
  ExchangeServer exchange;
  std::vector<std::pair<int, int>> progress;
  LiveMarket market =
      exchange.client().fetch("Runes of Aldur", "Not a category", false,
                              [&](int done, int total) { progress.emplace_back(done, total); });
  const auto requests = exchange.server.requests();
  ASSERT_EQ(requests.size(), 15u);
  for (std::size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(requests[i].path, OVERVIEW_PATH);
    EXPECT_EQ(requests[i].query(),
              "league=Runes+of+Aldur&type=" + std::string(EXCHANGE_CATEGORIES[i + 1]));
    EXPECT_EQ(progress.at(i + 1), std::make_pair(static_cast<int>(i) + 1, 14));
  }
  EXPECT_EQ(progress.front(), std::make_pair(0, 14));
  EXPECT_EQ(requests[14].path, HISTORY_PATH);
  EXPECT_EQ(requests[0].header("User-Agent"), USER_AGENT);
  EXPECT_EQ(USER_AGENT, "Halvorn/0.5.4");  // no community link in this build
  EXPECT_EQ(requests[0].header("Accept"), "application/json");

  EXPECT_EQ(market.league, "Runes of Aldur");
  EXPECT_EQ(market.category, "All Categories");
  EXPECT_FALSE(market.cached);
  EXPECT_EQ(market.history_hour, HOUR);
  EXPECT_EQ(market.rows.size(), 15u);
  // Mirror Shard bought and sold for Chaos Orbs, and Chaos Orb itself through that market.
  ASSERT_EQ(market.opportunities.size(), 2u);
  EXPECT_THAT(
      (std::vector<std::string>{market.opportunities[0].name, market.opportunities[1].name}),
      ::testing::UnorderedElementsAre("Mirror Shard", "Chaos Orb"));

  const std::string text = exchange.cache_text();
  EXPECT_EQ(text.rfind(R"({"key":"Runes of Aldur|All Categories","league":"Runes of Aldur",)"
                       R"("fetched_at":1760002500.0,"payload":{"core":{)",
                       0),
            0u);
  ExchangeJson cached = ExchangeJson::parse(text);
  std::vector<std::string> members;
  for (const auto& [key, value] : cached.items()) members.push_back(key);
  EXPECT_THAT(members, ::testing::ElementsAre("key", "league", "fetched_at", "payload",
                                              "history_hour", "history_payload"));
  EXPECT_EQ(cached["history_hour"], HOUR);
  EXPECT_EQ(cached["payload"]["lines"].size(), 15u);
  EXPECT_EQ(cached["history_payload"], fixtures::mirror_history());
  EXPECT_EQ(form_encode({{"league", "Runes of Aldur"}, {"type", "a&b=c/é~"}}),
            "league=Runes+of+Aldur&type=a%26b%3Dc%2F%C3%A9~");
  EXPECT_EQ(history_hour_for(1760020500.0), 1760011200);  // 14:35 UTC gives 12:00 UTC
}

TEST(LiveExchangeClientNetwork, AFreshCacheAnswersUntil900SecondsUnlessForced) {
  ExchangeServer exchange;
  const LiveExchangeClient client = exchange.client();
  auto cache_at = [&](double fetched_at) {
    exchange.write_cache(ExchangeServer::cache_document("Runes of Aldur", "Currency", fetched_at,
                                                        fixtures::currency_overview(),
                                                        fixtures::mirror_history(), 1759000000));
  };
  cache_at(NOW - 899);
  LiveMarket hit = client.fetch("Runes of Aldur", "Currency");
  EXPECT_EQ(exchange.server.request_count(), 0u);
  EXPECT_TRUE(hit.cached);
  EXPECT_DOUBLE_EQ(hit.fetched_at, NOW - 899);
  EXPECT_EQ(hit.history_hour, 1759000000);
  EXPECT_EQ(hit.opportunities.size(), 2u);

  LiveMarket forced = client.fetch("Runes of Aldur", "Currency", true);
  EXPECT_EQ(exchange.server.request_count(), 2u);
  EXPECT_FALSE(forced.cached);

  cache_at(NOW - 900);
  EXPECT_FALSE(client.fetch("Runes of Aldur", "Currency").cached);
  EXPECT_EQ(exchange.server.request_count(), 4u);

  cache_at(NOW + 60);  // written by a clock ahead of this one: no proof of freshness
  EXPECT_FALSE(client.fetch("Runes of Aldur", "Currency").cached);
  EXPECT_EQ(exchange.server.request_count(), 6u);
}

class LiveExchangeClientLeagues : public ::testing::TestWithParam<bool> {};

TEST_P(LiveExchangeClientLeagues, AnEmptyLeagueIsResolvedThroughTheLeaguesList) {
  ExchangeServer exchange;
  ExchangeJson leagues = {{{"id", "Runes of Aldur"}}, {{"id", "Standard"}}};
  exchange.server.reply(LEAGUES_PATH,
                        json_reply(GetParam() ? ExchangeJson{{"value", leagues}} : leagues));
  // A fresh cache of the resolved league does not match the empty league.
  exchange.write_cache(ExchangeServer::cache_document("Runes of Aldur", "Currency", NOW,
                                                      fixtures::currency_overview(), nullptr, 0));
  LiveMarket market = exchange.client().fetch("", "Currency");
  const auto requests = exchange.server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, LEAGUES_PATH);
  EXPECT_EQ(requests[1].query(), "league=Runes+of+Aldur&type=Currency");
  EXPECT_EQ(market.league, "Runes of Aldur");
  EXPECT_FALSE(market.cached);
}

INSTANTIATE_TEST_SUITE_P(BareAndWrapped, LiveExchangeClientLeagues, ::testing::Bool());

TEST(LiveExchangeClientNetwork, AFailedHistoryTakesTheCachedHistoryOfAnyLeague) {
  ExchangeServer exchange;
  exchange.server.reply(HISTORY_PATH, json_reply({{"error", "busy"}}, 500));
  const LiveExchangeClient client = exchange.client();

  LiveMarket without_cache = client.fetch("Runes of Aldur", "Currency");
  EXPECT_EQ(without_cache.history_hour, HOUR);
  EXPECT_TRUE(without_cache.opportunities.empty());
  EXPECT_TRUE(ExchangeJson::parse(exchange.cache_text())["history_payload"].is_null());

  exchange.write_cache(ExchangeServer::cache_document("Standard", "Fragments", 5,
                                                      fixtures::currency_overview(),
                                                      fixtures::mirror_history(), 1759000000));
  LiveMarket market = client.fetch("Runes of Aldur", "Currency");
  EXPECT_FALSE(market.cached);
  EXPECT_EQ(market.history_hour, 1759000000);
  EXPECT_EQ(market.opportunities.size(), 2u);
  ExchangeJson stored = ExchangeJson::parse(exchange.cache_text());
  EXPECT_EQ(stored["key"], "Runes of Aldur|Currency");
  EXPECT_EQ(stored["history_hour"], 1759000000);
  EXPECT_EQ(stored["history_payload"], fixtures::mirror_history());
}

TEST(LiveExchangeClientNetwork, AFailedOverviewShowsTheCacheOfAnotherLeague) {
  ExchangeServer exchange;
  exchange.overview_reply = [](const std::string&) { return json_reply({}, 503); };
  exchange.write_cache(ExchangeServer::cache_document("Standard", "Fragments", 1760000000.25,
                                                      fixtures::currency_overview(),
                                                      fixtures::mirror_history("Standard"), 7));
  LiveMarket market = exchange.client().fetch("Runes of Aldur", "Currency");
  EXPECT_TRUE(market.cached);
  EXPECT_EQ(market.league, "Standard");
  EXPECT_EQ(market.category, "Currency");
  EXPECT_EQ(market.history_hour, 7);
  EXPECT_EQ(market.opportunities.size(), 2u);
  EXPECT_EQ(exchange.server.request_count(HISTORY_PATH), 0u);

  LiveExchangeView view;
  populate_live_exchange(view, &market, 5);
  EXPECT_EQ(view.league_choice, "Standard");
  EXPECT_THAT(view.source_line, HasSubstr("Standard · Currency · 2 flip candidates above 5% · "
                                          "all supported exchange item types · cached fallback"));
}

TEST(LiveExchangeClientNetwork, AFailedOverviewWithoutACacheReportsTheError) {
  ExchangeServer exchange;
  exchange.overview_reply = [](const std::string&) { return json_reply({}, 503); };
  EXPECT_EQ(error_of(exchange.client(), "Runes of Aldur", "Currency"), "HTTP 503 from 127.0.0.1");
  EXPECT_FALSE(std::filesystem::exists(exchange.cache_file));
}

TEST(LiveExchangeClientNetwork, ARateLimitEndsTheRefreshAtOnce) {
  ExchangeServer exchange;
  exchange.overview_reply = [](const std::string& type) {
    if (type != "Abyss") return json_reply(fixtures::currency_overview());
    TestReply reply = json_reply({{"error", "slow down"}}, 429);
    reply.headers = {{"Retry-After", "30"}};
    return reply;
  };
  EXPECT_EQ(error_of(exchange.client(), "Runes of Aldur", "All Categories"),
            "rate limited by 127.0.0.1, retry after 30 s");
  EXPECT_EQ(exchange.server.request_count(OVERVIEW_PATH), 3u);
  EXPECT_EQ(exchange.server.request_count(HISTORY_PATH), 0u);

  exchange.write_cache(ExchangeServer::cache_document("Runes of Aldur", "Currency", 5,
                                                      fixtures::currency_overview(), nullptr, 0));
  EXPECT_TRUE(exchange.client().fetch("Runes of Aldur", "All Categories").cached);
}

TEST(LiveExchangeClientNetwork, ACacheCutShortCountsAsNoCache) {
  ExchangeServer exchange;
  const std::string whole =
      ExchangeServer::cache_document("Runes of Aldur", "Currency", NOW,
                                     fixtures::currency_overview(), nullptr, 0)
          .dump();
  exchange.write_cache_text(whole.substr(0, whole.size() / 2));
  EXPECT_FALSE(exchange.client().fetch("Runes of Aldur", "Currency").cached);
  EXPECT_EQ(exchange.server.request_count(), 2u);

  exchange.write_cache_text(whole.substr(0, whole.size() / 2));
  exchange.overview_reply = [](const std::string&) { return json_reply({}, 502); };
  EXPECT_EQ(error_of(exchange.client(), "Runes of Aldur", "Currency"), "HTTP 502 from 127.0.0.1");
}

}  // namespace
}  // namespace halvorn

namespace halvorn {
namespace {

TEST(LiveExchangeClientNetwork, ACacheThatCannotBeWrittenFailsTheFetch) {
  fixtures::ExchangeServer exchange;
  std::filesystem::create_directories(exchange.cache_file);  // a folder where the file goes
  try {
    exchange.client().fetch("Runes of Aldur", "Currency");
    ADD_FAILURE() << "the fetch succeeded without its cache";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), ::testing::StartsWith("cannot replace the cache file "));
  }
}

}  // namespace
}  // namespace halvorn
