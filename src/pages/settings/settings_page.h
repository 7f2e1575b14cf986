#pragma once
// The Settings & Profiles page: the craft profile selector with its four buttons, the safety
// switches and the scan interval, and the state of the shipped data sets. Its controls are
// bound to the settings values or call the profile handlers; the page keeps no state.

#include <string>

#include "common/observable.h"

class QWidget;

namespace halvorn {

class CraftProfiles;
struct SettingsVars;

// Everything given must outlive the page.
void build_settings_page(QWidget* parent, CraftProfiles& profiles, SettingsVars& vars,
                          Observable<std::string>& database_status_var);

}  // namespace halvorn
