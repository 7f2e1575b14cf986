#pragma once
// The Craft Studio page on its components outside the controller (the benchmark and the UI
// tests): the page's values with the operations the components carry forwarded to them, and the
// shell's values of a window that shows the page. The controller fills the same structs with its
// own named operations.

#include <utility>

#include "app/settings_vars.h"
#include "crafting/craft_vocabulary.h"
#include "estimate/cost_estimator.h"
#include "targets/craft_studio_page.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"
#include "ui/shell/shell_values.h"

namespace halvorn {

struct CraftStudioComponents {
  SettingsVars& vars;
  ItemCapture& capture;
  LibraryBrowser& library;
  TargetList& targets;
  CostEstimator& estimator;
  Observable<std::string>& craft_mode_description_var;
  Dialogs& dialogs;
};

// The three actions of the capture flow and run control are the caller's; the rest go to the
// components as the controller's forwards do.
inline CraftStudioPageValues craft_studio_page_values(const CraftStudioComponents& c,
                                                      ShellAction capture_item,
                                                      ShellAction auto_click_toggle_changed,
                                                      ShellAction toggle_monitoring) {
  TargetList& targets = c.targets;
  LibraryBrowser& library = c.library;
  CostEstimator& estimator = c.estimator;
  SettingsVars& vars = c.vars;
  Dialogs& dialogs = c.dialogs;
  return CraftStudioPageValues{
      .vars = c.vars,
      .capture = c.capture,
      .library = c.library,
      .targets = c.targets,
      .craft_mode_description_var = c.craft_mode_description_var,
      .dialogs = c.dialogs,
      .estimator = c.estimator,
      .capture_item = std::move(capture_item),
      .auto_click_toggle_changed = std::move(auto_click_toggle_changed),
      .toggle_monitoring = std::move(toggle_monitoring),
      .remove_target = [&targets] { targets.remove_target(); },
      .edit_target_value = [&targets, &dialogs] { targets.edit_target_value(dialogs); },
      .search_catalog = [&library] { library.search_catalog(); },
      .add_catalog_target =
          [&targets, &library, &vars, &dialogs] {
            targets.add_catalog_target(library.selected_catalog_record(),
                                       vars.target_state_var.get(), dialogs);
          },
      .estimate_cost = [&estimator] { estimator.estimate_cost(); },
      .cancel_estimate = [&estimator] { estimator.cancel_estimate(); },
  };
}

// A window's shell with one mode, every currency and item class, and `build_page` as page 0.
inline ShellValues craft_studio_shell_values(SettingsVars& vars,
                                             Observable<std::string>& status_var,
                                             ShellAction manual_item_class_changed,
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
