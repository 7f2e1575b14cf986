#pragma once
// The UI-bound values that the settings file persists, and the two steps between them and the
// file's values. Each value starts at its setting's default (the settings table declares both
// the default and which value a key binds). The target list is not here: the target list owns
// it.

#include <functional>
#include <string>

#include "settings/number_var.h"
#include "settings/settings_file.h"
#include "common/observable.h"

namespace halvorn {

struct SettingsVars {
  SettingsVars();
  SettingsVars(const SettingsVars&) = delete;
  SettingsVars& operator=(const SettingsVars&) = delete;

  IntegerVar interval_var;
  Observable<bool> poe_only_var;
  Observable<bool> auto_click_var;
  RealVar auto_click_min_var;
  RealVar auto_click_max_var;
  Observable<bool> hold_shift_var;
  Observable<bool> clipboard_verify_var;
  Observable<bool> dark_mode_var;
  Observable<std::string> craft_mode_var;
  Observable<std::string> currency_var;
  Observable<std::string> item_base_var;
  Observable<std::string> match_rule_var;
  IntegerVar required_count_var;
  Observable<std::string> affix_filter_var;
  Observable<std::string> target_state_var;
  RealVar exchange_budget_var;
  RealVar exchange_min_roi_var;
  Observable<std::string> exchange_league_var;
  Observable<std::string> exchange_category_var;
  IntegerVar smart_min_ilvl_var;
  IntegerVar smart_max_ilvl_var;
  IntegerVar smart_exalted_count_var;
  Observable<std::string> smart_bone_tier_var;
  Observable<std::string> smart_currency_var;
  Observable<std::string> profile_folder_var;
  IntegerVar history_limit_mb_var;
  Observable<std::string> weights_file_var;

  // The two persisted smart-batch lists, JSON-shaped so they pass through the file as stored.
  SettingsJson smart_item_positions;
  SettingsJson smart_currency_positions;
};

// Sets every value bound to a setting from the file's values.
void apply_settings_values(const SettingsValues& values, SettingsVars& vars);

// The file's values from the UI values. A numeric field that holds no number at the moment (an
// emptied spin box) gives the last number it held, so a save always completes. The caller adds
// the target list, and the click delays of the latest tick (already normalised).
SettingsValues collect_settings_values(const SettingsVars& vars);

// Calls `changed` after every write of a value bound to a setting (by the player or by code).
// The two smart-batch lists are not watched: their owner saves after changing them.
void watch_settings_vars(SettingsVars& vars, std::function<void()> changed);

}  // namespace halvorn
