#include "profiles/saved_settings.h"

#include <mutex>

#include "run/run_control.h"
#include "settings/settings_vars.h"
#include "targets/target_list.h"

namespace halvorn {

SettingsValues saved_settings_values(const SettingsVars& vars, RunControl& run,
                                     const TargetList& targets) {
  SettingsValues values = collect_settings_values(vars);
  std::lock_guard lock(run.state_lock);
  values.auto_click_min_seconds = run.clicker_settings.low;
  values.auto_click_max_seconds = run.clicker_settings.high;
  values.selected_targets = targets.selected_targets();
  return values;
}

}  // namespace halvorn
