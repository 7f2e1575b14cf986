#pragma once
// What the settings file holds at a save: the UI values with the click delays normalised as the
// clicker reads them, and the target list. The settings store is handed this as its source.

#include "settings/settings_file.h"

namespace halvorn {

class TargetList;
struct SettingsVars;

// The delays are those of the two fields at the moment of the save (a field that holds no
// number gives the last number it held), so a save right after a profile is applied writes
// the profile's delays.
SettingsValues saved_settings_values(const SettingsVars& vars, const TargetList& targets);

}  // namespace halvorn
