#include "app/settings_vars.h"

namespace halvorn {

void apply_settings_values(const SettingsValues& values, SettingsVars& vars) {
  vars.interval_var.set_number(values.interval_ms);
  vars.poe_only_var.set(values.poe_only);
  vars.auto_click_var.set(values.auto_click_enabled);
  vars.hold_shift_var.set(values.hold_shift);
  vars.clipboard_verify_var.set(values.clipboard_verify);
  vars.dark_mode_var.set(values.dark_mode);
  vars.craft_mode_var.set(values.craft_mode);
  vars.currency_var.set(values.currency);
  vars.item_base_var.set(values.item_base);
  vars.match_rule_var.set(values.match_rule);
  vars.required_count_var.set_number(values.required_count);
  vars.affix_filter_var.set(values.affix_filter);
  vars.target_state_var.set(values.target_state);
  vars.exchange_budget_var.set_number(values.exchange_budget);
  vars.exchange_min_roi_var.set_number(values.exchange_min_roi);
  vars.exchange_league_var.set(values.exchange_league);
  vars.exchange_category_var.set(values.exchange_category);
  vars.smart_min_ilvl_var.set_number(values.smart_min_ilvl);
  vars.smart_max_ilvl_var.set_number(values.smart_max_ilvl);
  vars.smart_exalted_count_var.set_number(values.smart_exalted_count);
  vars.smart_bone_tier_var.set(values.smart_bone_tier);
  vars.smart_currency_var.set(values.smart_currency);
  vars.smart_item_positions = values.smart_item_positions;
  vars.smart_currency_positions = values.smart_currency_positions;
}

namespace {

template <typename Number>
Number number_or_last(const NumberVar<Number>& var) {
  return var.number().value_or(var.last_number());
}

}  // namespace

SettingsValues collect_settings_values(const SettingsVars& vars) {
  SettingsValues values;
  values.interval_ms = number_or_last(vars.interval_var);
  values.poe_only = vars.poe_only_var.get();
  values.auto_click_enabled = vars.auto_click_var.get();
  values.hold_shift = vars.hold_shift_var.get();
  values.clipboard_verify = vars.clipboard_verify_var.get();
  values.dark_mode = vars.dark_mode_var.get();
  values.craft_mode = vars.craft_mode_var.get();
  values.currency = vars.currency_var.get();
  values.item_base = vars.item_base_var.get();
  values.match_rule = vars.match_rule_var.get();
  values.required_count = number_or_last(vars.required_count_var);
  values.affix_filter = vars.affix_filter_var.get();
  values.target_state = vars.target_state_var.get();
  values.exchange_budget = number_or_last(vars.exchange_budget_var);
  values.exchange_min_roi = number_or_last(vars.exchange_min_roi_var);
  values.exchange_league = vars.exchange_league_var.get();
  values.exchange_category = vars.exchange_category_var.get();
  values.smart_min_ilvl = number_or_last(vars.smart_min_ilvl_var);
  values.smart_max_ilvl = number_or_last(vars.smart_max_ilvl_var);
  values.smart_exalted_count = number_or_last(vars.smart_exalted_count_var);
  values.smart_bone_tier = vars.smart_bone_tier_var.get();
  values.smart_currency = vars.smart_currency_var.get();
  values.smart_item_positions = vars.smart_item_positions;
  values.smart_currency_positions = vars.smart_currency_positions;
  values.selected_targets = vars.selected_targets;
  return values;
}

}  // namespace halvorn
