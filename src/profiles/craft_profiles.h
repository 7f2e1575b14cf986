#pragma once
// Craft profiles applied to the live settings: the current setup as a payload, a payload
// applied (checked first, then its members in order, the target list swapped under
// `state_lock`, the craft mode's handling, then the table, the library and the save), the
// recommended profiles of the selector, and profile files exported and imported through the
// file dialogs, which open in the folder of the profile file last saved or opened.
//
// The selector and the status line say which profile is in force: the one last applied or
// imported, until a value it set is changed; from then on "Custom". UI thread only.

#include <optional>
#include <string>
#include <utility>

#include "common/observable.h"
#include "profiles/profile_file.h"

namespace halvorn {

class CraftModeSelection;
class Dialogs;
class RunControl;
class TargetList;
struct SettingsVars;

// What the selector shows once the values are no longer those of a profile.
inline constexpr const char* CUSTOM_PROFILE = "Custom";

class CraftProfiles {
 public:
  CraftProfiles(SettingsVars& vars, TargetList& targets, CraftModeSelection& modes,
                RunControl& run, Dialogs& dialogs);
  CraftProfiles(const CraftProfiles&) = delete;
  CraftProfiles& operator=(const CraftProfiles&) = delete;

  // The profile selector's value; "Recommended - Safe" at every start, never saved; "Custom"
  // once the values differ from those of the profile last applied.
  Observable<std::string> craft_profile_var{DEFAULT_PROFILE};

  // From now on every change of a value that the profile in force set is compared with what it
  // set (start-up calls it once the settings are read; the start-up values count as the
  // default profile's).
  void track_changes();

  // The current setup, all 15 members. Throws ProfileError when a numeric field holds no
  // number (an emptied count box), so no file is written from it.
  ProfilePayload profile_payload() const;
  // Throws ProfileError (and changes nothing) when the payload fails its check.
  void apply_profile_payload(const ProfilePayload& payload);

  // "Apply Profile": the selected recommended profile (or the profile last imported, when the
  // selector shows its name), then "Profile applied: {name}".
  void apply_selected_profile();
  // "Reset Recommended": selects and applies "Recommended - Safe"; the status stays.
  void reset_recommended();
  // "Export..." and "Import...": the file dialogs, then the file; failures in their boxes. A
  // file under the export's name that cannot be read is moved aside first, and a box says so.
  // An import says "Profile imported: {name} from {file name}" on the status line.
  void export_profile_file();
  void import_profile_file();

  // Removes, from the folder the profile dialogs open in, the temporary files of an export that
  // was cut off (start-up).
  void remove_leftover_export_files() const;

 private:
  // Every value of the payload's members as held now; a numeric field without a number is null.
  ProfilePayload current_values() const;
  // `name` is in force from now on, with the values its payload just set.
  void put_in_force(const std::string& name, const ProfilePayload& payload);
  // The selector and (when it shows a profile text of ours) the status line, after a change.
  void show_what_is_in_force();
  std::filesystem::path dialog_folder() const;
  void remember_folder(const std::filesystem::path& file);

  SettingsVars& vars_;
  TargetList& targets_;
  CraftModeSelection& modes_;
  RunControl& run_;
  Dialogs& dialogs_;

  bool tracking_ = false;
  bool applying_ = false;
  std::string in_force_ = DEFAULT_PROFILE;                     // the profile last applied
  ProfilePayload in_force_values_ = ProfilePayload::object();  // what it set, member by member
  std::string in_force_status_;  // the status text of ours while the values are its own
  std::string shown_status_;     // the status text this object wrote last
  // The profile last imported: the selector may show its name, and "Apply Profile" applies it.
  std::optional<std::pair<std::string, ProfilePayload>> imported_;
};

}  // namespace halvorn
