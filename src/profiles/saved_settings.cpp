#include "profiles/saved_settings.h"

#include <tuple>

#include "settings/settings_vars.h"
#include "targets/target_list.h"

namespace halvorn {

SettingsValues saved_settings_values(const SettingsVars& vars, const TargetList& targets) {
  SettingsValues values = collect_settings_values(vars);
  std::tie(values.auto_click_min_seconds, values.auto_click_max_seconds) =
      normalized_click_range(values.auto_click_min_seconds, values.auto_click_max_seconds);
  values.selected_targets = targets.selected_targets();
  return values;
}

}  // namespace halvorn
