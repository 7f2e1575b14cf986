#include "pages/craft_studio/craft_studio_wiring.h"

#include <utility>

#include "estimate/cost_estimator.h"
#include "estimate/weights_file.h"
#include "settings/settings_vars.h"
#include "targets/item_capture.h"
#include "targets/library_browser.h"
#include "targets/target_list.h"

namespace halvorn {

CraftStudioPageValues craft_studio_page_values(const CraftStudioComponents& c,
                                               CraftStudioRunActions run_actions) {
  TargetList& targets = c.targets;
  LibraryBrowser& library = c.library;
  CostEstimator& estimator = c.estimator;
  WeightsFile& weights_file = c.weights_file;
  SettingsVars& vars = c.vars;
  Dialogs& dialogs = c.dialogs;
  return CraftStudioPageValues{
      .vars = c.vars,
      .capture = c.capture,
      .library = c.library,
      .targets = c.targets,
      .craft_mode_description_var = c.craft_mode_description_var,
      .run_status_var = c.run_status_var,
      .dialogs = c.dialogs,
      .estimator = c.estimator,
      .capture_item = std::move(run_actions.capture_item),
      .auto_click_toggle_changed = std::move(run_actions.auto_click_toggle_changed),
      .toggle_monitoring = std::move(run_actions.toggle_monitoring),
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
      .load_weights_file = [&weights_file] { weights_file.load_weights_file(); },
      .use_shipped_weights = [&weights_file] { weights_file.use_shipped_weights(); },
  };
}

}  // namespace halvorn
