// halvorn-inspect flips, run as someone checking the route analysis offline would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"
#include "exchange/exchange_server.h"
#include "support/command_output.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class LiveExchangeInspectFlips : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(HALVORN_BUILD_DIR) / "halvorn-inspect")) {
      GTEST_SKIP() << "halvorn-inspect is not built in " << HALVORN_BUILD_DIR;
    }
  }
  std::string write(const std::string& name, const std::string& text) {
    fs::path file = folder_.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  testing_support::CommandOutput inspect(const std::string& arguments) {
    return testing_support::run_command(std::string(HALVORN_BUILD_DIR) + "/halvorn-inspect flips " +
                                        arguments + " 2>/dev/null");
  }
  TempFolder folder_;
};

TEST_F(LiveExchangeInspectFlips, ShowsThePageOfMergedOverviewsAndAHistory) {
  ExchangeJson overviews = ExchangeJson::array(
      {fixtures::currency_overview(),
       fixtures::overview(ExchangeJson::array(), {fixtures::line("rune", 0.2, 3)})});
  std::string market = write("market.json", overviews.dump());
  std::string history = write("history.json", fixtures::mirror_history().dump());
  auto run = inspect("--market '" + market + "' --history '" + history +
                     "' --league 'Runes of Aldur' --category Currency --fetched-at 1760000000 "
                     "--min-roi 0 --select 1 --budget 1");
  ASSERT_EQ(run.exit_code, 0) << run.out;
  ExchangeJson out = ExchangeJson::parse(run.out);
  const ExchangeJson& page = out["page"];
  ASSERT_EQ(page["rows"].size(), 2u);
  EXPECT_EQ(page["rows"][0][0], "0");
  EXPECT_EQ(page["rows"][1][0], "1");
  EXPECT_EQ(page["rows"][1],
            ExchangeJson::array({"1", "Mirror Shard", "Chaos Orb", "10 (0.1 Div)", "Chaos Orb",
                                 "12 (0.12 Div)", "+20.0%", "30", "HIGH"}));
  EXPECT_EQ(page["source_line"],
            "Runes of Aldur · Currency · 2 flip candidates above 0% · all supported exchange "
            "item types · live response · fetched 2025-10-09 08:53:20 UTC");
  EXPECT_EQ(page["league"], "Runes of Aldur");
  EXPECT_EQ(page["detail_text"].get<std::string>().rfind("BEST ESTIMATED FLIP: ", 0), 0u);
  EXPECT_EQ(out["selection"].get<std::string>().rfind(
                "Order: Divine Orb -> Chaos Orb -> Mirror Shard -> Chaos Orb -> Divine Orb. "
                "With a 1.00 Divine budget, the safe projection uses up to 10 items",
                0),
            0u);
}

TEST_F(LiveExchangeInspectFlips, ReadsTheClientsCacheFile) {
  std::string cache = write("exchange-live.json",
                            fixtures::ExchangeServer::cache_document(
                                "Standard", "Currency", 1760000000, fixtures::currency_overview(),
                                fixtures::mirror_history("Standard"), 7)
                                .dump());
  auto run = inspect("--market '" + cache + "' --cached");
  ASSERT_EQ(run.exit_code, 0) << run.out;
  ExchangeJson out = ExchangeJson::parse(run.out);
  EXPECT_EQ(out["page"]["league"], "Standard");
  EXPECT_EQ(out["page"]["rows"].size(), 2u);
  EXPECT_EQ(out["page"]["source_line"],
            "Standard · Currency · 2 flip candidates above 5% · all supported exchange item "
            "types · cached fallback · fetched 2025-10-09 08:53:20 UTC");
  EXPECT_FALSE(out.contains("selection"));
}

TEST_F(LiveExchangeInspectFlips, ADocumentItCannotUseGivesAnErrorAndStatus2) {
  struct Case {
    std::string text;
    std::string error;
  };
  for (const Case& c : {Case{"[1]", "an overview is not a JSON object"},
                        Case{R"({"lines":[{"id":"a","primaryValue":"x"}]})",
                             "a line's primaryValue is not a number"}}) {
    auto run = inspect("--market '" + write("bad.json", c.text) + "'");
    EXPECT_EQ(run.exit_code, 2) << c.text;
    EXPECT_EQ(ExchangeJson::parse(run.out), ExchangeJson({{"error", c.error}})) << run.out;
  }
  auto cut = inspect("--market '" + write("cut.json", "{\"core\":") + "'");
  EXPECT_EQ(cut.exit_code, 2);
  EXPECT_TRUE(ExchangeJson::parse(cut.out).contains("error"));
  auto missing = inspect("--market '" + (folder_.path() / "none.json").string() + "'");
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_TRUE(ExchangeJson::parse(missing.out).contains("error"));
  EXPECT_EQ(inspect("--select 0").exit_code, 2);  // usage: no market
}

}  // namespace
}  // namespace halvorn
