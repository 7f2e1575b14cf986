#pragma once
// The shell's values of a window that shows one page (the benchmark and the UI tests).

#include <utility>

#include "crafting/craft_vocabulary.h"
#include "settings/settings_vars.h"
#include "shell/shell_values.h"

namespace halvorn {

// A window's shell with one mode, every currency and item class, and `build_page` as page 0.
inline ShellValues craft_studio_shell_values(SettingsVars& vars,
                                             Observable<std::string>& status_var,
                                             UiAction manual_item_class_changed,
                                             PageBuilder build_page) {
  ShellValues values{
      .status_var = status_var,
      .dark_mode_var = vars.dark_mode_var,
      .craft_mode_var = vars.craft_mode_var,
      .currency_var = vars.currency_var,
      .item_base_var = vars.item_base_var,
      .match_rule_var = vars.match_rule_var,
      .required_count_var = vars.required_count_var,
      .available_modes = {"Explicit Spam"},
      .available_currencies = {CURRENCIES.begin(), CURRENCIES.end()},
      .item_bases = {ITEM_BASES.begin(), ITEM_BASES.end()},
      .brand_header_file = {},
      .currency_icon_dir = {},
      .craft_mode_changed = [] {},
      .manual_item_class_changed = std::move(manual_item_class_changed),
      .save_settings = [] {},
  };
  values.page_builders[0] = std::move(build_page);
  return values;
}

}  // namespace halvorn
