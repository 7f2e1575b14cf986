#pragma once
// The shell's values on the settings values the program persists: every craft mode, currency
// and item class, and the pages given. The controller, the page tests and the benchmark build
// their windows with it.

#include <string>
#include <utility>
#include <vector>

#include "crafting/craft_vocabulary.h"
#include "settings/settings_vars.h"
#include "shell/shell_values.h"

namespace halvorn {

// The actions of the top bar.
struct ShellActions {
  UiAction craft_mode_changed;         // the MODE selector's action
  UiAction manual_item_class_changed;  // the ITEM CLASS selector's action
  UiAction save_settings;              // after a flip of the dark-mode switch
};

// Without a brand picture or currency icons; the caller sets their files where it has them.
inline ShellValues settings_shell_values(SettingsVars& vars, Observable<std::string>& status_var,
                                         ShellActions actions, std::vector<PageSpec> pages) {
  std::vector<std::string> modes;
  for (const CraftMode& mode : CRAFT_MODES) modes.emplace_back(mode.name);
  return ShellValues{
      .status_var = status_var,
      .dark_mode_var = vars.dark_mode_var,
      .craft_mode_var = vars.craft_mode_var,
      .currency_var = vars.currency_var,
      .item_base_var = vars.item_base_var,
      .match_rule_var = vars.match_rule_var,
      .required_count_var = vars.required_count_var,
      .available_modes = std::move(modes),
      .available_currencies = {CURRENCIES.begin(), CURRENCIES.end()},
      .item_bases = {ITEM_BASES.begin(), ITEM_BASES.end()},
      .brand_header_file = {},
      .currency_icon_dir = {},
      .craft_mode_changed = std::move(actions.craft_mode_changed),
      .manual_item_class_changed = std::move(actions.manual_item_class_changed),
      .save_settings = std::move(actions.save_settings),
      .pages = std::move(pages),
  };
}

}  // namespace halvorn
