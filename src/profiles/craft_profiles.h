#pragma once
// Craft profiles applied to the live settings: the current setup as a payload, a payload
// applied (checked first, then its members in order, the target list swapped under
// `state_lock`, the craft mode's handling, then the table, the library and the save), the
// recommended profiles of the selector, and profile files exported and imported through the
// file dialogs. UI thread only.

#include <string>

#include "common/observable.h"
#include "profiles/profile_file.h"

namespace halvorn {

class CraftModeSelection;
class Dialogs;
class RunControl;
class TargetList;
struct SettingsVars;

class CraftProfiles {
 public:
  CraftProfiles(SettingsVars& vars, TargetList& targets, CraftModeSelection& modes,
                RunControl& run, Dialogs& dialogs);
  CraftProfiles(const CraftProfiles&) = delete;
  CraftProfiles& operator=(const CraftProfiles&) = delete;

  // The profile selector's value; "Recommended - Safe" at every start, never saved.
  Observable<std::string> craft_profile_var{DEFAULT_PROFILE};

  // The current setup, all 15 members. Throws ProfileError when a numeric field holds no
  // number (an emptied count box), so no file is written from it.
  ProfilePayload profile_payload() const;
  // Throws ProfileError (and changes nothing) when the payload fails its check.
  void apply_profile_payload(const ProfilePayload& payload);

  // "Apply Profile": the selected recommended profile, then "Profile applied: {name}".
  void apply_selected_profile();
  // "Reset Recommended": selects and applies "Recommended - Safe"; the status stays.
  void reset_recommended();
  // "Export..." and "Import...": the file dialogs, then the file; failures in their boxes. A
  // file under the export's name that cannot be read is moved aside first, and a box says so.
  void export_profile_file();
  void import_profile_file();

 private:
  SettingsVars& vars_;
  TargetList& targets_;
  CraftModeSelection& modes_;
  RunControl& run_;
  Dialogs& dialogs_;
};

}  // namespace halvorn
