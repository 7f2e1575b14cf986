#pragma once
// The settings file "settings.json": every key with its type, default, reading conversion and
// check, the writing form, and the rule that normalises the pair of click delays.
//
// Reading is lenient where a value can be repaired (booleans take a truth value, delays fall
// back to a usable pair) and strict where it cannot (an integer key that holds no number):
// such a file makes construction fail with `SettingsError`, so the player sees what is wrong
// instead of losing the value silently.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/atomic_file.h"  // replace_file_atomically, which saves the file
#include "crafting/craft_target.h"

namespace halvorn {

using SettingsJson = nlohmann::ordered_json;

// A stored value that cannot be converted to its key's type (or a file that holds no object).
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The market leagues, in the order of the league selector; a stored league must be one of them.
inline const std::vector<std::string>& default_exchange_leagues() {
  static const std::vector<std::string> leagues = {"Runes of Aldur", "HC Runes of Aldur",
                                                   "Standard", "Hardcore"};
  return leagues;
}

// The one target a file without "selected_targets" starts with.
std::vector<CraftTarget> default_selected_targets();

// Every setting as the program holds it. A new object holds the defaults of missing keys, as
// the settings table declares them.
struct SettingsValues {
  SettingsValues();

  long long interval_ms;
  bool poe_only;
  bool auto_click_enabled;
  double auto_click_min_seconds;
  double auto_click_max_seconds;
  bool hold_shift;
  bool clipboard_verify;
  bool dark_mode;
  std::string craft_mode;
  std::string currency;
  std::string item_base;
  std::string match_rule;
  long long required_count;
  std::string affix_filter;
  std::string target_state;
  double exchange_budget;
  double exchange_min_roi;
  std::string exchange_league;
  std::string exchange_category;
  long long smart_min_ilvl;
  long long smart_max_ilvl;
  long long smart_exalted_count;
  std::string smart_bone_tier;
  std::string smart_currency;
  SettingsJson smart_item_positions;
  SettingsJson smart_currency_positions;
  std::vector<CraftTarget> selected_targets;
  // The folder the profile file dialogs open in: where the player last saved or opened one.
  std::string profile_folder;
  // The most the roll history's files may take together, in MB; the oldest go first.
  long long history_limit_mb;
  // The weights file the cost estimate rolls with; empty: the shipped weights.
  std::string weights_file;
};

// ---- conversions shared by the file and the UI's numeric fields ----------------------------

// Truth value: false, 0, null, "", [] and {} are false; anything else is true.
bool settings_truth(const SettingsJson& value);
// A number (a fraction cut toward zero) or a text holding a whole number; out-of-range values
// saturate. Nothing when the value is neither.
std::optional<long long> settings_whole_number(const SettingsJson& value);
// A finite number, or a text holding one.
std::optional<double> settings_real_number(const SettingsJson& value);
// The same two readings for the text of a field ("  12 ", "-3", "0.85", "1e-3").
std::optional<long long> read_whole_number(std::string_view text);
std::optional<double> read_real_number(std::string_view text);
// Shortest text that reads back to the same number (0.85, 100, 1e-05): what a numeric field
// shows for a number set by code.
std::string real_number_text(double value);

// The two click delays in seconds, clamped into [0.1, 3600] and put in order; (1.0, 3.0) when
// either cannot be read as a number.
std::pair<double, double> normalized_click_range(const SettingsJson& min_seconds,
                                                 const SettingsJson& max_seconds);
std::pair<double, double> normalized_click_range(std::optional<double> min_seconds,
                                                 std::optional<double> max_seconds);
inline std::pair<double, double> normalized_click_range(double min_seconds, double max_seconds) {
  return normalized_click_range(std::optional<double>(min_seconds),
                                std::optional<double>(max_seconds));
}

// ---- the file ---------------------------------------------------------------------------

// The parsed content of the file; an empty object when the file is missing, unreadable, not
// UTF-8 or not JSON. Any JSON value is returned as it is (an array included).
SettingsJson load_settings_file(const std::filesystem::path& file);

// Decides one key: the mode names, the default currency of a mode (for a file without
// "currency") and the leagues come from the crafting vocabulary and the controller.
struct SettingsVocabulary {
  std::vector<std::string> craft_modes;
  std::function<std::string(const std::string& mode)> default_currency_of;
  std::vector<std::string> exchange_leagues = default_exchange_leagues();
};
// The vocabulary of this program (craft modes of the crafting vocabulary, the four leagues).
const SettingsVocabulary& program_settings_vocabulary();

// Reads every key with its default and check. Throws SettingsError when the value is not an
// object, when an integer key, "exchange_budget" or "exchange_min_roi" holds no number, or
// when a stored list is not a list (an array for "smart_item_positions", an object for
// "smart_currency_positions").
SettingsValues read_settings(const SettingsJson& stored,
                             const SettingsVocabulary& vocabulary = program_settings_vocabulary());

// The object that is written: exactly the keys of the settings table in order, with the writing clamps applied.
SettingsJson settings_object(const SettingsValues& values);
// The file's text: two-space indentation, ASCII only (\u escapes), no final line break.
std::string settings_text(const SettingsValues& values);

}  // namespace halvorn
