// halvorn-inspect's item commands, run as a player or a bug report would run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/command_output.h"
#include "support/process_tag.h"

namespace {

namespace fs = std::filesystem;

using Outcome = halvorn::testing_support::CommandOutput;

Outcome inspect(const std::string& args) {
  return halvorn::testing_support::run_command(std::string(HALVORN_BUILD_DIR) + "/halvorn-inspect " +
                                      args + " 2>/dev/null");
}

class InspectItemCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(HALVORN_BUILD_DIR) / "halvorn-inspect"))
      GTEST_SKIP() << "halvorn-inspect is not built in " << HALVORN_BUILD_DIR;
    dir_ = fs::temp_directory_path() / ("halvorn-inspect-test-" + halvorn::test_process_tag());
    fs::create_directories(dir_);
    write("item.txt",
          "Item Class: Rings\nRarity: Rare\nStorm Loop\nSapphire Ring\n--------\nItem Level: 82\n"
          "--------\n{ Prefix Modifier \"Hale\" (Tier: 3) }\n+45(40-49) to maximum Life\n"
          "{ Fractured Suffix Modifier \"of the Ice\" }\n+38(36-40)% to Cold Resistance\n");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  std::string write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return (dir_ / name).string();
  }
  std::string path(const std::string& name) { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(InspectItemCommands, ParsePrintsTheSnapshot) {
  Outcome run = inspect("parse " + path("item.txt"));
  ASSERT_EQ(run.exit_code, 0);
  auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["item_class"], "Rings");
  EXPECT_EQ(json["tags"], nlohmann::json::array({"default", "ring"}));
  ASSERT_EQ(json["modifiers"].size(), 2u);
  EXPECT_EQ(json["modifiers"][1]["state"], "fractured");
  EXPECT_EQ(json["open_explicit_slots"], 4);
  EXPECT_EQ(json["fractured"], true);
  EXPECT_TRUE(json["summary"].get<std::string>().find("ilvl 82") != std::string::npos);
}

TEST_F(InspectItemCommands, StateTextAndGoal) {
  Outcome state = inspect("state-text Fractured " + path("item.txt"));
  ASSERT_EQ(state.exit_code, 0);
  EXPECT_EQ(nlohmann::json::parse(state.out)["text"], "+38(36-40)% to Cold Resistance");

  write("targets.json", R"([{"id": "1", "text": "# to maximum Life", "min_value": 45},
                           {"id": "2", "text": "+#% to Cold Resistance", "state": "Fractured",
                            "generation": "suffix"}])");
  Outcome goal = inspect("goal --targets " + path("targets.json") + " --rule 'All selected' " +
                         path("item.txt"));
  ASSERT_EQ(goal.exit_code, 0);
  auto json = nlohmann::json::parse(goal.out);
  EXPECT_EQ(json["result"], "2/2 targets: # to maximum Life (45), +#% to Cold Resistance");
  Outcome prefix =
      inspect("goal --targets " + path("targets.json") + " --filter Prefix " + path("item.txt"));
  auto filtered = nlohmann::json::parse(prefix.out);
  EXPECT_EQ(filtered["matches"], nlohmann::json::array({"# to maximum Life (45)"}));

  write("bad.json", R"([{"text": "# to maximum Life", "min_value": "lots"}])");
  auto bad = nlohmann::json::parse(
      inspect("goal --targets " + path("bad.json") + " " + path("item.txt")).out);
  EXPECT_TRUE(bad["result"].is_null());
  EXPECT_TRUE(bad.contains("error"));
}

// The estimate with the player's weights file: the top life tier made common hits at once; a
// file with an id the export lacks is refused, naming it.
TEST_F(InspectItemCommands, EstimateRollsWithAWeightsFileAndRefusesABadOne) {
  write("life.json", R"([{"id": "1", "text": "# to maximum Life", "min_value": 100}])");
  write("common.json", R"({"IncreasedLife8": 1000})");
  write("unknown.json", R"({"IncreasedLife8": 5, "NoSuchMod": 1})");
  const std::string estimate = "estimate --data " + std::string(HALVORN_GAME_DATA_DIR) + " --item " +
                               path("item.txt") + " --targets " + path("life.json") +
                               " --currency 'Chaos Orb' --runs 500 --seed 1";
  Outcome shipped = inspect(estimate);
  Outcome weighted = inspect(estimate + " --weights " + path("common.json"));
  ASSERT_EQ(shipped.exit_code, 0);
  ASSERT_EQ(weighted.exit_code, 0);
  auto without = nlohmann::json::parse(shipped.out);
  auto with = nlohmann::json::parse(weighted.out);
  EXPECT_TRUE(without["weights"].is_null());
  EXPECT_EQ(with["weights"], "common.json");
  EXPECT_LT(with["median"].get<double>() * 10, without["median"].get<double>());

  Outcome refused = inspect(estimate + " --weights " + path("unknown.json"));
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(nlohmann::json::parse(refused.out)["error"], "Unknown modifier id \"NoSuchMod\" in unknown.json.");
}

TEST_F(InspectItemCommands, BadUsageFailsWithoutOutput) {
  write("latin1.txt", "Rarity: Rare\n\xe9t\xe9\n");
  write("array.json", R"({"text": "not an array"})");
  for (const std::string& args : std::vector<std::string>{
           std::string("parse"),
           "parse " + path("missing.txt"),
           "parse " + path("latin1.txt"),
           "parse --data " + path("no-data") + " " + path("item.txt"),
           std::string("state-text Fractured"),
           "goal " + path("item.txt"),
           "goal --targets " + path("array.json") + " " + path("item.txt"),
           "goal --targets " + path("array.json") + " --count x " + path("item.txt"),
       }) {
    Outcome run = inspect(args);
    EXPECT_NE(run.exit_code, 0) << args;
    EXPECT_EQ(run.out, "") << args;
  }
}

}  // namespace
