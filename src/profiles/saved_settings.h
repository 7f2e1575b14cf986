#pragma once
// What the settings file holds at a save: the UI values, the target list and the click delays of
// the latest tick (already normalised). The settings store is handed this as its source.

#include "settings/settings_file.h"

namespace halvorn {

class RunControl;
class TargetList;
struct SettingsVars;

SettingsValues saved_settings_values(const SettingsVars& vars, RunControl& run,
                                     const TargetList& targets);

}  // namespace halvorn
