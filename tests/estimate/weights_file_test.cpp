// The weights file: the refusals, each naming the first bad entry, and the file as the player
// loads it from the estimate card, keeps it in the settings and finds it again at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/observable.h"
#include "common/player_file.h"
#include "crafting_engine/modifier_weights.h"
#include "estimate/weights_file.h"
#include "item_data/game_data.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Two tiers are all a weights file needs to be checked against.
const char* const MODS = R"({
  "IncreasedLife1": {"text": "+(10-19) to maximum Life", "generation_type": "prefix",
                     "domain": "item", "groups": ["IncreasedLife"],
                     "spawn_weights": [{"tag": "ring", "weight": 1}]},
  "Strength1": {"text": "+(5-8) to Strength", "generation_type": "suffix", "domain": "item",
                "groups": ["Strength"], "spawn_weights": [{"tag": "ring", "weight": 1}]}})";

const GameExport& tiny_export() {
  static const auto data = decode_game_export(MODS, "");
  return *data;
}

struct RefusalCase {
  const char* what;
  const char* text;
  const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class WeightsFileRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WeightsFileRefusal, NamesTheFirstBadEntry) {
  const RefusalCase& c = GetParam();
  try {
    read_modifier_weights(c.text, "weights.json", tiny_export());
    ADD_FAILURE() << c.what << ": accepted";
  } catch (const WeightsFileError& error) {
    EXPECT_EQ(std::string(error.what()), c.message) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeightsFileRefusal,
    ::testing::Values(
        RefusalCase{"a list", "[1, 2]",
                    "weights.json is not a JSON object of modifier ids and weights."},
        RefusalCase{"a text", R"("weights")",
                    "weights.json is not a JSON object of modifier ids and weights."},
        RefusalCase{"cut short", R"({"IncreasedLife1": 10,)",
                    "weights.json is not JSON (the text breaks off or goes wrong at byte 23)."},
        RefusalCase{"empty object", "{}", "weights.json names no modifier."},
        RefusalCase{"unknown id", R"({"IncreasedLife1": 10, "Foo": 1})",
                    "Unknown modifier id \"Foo\" in weights.json."},
        RefusalCase{"ids are matched exactly", R"({"increasedlife1": 10})",
                    "Unknown modifier id \"increasedlife1\" in weights.json."},
        RefusalCase{"negative", R"({"Strength1": 2, "IncreasedLife1": -3})",
                    "The weight of \"IncreasedLife1\" is -3; weights are 0 or more."},
        RefusalCase{"just below zero", R"({"IncreasedLife1": -0.5})",
                    "The weight of \"IncreasedLife1\" is -0.5; weights are 0 or more."},
        RefusalCase{"text", R"({"IncreasedLife1": "high"})",
                    "The weight of \"IncreasedLife1\" is \"high\"; weights are numbers, 0 or more."},
        RefusalCase{"a number in quotes", R"({"IncreasedLife1": "10"})",
                    "The weight of \"IncreasedLife1\" is \"10\"; weights are numbers, 0 or more."},
        RefusalCase{"true", R"({"IncreasedLife1": true})",
                    "The weight of \"IncreasedLife1\" is true; weights are numbers, 0 or more."},
        RefusalCase{"null", R"({"IncreasedLife1": null})",
                    "The weight of \"IncreasedLife1\" is null; weights are numbers, 0 or more."},
        RefusalCase{"the first bad entry in file order", R"({"Zed": 1, "IncreasedLife1": -3})",
                    "Unknown modifier id \"Zed\" in weights.json."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(WeightsFileReading, TakesZeroAndFractionalWeights) {
  const ModifierWeights read = read_modifier_weights(
      R"({"IncreasedLife1": 0, "Strength1": 2.5})", "mine.json", tiny_export());
  EXPECT_EQ(read.file_name, "mine.json");
  ASSERT_EQ(read.weights.size(), 2u);
  EXPECT_EQ(read.weights.at("IncreasedLife1"), 0.0);
  EXPECT_EQ(read.weights.at("Strength1"), 2.5);
}

// Answers the open dialog with a chosen file and records the boxes.
class ChosenFile final : public Dialogs {
 public:
  void show_info(const std::string&, const std::string& text) override { boxes.push_back(text); }
  void show_warning(const std::string&, const std::string& text) override {
    boxes.push_back(text);
  }
  void show_error(const std::string& title, const std::string& text) override {
    boxes.push_back(title + "|" + text);
  }
  std::optional<fs::path> ask_open_file(const std::string&, const std::vector<FileType>&,
                                        const fs::path&) override {
    return chosen;
  }
  std::optional<fs::path> chosen;
  std::vector<std::string> boxes;
};

class WeightsFileLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    data.game_export = decode_game_export(MODS, "");
    weights_file.add_change_listener([this] { ++changes; });
  }
  fs::path write(const std::string& name, const std::string& text) {
    fs::path file = folder.path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  TempFolder folder;
  GameData data;
  Observable<std::string> path_var{""};
  ChosenFile dialogs;
  WeightsFile weights_file{data, path_var, dialogs};
  int changes = 0;
};

TEST_F(WeightsFileLoading, AFileChosenOnTheCardIsUsedAndKeptInTheSettings) {
  const fs::path good = write("weights.json", R"({"IncreasedLife1": 40})");
  dialogs.chosen = good;
  weights_file.load_weights_file();
  ASSERT_TRUE(weights_file.weights());
  EXPECT_EQ(weights_file.weights()->file_name, "weights.json");
  EXPECT_EQ(weights_file.weights()->weights.at("IncreasedLife1"), 40.0);
  EXPECT_EQ(path_from_text(path_var.get()), good);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(dialogs.boxes.empty());

  // A refused file changes nothing and says why.
  dialogs.chosen = write("bad.json", R"({"IncreasedLife1": 40, "Foo": 1})");
  weights_file.load_weights_file();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0], std::string(WEIGHTS_FILE_TITLE) +
                                  "|Unknown modifier id \"Foo\" in bad.json. The weights in use "
                                  "stay as they were.");
  ASSERT_TRUE(weights_file.weights());
  EXPECT_EQ(weights_file.weights()->file_name, "weights.json");
  EXPECT_EQ(path_from_text(path_var.get()), good);
  EXPECT_EQ(changes, 1);

  // A cancelled dialog changes nothing either.
  dialogs.chosen.reset();
  weights_file.load_weights_file();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dialogs.boxes.size(), 1u);

  weights_file.use_shipped_weights();
  EXPECT_FALSE(weights_file.weights());
  EXPECT_EQ(path_var.get(), "");
  EXPECT_EQ(changes, 2);
}

