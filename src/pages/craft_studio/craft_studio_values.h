#pragma once
// The Craft Studio page on its components outside the controller (the benchmark and the UI
// tests): the page's values with the operations the components carry forwarded to them. The
// controller fills the same struct with its own named operations.

#include <utility>

#include "settings/settings_vars.h"
#include "crafting/craft_vocabulary.h"
#include "estimate/cost_estimator.h"
#include "pages/craft_studio/craft_studio_page.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"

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
                                                      UiAction capture_item,
                                                      UiAction auto_click_toggle_changed,
                                                      UiAction toggle_monitoring) {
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

}  // namespace halvorn
