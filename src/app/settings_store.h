#pragma once
// The settings file of one program: reading it at start-up and rewriting it whole from the
// current values after every change that is saved and at close.

#include <filesystem>

#include "app/settings_file.h"

namespace halvorn {

class RunControl;
class TargetList;
struct SettingsVars;

// What a save writes: the UI values, the target list and the click delays of the latest tick
// (already normalised).
SettingsValues saved_settings_values(const SettingsVars& vars, RunControl& run,
                                     const TargetList& targets);

class SettingsStore {
 public:
  SettingsStore(std::filesystem::path file, const SettingsVars& vars, RunControl& run,
                const TargetList& targets);

  // The file's parsed content (an empty object when it is missing or unreadable).
  SettingsJson load_settings() const;
  // Rewrites the file from the UI values, the target list and the click delays of the latest
  // tick (already normalised). Never reports a failure: the old file stays whole and the next
  // save tries again.
  void save_settings();

 private:
  std::filesystem::path file_;
  const SettingsVars& vars_;
  RunControl& run_;
  const TargetList& targets_;
};

}  // namespace halvorn
