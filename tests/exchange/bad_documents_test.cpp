// Documents of the wrong shape from the network and in the cache file: each gives the
// cache, a readable error, or a market without routes; never a crash or a half-filled market.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exchange/exchange_server.h"

namespace halvorn {
namespace {

using fixtures::ExchangeServer;
using fixtures::HISTORY_PATH;
using fixtures::json_reply;
using fixtures::NOW;

struct BadOverview {
  const char* what;
  std::string body;
  const char* error;  // nullptr: the document is usable
};

void PrintTo(const BadOverview& c, std::ostream* os) { *os << c.what; }

TestReply raw_reply(const std::string& body) {
  TestReply reply;
  reply.content_type = "application/json";
  reply.body = body;
  return reply;
}

class LiveExchangeClientBadOverview : public ::testing::TestWithParam<BadOverview> {};

TEST_P(LiveExchangeClientBadOverview, GivesTheErrorWithoutACacheAndTheCacheWithOne) {
  const BadOverview& c = GetParam();
  ExchangeServer exchange;
  exchange.overview_reply = [&](const std::string&) { return raw_reply(c.body); };
  const LiveExchangeClient client = exchange.client();
  std::string error = "(no error)";
  std::optional<LiveMarket> market;
  try {
    market = client.fetch("Runes of Aldur", "Currency");
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  if (!c.error) {
    ASSERT_TRUE(market) << c.what << ": " << error;
    EXPECT_FALSE(market->cached);
    return;
  }
  EXPECT_EQ(error, c.error) << c.what;
  EXPECT_FALSE(std::filesystem::exists(exchange.cache_file)) << c.what;

  exchange.write_cache(ExchangeServer::cache_document("Standard", "Currency", 5,
                                                      fixtures::currency_overview(), nullptr, 0));
  LiveMarket fallback = client.fetch("Runes of Aldur", "Currency");
  EXPECT_TRUE(fallback.cached) << c.what;
  EXPECT_EQ(fallback.rows.size(), 2u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveExchangeClientBadOverview,
    ::testing::Values(
        BadOverview{"cut short", R"({"core":{"items":[{"id":"chaos")",
                    "the answer from 127.0.0.1 is not a JSON document"},
        BadOverview{"not JSON", "<html>busy</html>",
                    "the answer from 127.0.0.1 is not a JSON document"},
        BadOverview{"not UTF-8", "{\"lines\":[{\"id\":\"\xff\xfe\"}]}",
                    "the answer from 127.0.0.1 is not UTF-8 text"},
        BadOverview{"an array", "[]", "an overview is not a JSON object"},
        BadOverview{"core an array", R"({"core":[1]})", "an overview's core is not a JSON object"},
        BadOverview{"lines an object", R"({"lines":{"a":1}})",
                    "an overview's lines is not a JSON array"},
        BadOverview{"items text", R"({"items":"many"})", "an overview's items is not a JSON array"},
        BadOverview{"rates an array", R"({"core":{"rates":[1]}})",
                    "an overview's rates is not a JSON object"},
        BadOverview{"rate as a word", R"({"core":{"rates":{"chaos":"lots"}}})",
                    "a rate is not a number"},
        BadOverview{"value as a word", R"({"lines":[{"id":"a","primaryValue":"cheap"}]})",
                    "a line's primaryValue is not a number"},
        BadOverview{"value an object", R"({"lines":[{"id":"a","volumePrimaryValue":{}}]})",
                    "a line's volumePrimaryValue is not a number"},
        BadOverview{"id an object", R"({"lines":[{"id":{"x":1}}]})", "a line id is not text"},
        BadOverview{"name a list", R"({"core":{"items":[{"id":"a","name":[1]}]}})",
                    "an item name is not text"},
        BadOverview{"numbers as text and nulls",
                    R"({"core":{"rates":{"chaos":"100"},"items":null},"items":null,)"
                    R"("lines":[{"id":5,"primaryValue":"0.5","maxVolumeRate":null},7,null]})",
                    nullptr},
        BadOverview{"empty object", "{}", nullptr}));

TEST(LiveExchangeClientBadOverview, AHugeLineListIsReadWhole) {
  ExchangeServer exchange;
  ExchangeJson lines = ExchangeJson::array();
  for (int i = 0; i < 5000; ++i) lines.push_back(fixtures::line("x" + std::to_string(i), 1, i));
  exchange.overview_reply = [&](const std::string&) {
    return json_reply(fixtures::overview(ExchangeJson::array(), lines));
  };
  LiveMarket market = exchange.client().fetch("Runes of Aldur", "Currency");
  ASSERT_EQ(market.rows.size(), 5000u);
  EXPECT_EQ(market.rows.front().currency_id, "x4999");
}

class LiveExchangeClientBadHistory : public ::testing::TestWithParam<std::string> {};

TEST_P(LiveExchangeClientBadHistory, GivesAMarketWithoutRoutes) {
  ExchangeServer exchange;
  exchange.server.reply(HISTORY_PATH, raw_reply(GetParam()));
  LiveMarket market = exchange.client().fetch("Runes of Aldur", "Currency");
  EXPECT_FALSE(market.cached);
  EXPECT_EQ(market.rows.size(), 2u);
  EXPECT_TRUE(market.opportunities.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveExchangeClientBadHistory,
    ::testing::Values(
        "[1,2]", "\"markets\"", "{\"markets\":", "{\"markets\":{\"a\":1}}",
        R"({"markets":[1,null,{"league":{"x":1}},{"league":"Runes of Aldur",)"
        R"("market_pair":"ab"},{"league":"Runes of Aldur","market_pair":[{},[]]},)"
        R"({"league":"Runes of Aldur","market_pair":[)"
        R"("Metadata/Items/Currency/Mirror","Metadata/Items/Currency/CurrencyRerollRare"],)"
        R"("lowest_ratio":[1],"highest_ratio":{"Metadata/Items/Currency/Mirror":"one"}}]})"));

class LiveExchangeClientBadCache : public ::testing::TestWithParam<std::string> {};

TEST_P(LiveExchangeClientBadCache, CountsAsNoCache) {
  ExchangeServer exchange;
  exchange.write_cache_text(GetParam());
  LiveMarket market = exchange.client().fetch("Runes of Aldur", "Currency");
  EXPECT_FALSE(market.cached);
  EXPECT_EQ(exchange.server.request_count(), 2u);

  exchange.write_cache_text(GetParam());
  exchange.overview_reply = [](const std::string&) { return json_reply({}, 500); };
  try {
    exchange.client().fetch("Runes of Aldur", "Currency");
    ADD_FAILURE() << "the damaged cache was used: " << GetParam();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "HTTP 500 from 127.0.0.1");
  }
}

const std::string FRESH_KEY = R"("key":"Runes of Aldur|Currency","fetched_at":1760002400,)";

INSTANTIATE_TEST_SUITE_P(Table, LiveExchangeClientBadCache,
                         ::testing::Values("", "[]", "null", "{\"key\":", "\xff\xfe",
                                           "{" + FRESH_KEY + R"("payload":"text"})",
                                           "{" + FRESH_KEY + R"("payload":{"lines":{"a":1}}})",
                                           "{" + FRESH_KEY +
                                               R"("payload":{"lines":[{"primaryValue":"x"}]}})"));

}  // namespace
}  // namespace halvorn
