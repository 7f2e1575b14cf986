// The settings file: reading every key with its conversion and check, the failures that stop
// start-up, the exact writing form, and saves that never lose the previous file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/settings_file.h"
#include "support/temp_folder.h"
#include "support/file_bytes.h"

namespace halvorn {
namespace {

SettingsJson written(const std::string& stored) {
  return settings_object(read_settings(SettingsJson::parse(stored)));
}

struct ReadCase {
  const char* what;
  const char* stored;
  const char* key;
  const char* expected;  // the value as written back, in JSON
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class SettingsFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsFileReading, ReadsAndWritesBack) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(written(c.stored)[c.key], SettingsJson::parse(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SettingsFileReading,
    ::testing::Values(
        ReadCase{"delays stored in the wrong order are swapped",
                 R"({"auto_click_min_seconds": 5, "auto_click_max_seconds": 2})",
                 "auto_click_min_seconds", "2.0"},
        ReadCase{"... and the longest becomes the larger",
                 R"({"auto_click_min_seconds": 5, "auto_click_max_seconds": 2})",
                 "auto_click_max_seconds", "5.0"},
        ReadCase{"a delay text that is no number gives 1.0 and 3.0",
                 R"({"auto_click_min_seconds": "soon", "auto_click_max_seconds": 2})",
                 "auto_click_min_seconds", "1.0"},
        ReadCase{"... for both delays", R"({"auto_click_min_seconds": "soon"})",
                 "auto_click_max_seconds", "3.0"},
        ReadCase{"a numeric delay text is read", R"({"auto_click_min_seconds": " 0.5 "})",
                 "auto_click_min_seconds", "0.5"},
        ReadCase{"a delay of 0 is raised to 0.1", R"({"auto_click_min_seconds": 0})",
                 "auto_click_min_seconds", "0.1"},
        ReadCase{"a delay of 9000 is cut to 3600", R"({"auto_click_max_seconds": 9000})",
                 "auto_click_max_seconds", "3600.0"},
        ReadCase{"required_count 0 reads as 1", R"({"required_count": 0})", "required_count", "1"},
        ReadCase{"required_count as numeric text", R"({"required_count": "3"})", "required_count",
                 "3"},
        ReadCase{"interval 3 is written as 5", R"({"interval_ms": 3})", "interval_ms", "5"},
        ReadCase{"a fractional integer is cut toward zero", R"({"interval_ms": 41.9})",
                 "interval_ms", "41"},
        ReadCase{"smart_min_ilvl 0 is written as 1", R"({"smart_min_ilvl": 0})", "smart_min_ilvl",
                 "1"},
        ReadCase{"smart_exalted_count -2 is written as 0", R"({"smart_exalted_count": -2})",
                 "smart_exalted_count", "0"},
        ReadCase{"an unknown craft mode reads as Explicit Spam", R"({"craft_mode": "Yolo"})",
                 "craft_mode", R"("Explicit Spam")"},
        ReadCase{"Fracture Scout without a currency takes its default currency",
                 R"({"craft_mode": "Fracture Scout"})", "currency", R"("Fracturing Orb")"},
        ReadCase{"a stored currency stays", R"({"craft_mode": "Fracture Scout", "currency": ""})",
                 "currency", R"("")"},
        ReadCase{"an unknown league reads as Runes of Aldur", R"({"exchange_league": "Settlers"})",
                 "exchange_league", R"("Runes of Aldur")"},
        ReadCase{"a known league stays", R"({"exchange_league": "Hardcore"})", "exchange_league",
                 R"("Hardcore")"},
        ReadCase{"a budget as text is a real number", R"({"exchange_budget": "250"})",
                 "exchange_budget", "250.0"},
        ReadCase{"truth values of other JSON values", R"({"poe_only": 0, "hold_shift": "no"})",
                 "poe_only", "false"},
        ReadCase{"a non-empty text is true", R"({"hold_shift": "no"})", "hold_shift", "true"},
        ReadCase{"null is false", R"({"dark_mode": null})", "dark_mode", "false"},
        ReadCase{"a text key holding a number takes its JSON text", R"({"item_base": 5})",
                 "item_base", R"("5")"},
        ReadCase{"a text key holding null keeps its default", R"({"match_rule": null})",
                 "match_rule", R"("Any selected")"},
        ReadCase{"an empty target list stays empty", R"({"selected_targets": []})",
                 "selected_targets", "[]"},
        ReadCase{"no target list gives the default target", R"({})", "selected_targets",
                 R"([{"id": "explicit.stat_124131830", "text": "# to Level of all Spell Skills",
                      "category": "Explicit", "source": "Official Trade"}])"},
        ReadCase{"targets are taken as stored, unknown members included",
                 R"({"selected_targets": [{"text": "x", "note": 1}, 7]})", "selected_targets",
                 R"([{"text": "x", "note": 1}])"},
        ReadCase{"stored positions are kept",
                 R"({"smart_currency_positions": {"Chaos Orb": [10, 20]}})",
                 "smart_currency_positions", R"({"Chaos Orb": [10, 20]})"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SettingsFile, LoadsStoredIntegersWithoutTheWritingClamps) {
  SettingsValues values =
      read_settings(SettingsJson::parse(R"({"interval_ms": 3, "smart_min_ilvl": 0})"));
  EXPECT_EQ(values.interval_ms, 3);
  EXPECT_EQ(values.smart_min_ilvl, 0);
}

TEST(SettingsFile, DropsUnknownKeysAndWritesExactlyTheKnownOnesInOrder) {
  SettingsJson out = written(R"({"zzz": 1, "dark_mode": false, "legacy_theme": "blue"})");
  // The file's keys and their order, as stored files and profiles rely on them.
  const std::vector<std::string> keys = {
      "interval_ms",          "poe_only",          "auto_click_enabled",
      "auto_click_min_seconds", "auto_click_max_seconds", "hold_shift",
      "clipboard_verify",     "dark_mode",         "craft_mode",
      "currency",             "item_base",         "match_rule",
      "required_count",       "affix_filter",      "target_state",
      "exchange_budget",      "exchange_min_roi",  "exchange_league",
      "exchange_category",    "smart_min_ilvl",    "smart_max_ilvl",
      "smart_exalted_count",  "smart_bone_tier",   "smart_currency",
      "smart_item_positions", "smart_currency_positions", "selected_targets",
      "profile_folder",       "history_limit_mb",  "weights_file"};
  std::vector<std::string> written_keys;
  for (const auto& [key, value] : out.items()) written_keys.push_back(key);
  EXPECT_EQ(written_keys, keys);
  EXPECT_EQ(out["dark_mode"], false);
}

struct FailCase {
  const char* what;
  const char* stored;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.what; }

class SettingsFileFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(SettingsFileFailure, StopsStartUpWithAClearMessage) {
  const FailCase& c = GetParam();
  try {
    read_settings(SettingsJson::parse(c.stored));
    ADD_FAILURE() << c.what << ": no error";
  } catch (const SettingsError& error) {
    EXPECT_NE(std::string(error.what()).find("settings file"), std::string::npos) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileFailure,
    ::testing::Values(FailCase{"not an object: array", "[1, 2]"},
                      FailCase{"not an object: text", R"("settings")"},
                      FailCase{"not an object: null", "null"},
                      FailCase{"non-numeric integer key", R"({"interval_ms": "fast"})"},
                      FailCase{"fractional text in an integer key", R"({"required_count": "2.5"})"},
                      FailCase{"boolean in an integer key", R"({"smart_max_ilvl": true})"},
                      FailCase{"non-numeric budget", R"({"exchange_budget": "lots"})"},
                      FailCase{"null return", R"({"exchange_min_roi": null})"},
                      FailCase{"null queue", R"({"smart_item_positions": null})"},
                      FailCase{"null currency cells", R"({"smart_currency_positions": null})"},
                      FailCase{"numeric queue", R"({"smart_item_positions": 3})"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SettingsFile, WritesTheDefaultsInTheExactForm) {
  const std::string expected = R"({
  "interval_ms": 25,
  "poe_only": true,
  "auto_click_enabled": false,
  "auto_click_min_seconds": 0.85,
  "auto_click_max_seconds": 1.15,
  "hold_shift": true,
  "clipboard_verify": true,
  "dark_mode": true,
  "craft_mode": "Explicit Spam",
  "currency": "Chaos Orb",
  "item_base": "Any item",
  "match_rule": "Any selected",
  "required_count": 1,
  "affix_filter": "All",
  "target_state": "Any",
  "exchange_budget": 100.0,
  "exchange_min_roi": 5.0,
  "exchange_league": "Runes of Aldur",
  "exchange_category": "All Categories",
  "smart_min_ilvl": 1,
  "smart_max_ilvl": 100,
  "smart_exalted_count": 2,
  "smart_bone_tier": "Preserved",
  "smart_currency": "Chaos Orb",
  "smart_item_positions": [],
  "smart_currency_positions": {},
  "selected_targets": [
    {
      "id": "explicit.stat_124131830",
      "text": "# to Level of all Spell Skills",
      "category": "Explicit",
      "source": "Official Trade"
    }
  ],
  "profile_folder": "",
  "history_limit_mb": 50,
  "weights_file": ""
})";
  EXPECT_EQ(settings_text(read_settings(SettingsJson::object())), expected);
}

TEST(SettingsFile, WritesNonAsciiAsEscapesAndReadsItBack) {
  SettingsValues values;
  values.selected_targets = {
      CraftTarget(SettingsJson::parse(R"({"id": "x", "text": "Résistance +#%"})"))};
  values.currency = "Orbe du chaos \xF0\x9F\x94\xA5";  // a character outside the BMP
  std::string text = settings_text(values);
  EXPECT_NE(text.find(R"("R\u00e9sistance +#%")"), std::string::npos);
  EXPECT_NE(text.find(R"(\ud83d\udd25)"), std::string::npos);
  for (unsigned char c : text) EXPECT_LT(c, 0x80);

  SettingsValues back = read_settings(SettingsJson::parse(text));
  ASSERT_EQ(back.selected_targets.size(), 1u);
  EXPECT_EQ(back.selected_targets[0].text(), "Résistance +#%");
  EXPECT_EQ(back.currency, values.currency);
}

TEST(SettingsFile, WritesRealsSoTheyReadBackExactly) {
  SettingsValues values;
  values.exchange_budget = 0.1 + 0.2;
  values.exchange_min_roi = 1e21;
  SettingsJson out = SettingsJson::parse(settings_text(values));
  EXPECT_EQ(out["exchange_budget"].get<double>(), 0.1 + 0.2);
  EXPECT_TRUE(out["exchange_min_roi"].is_number_float());
  EXPECT_NE(settings_text(values).find("\"exchange_min_roi\": 1e+21"), std::string::npos);
}

TEST(SettingsFile, NormalisesTheClickDelayPair) {
  using Pair = std::pair<double, double>;
  EXPECT_EQ(normalized_click_range(5.0, 2.0), Pair(2.0, 5.0));
  EXPECT_EQ(normalized_click_range(0.0, 9000.0), Pair(0.1, 3600.0));
  EXPECT_EQ(normalized_click_range(0.85, 1.15), Pair(0.85, 1.15));
  EXPECT_EQ(normalized_click_range(std::nullopt, 2.0), Pair(1.0, 3.0));
  EXPECT_EQ(normalized_click_range(SettingsJson("0.5"), SettingsJson(2)), Pair(0.5, 2.0));
  EXPECT_EQ(normalized_click_range(SettingsJson(true), SettingsJson(2)), Pair(1.0, 3.0));
  EXPECT_EQ(normalized_click_range(SettingsJson("inf"), SettingsJson(2)), Pair(1.0, 3.0));
}

// ---- the file on disk -----------------------------------------------------------------------

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(SettingsFile, LoadsAnEmptyObjectFromAMissingOrBrokenFile) {
  TempFolder folder;
  const auto file = folder.path() / "settings.json";
  EXPECT_EQ(load_settings_file(file), SettingsJson::object());
  write_bytes(file, "{\"dark_mode\": fal");
  EXPECT_EQ(load_settings_file(file), SettingsJson::object());
  write_bytes(file, "{\"item_base\": \"\xC3\x28\"}");  // not UTF-8
  EXPECT_EQ(load_settings_file(file), SettingsJson::object());
  write_bytes(file, "[1]");
  EXPECT_EQ(load_settings_file(file), SettingsJson::parse("[1]"));
}

TEST(SettingsFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const auto file = folder.path() / "settings.json";
  write_bytes(file, "old");
  ASSERT_TRUE(replace_file_atomically(file, "new text"));
  EXPECT_EQ(read_file_bytes(file), "new text");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SettingsFile, ALeftoverTemporaryFileFromACrashIsHarmless) {
  TempFolder folder;
  const auto file = folder.path() / "settings.json";
  write_bytes(file, R"({"dark_mode": false})");
  write_bytes(folder.path() / "settings.json.tmp", R"({"dark_mo)");
  EXPECT_EQ(read_settings(load_settings_file(file)).dark_mode, false);
  EXPECT_TRUE(replace_file_atomically(file, R"({"dark_mode": true})"));
  EXPECT_EQ(read_settings(load_settings_file(file)).dark_mode, true);
}

TEST(SettingsFile, ASaveIntoAMissingFolderFailsQuietly) {
  TempFolder folder;
  EXPECT_FALSE(replace_file_atomically(folder.path() / "gone" / "settings.json", "{}"));
}

}  // namespace
}  // namespace halvorn
