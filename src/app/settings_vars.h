#pragma once
// The UI-bound values that the settings file persists, owned by the controller (which derives
// from this struct, so pages bind to `app.craft_mode_var` and friends), and the two steps
// between them and the file's values.

#include <string>
#include <vector>

#include "app/number_var.h"
#include "app/settings_file.h"
#include "common/observable.h"
#include "crafting/craft_target.h"

namespace halvorn {

struct SettingsVars {
  IntegerVar interval_var{25};
  Observable<bool> poe_only_var{true};
  Observable<bool> auto_click_var{false};
  RealVar auto_click_min_var{0.85};
  RealVar auto_click_max_var{1.15};
  Observable<bool> hold_shift_var{true};
  Observable<bool> clipboard_verify_var{true};
  Observable<bool> dark_mode_var{true};
  Observable<std::string> craft_mode_var{"Explicit Spam"};
  Observable<std::string> currency_var{"Chaos Orb"};
  Observable<std::string> item_base_var{"Any item"};
  Observable<std::string> match_rule_var{"Any selected"};
  IntegerVar required_count_var{1};
  Observable<std::string> affix_filter_var{"All"};
  Observable<std::string> target_state_var{"Any"};
  RealVar exchange_budget_var{100.0};
  RealVar exchange_min_roi_var{5.0};
  Observable<std::string> exchange_league_var{"Runes of Aldur"};
  Observable<std::string> exchange_category_var{"All Categories"};
  IntegerVar smart_min_ilvl_var{1};
  IntegerVar smart_max_ilvl_var{100};
  IntegerVar smart_exalted_count_var{2};
  Observable<std::string> smart_bone_tier_var{"Preserved"};
  Observable<std::string> smart_currency_var{"Chaos Orb"};

  // The three persisted lists, JSON-shaped so they pass through the file and profiles as
  // stored. The target list changes only on the UI thread and only while `state_lock` is held,
  // so the clicker's copy never sees it half-changed.
  SettingsJson smart_item_positions = SettingsJson::array();
  SettingsJson smart_currency_positions = SettingsJson::object();
  std::vector<CraftTarget> selected_targets = default_selected_targets();
};

// Sets every value from the file's values except the target list and the two click delays,
// which construction takes in later steps.
void apply_settings_values(const SettingsValues& values, SettingsVars& vars);

// The file's values from the UI values. A numeric field that holds no number at the moment (an
// emptied spin box) gives the last number it held, so a save always completes. The click
// delays are not UI values here: the caller writes those of the latest tick.
SettingsValues collect_settings_values(const SettingsVars& vars);

}  // namespace halvorn
