#include "settings/settings_table.h"

#include <type_traits>

#include "settings/settings_file.h"
#include "settings/settings_vars.h"

namespace halvorn {

namespace {

using V = SettingsValues;
using U = SettingsVars;
using R = SettingRule;


}  // namespace

const std::array<SettingDescriptor, SETTINGS_COUNT>& settings_table() {
  static const std::array<SettingDescriptor, SETTINGS_COUNT> table = {{
      {"interval_ms", &V::interval_ms, &U::interval_var, 25LL, R::plain, 5},
      {"poe_only", &V::poe_only, &U::poe_only_var, true},
      {"auto_click_enabled", &V::auto_click_enabled, &U::auto_click_var, false},
      {"auto_click_min_seconds", &V::auto_click_min_seconds, &U::auto_click_min_var, 0.85,
       R::click_delay},
      {"auto_click_max_seconds", &V::auto_click_max_seconds, &U::auto_click_max_var, 1.15,
       R::click_delay},
      {"hold_shift", &V::hold_shift, &U::hold_shift_var, true},
      {"clipboard_verify", &V::clipboard_verify, &U::clipboard_verify_var, true},
      {"dark_mode", &V::dark_mode, &U::dark_mode_var, true},
      {"craft_mode", &V::craft_mode, &U::craft_mode_var, "Explicit Spam", R::craft_mode},
      {"currency", &V::currency, &U::currency_var, "Chaos Orb", R::mode_currency},
      {"item_base", &V::item_base, &U::item_base_var, "Any item"},
      {"match_rule", &V::match_rule, &U::match_rule_var, "Any selected"},
      {"required_count", &V::required_count, &U::required_count_var, 1LL, R::at_least_one, 1},
      {"affix_filter", &V::affix_filter, &U::affix_filter_var, "All"},
      {"target_state", &V::target_state, &U::target_state_var, "Any"},
      {"exchange_budget", &V::exchange_budget, &U::exchange_budget_var, 100.0},
      {"exchange_min_roi", &V::exchange_min_roi, &U::exchange_min_roi_var, 5.0},
      {"exchange_league", &V::exchange_league, &U::exchange_league_var, "Runes of Aldur",
       R::league},
      {"exchange_category", &V::exchange_category, &U::exchange_category_var, "All Categories"},
      {"smart_min_ilvl", &V::smart_min_ilvl, &U::smart_min_ilvl_var, 1LL, R::plain, 1},
      {"smart_max_ilvl", &V::smart_max_ilvl, &U::smart_max_ilvl_var, 100LL, R::plain, 1},
      {"smart_exalted_count", &V::smart_exalted_count, &U::smart_exalted_count_var, 2LL,
       R::plain, 0},
      {"smart_bone_tier", &V::smart_bone_tier, &U::smart_bone_tier_var, "Preserved"},
      {"smart_currency", &V::smart_currency, &U::smart_currency_var, "Chaos Orb"},
      {"smart_item_positions", &V::smart_item_positions, &U::smart_item_positions,
       std::monostate{}, R::item_slots},
      {"smart_currency_positions", &V::smart_currency_positions, &U::smart_currency_positions,
       std::monostate{}, R::currency_cells},
      {"selected_targets", &V::selected_targets, std::monostate{}, std::monostate{}, R::targets},
      {"profile_folder", &V::profile_folder, &U::profile_folder_var, ""},
      {"history_limit_mb", &V::history_limit_mb, &U::history_limit_mb_var, 50LL, R::plain, 1},
      {"weights_file", &V::weights_file, &U::weights_file_var, ""},
  }};
  return table;
}

const SettingDescriptor* find_setting(std::string_view key) {
  for (const SettingDescriptor& setting : settings_table()) {
    if (setting.key == key) return &setting;
  }
  return nullptr;
}

SettingsValues::SettingsValues() {
  for (const SettingDescriptor& setting : settings_table()) {
    std::visit(
        [&](auto member) {
          using Member = std::remove_reference_t<decltype(this->*member)>;
          Member& field = this->*member;
          if constexpr (std::is_same_v<Member, std::string>) {
            field = std::string(std::get<std::string_view>(setting.fallback));
          } else if constexpr (std::is_same_v<Member, SettingsJson>) {
            field = setting.rule == R::item_slots ? SettingsJson::array() : SettingsJson::object();
          } else if constexpr (std::is_same_v<Member, std::vector<CraftTarget>>) {
            field = default_selected_targets();
          } else {
            field = std::get<Member>(setting.fallback);
          }
        },
        setting.value);
  }
}

}  // namespace halvorn
