#include <gtest/gtest.h>

#include "exchange/market_fixtures.h"
#include "exchange/market_parse.h"

namespace halvorn {
namespace {

using fixtures::image_for;
using fixtures::item;
using fixtures::line;
using fixtures::overview;

TEST(LiveExchangeClientMerge, NoDocumentsGiveAnEmptyOverview) {
  EXPECT_EQ(merge_overviews({}).dump(), R"({"core":{},"items":[],"lines":[]})");
}

TEST(LiveExchangeClientMerge, TheLastCoreWithRatesWinsAndEachIdKeepsItsFirstPlace) {
  ExchangeJson first =
      overview({item("chaos", "Chaos Orb", "CurrencyRerollRare")}, {line("chaos", 0.01, 50)}, 100);
  first["core"]["primary"] = "first";
  ExchangeJson second = overview(ExchangeJson::array(), {line("essence", 0.2, 5)}, 0);
  second["core"]["rates"] = ExchangeJson::object();  // no rates: its core does not win
  second["core"]["primary"] = "second";
  second["items"] = {item("essence", "Essence", "Essence"),
                     item("chaos", "Chaos Orb (later)", "CurrencyRerollRare")};
  ExchangeJson third = overview(ExchangeJson::array(), {line("chaos", 0.011, 60)}, 120);
  third["core"]["primary"] = "third";

  ExchangeJson merged = merge_overviews({first, second, third});
  EXPECT_EQ(merged["core"]["primary"], "third");
  EXPECT_EQ(merged["core"]["rates"]["chaos"], 120);
  EXPECT_EQ(merged["items"], ExchangeJson::array());
  ASSERT_EQ(merged["core"]["items"].size(), 2u);
  EXPECT_EQ(merged["core"]["items"][0]["name"], "Chaos Orb (later)");
  EXPECT_EQ(merged["core"]["items"][1]["id"], "essence");
  ASSERT_EQ(merged["lines"].size(), 2u);
  EXPECT_EQ(merged["lines"][0]["primaryValue"], 0.011);
  EXPECT_EQ(merged["lines"][1]["id"], "essence");
}

struct ImageCase {
  const char* what;
  std::string url;
  std::string metadata_id;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.what; }

class LiveExchangeClientImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(LiveExchangeClientImage, DerivesTheMetadataIdOrNothing) {
  EXPECT_EQ(metadata_id_from_image(GetParam().url), GetParam().metadata_id) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LiveExchangeClientImage,
    ::testing::Values(
        ImageCase{"chaos orb", image_for("2DItems/Currency/CurrencyRerollRare"),
                  std::string(CHAOS_METADATA_ID)},
        ImageCase{"segment at the end",
                  "https://x/gen/image/" + fixtures::base64url(R"([1,2,{"f":"2DItems/A"}])"),
                  "Metadata/Items/A"},
        ImageCase{"no marker", "https://x/image/abc/icon.png", ""},
        ImageCase{"not base64", "https://x/gen/image/***/icon.png", ""},
        ImageCase{"not JSON", "https://x/gen/image/" + fixtures::base64url("hello") + "/i", ""},
        ImageCase{"two elements", "https://x/gen/image/" + fixtures::base64url("[1,2]") + "/i", ""},
        ImageCase{"file not text",
                  "https://x/gen/image/" + fixtures::base64url(R"([1,2,{"f":5}])") + "/i", ""},
        ImageCase{"other folder",
                  "https://x/gen/image/" + fixtures::base64url(R"([1,2,{"f":"Art/A"}])"), ""},
        ImageCase{"not UTF-8",
                  "https://x/gen/image/" + fixtures::base64url("[1,2,{\"f\":\"\xff\"}]"), ""}));

TEST(LiveExchangeClientParsing, BuildsRowsSortedByVolumeWithNamesAndMetadata) {
  ExchangeJson payload = overview(
      {item("chaos", "Chaos Orb", "CurrencyRerollRare")},
      {line("orb-of-chance", 0.002, 10), line("chaos", 0.01, 50), line("équilibre-orb", 0.5, 10)});
  payload["lines"][0]["maxVolumeCurrency"] = nullptr;
  payload["lines"][0]["maxVolumeRate"] = "";
  LiveMarket market = parse_market("Runes of Aldur", "Currency", payload, 12.5, true);
  EXPECT_EQ(market.league, "Runes of Aldur");
  EXPECT_EQ(market.category, "Currency");
  EXPECT_TRUE(market.cached);
  EXPECT_DOUBLE_EQ(market.fetched_at, 12.5);
  EXPECT_EQ(market.primary_id, "divine");
  EXPECT_DOUBLE_EQ(market.rates.at("chaos"), 100);
  ASSERT_EQ(market.rows.size(), 3u);
  EXPECT_EQ(market.rows[0].name, "Chaos Orb");
  EXPECT_EQ(market.rows[0].metadata_id, CHAOS_METADATA_ID);
  EXPECT_EQ(market.rows[1].name, "Orb Of Chance");  // equal volumes keep their order
  EXPECT_EQ(market.rows[1].best_pair, "");
  EXPECT_EQ(market.rows[1].best_pair_rate, 0);
  EXPECT_EQ(market.rows[1].metadata_id, "");
  EXPECT_EQ(market.rows[2].name, "Équilibre Orb");
  EXPECT_TRUE(market.opportunities.empty());  // no history
}

TEST(LiveExchangeClientParsing, ReadsNumbersWrittenAsTextAndMissingMembersAsDefaults) {
  ExchangeJson payload = {{"lines",
                           {{{"id", "a"}, {"primaryValue", " 0.5 "}, {"volumePrimaryValue", "7"}},
                            {{"id", nullptr}, {"primaryValue", nullptr}},
                            "not a line"}}};
  LiveMarket market = parse_market("L", "Currency", payload, 0, false);
  ASSERT_EQ(market.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(market.rows[0].primary_value, 0.5);
  EXPECT_DOUBLE_EQ(market.rows[0].volume_primary, 7);
  EXPECT_EQ(market.rows[0].name, "A");
  EXPECT_EQ(market.rows[1].currency_id, "");
  EXPECT_EQ(market.primary_id, "divine");
  EXPECT_EQ(market.secondary_id, "chaos");
  EXPECT_TRUE(market.rates.empty());
}

}  // namespace
}  // namespace halvorn