TEST_F(WeightsFileLoading, TheStoredFileIsReadAgainAtStartUp) {
  EXPECT_EQ(weights_file.restore_weights_file(), "") << "none stored";
  EXPECT_FALSE(weights_file.weights());

  const fs::path good = write("weights.json", R"({"Strength1": 3})");
  path_var.set(path_text(good));
  EXPECT_EQ(weights_file.restore_weights_file(), "");
  ASSERT_TRUE(weights_file.weights());
  EXPECT_EQ(weights_file.weights()->weights.at("Strength1"), 3.0);
  EXPECT_EQ(changes, 1);
}

TEST_F(WeightsFileLoading, AStoredFileThatCannotBeReadAtStartUpLeavesTheShippedWeights) {
  struct Case {
    const char* what;
    std::string text;  // empty: no file at all
    std::string why;
  };
  for (const Case& c : {Case{"gone", "", "weights.json is not there any more."},
                        Case{"edited into a list", "[]",
                             "weights.json is not a JSON object of modifier ids and weights."},
                        Case{"an id from another export", R"({"Old1": 1})",
                             "Unknown modifier id \"Old1\" in weights.json."}}) {
    const fs::path file = folder.path() / "weights.json";
    fs::remove(file);
    if (!c.text.empty()) write("weights.json", c.text);
    path_var.set(path_text(file));
    EXPECT_EQ(weights_file.restore_weights_file(),
              "The weights file " + path_text(file) + " was not loaded: " + c.why +
                  " The cost estimate uses the shipped weights; load the file again from its "
                  "card.")
        << c.what;
    EXPECT_FALSE(weights_file.weights()) << c.what;
    EXPECT_EQ(path_var.get(), "") << c.what;
  }
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace halvorn
