#pragma once
// The settings file of one program: reading it at start-up and rewriting it whole from the
// current values after every change that is saved and at close.

#include <filesystem>
#include <functional>

#include "settings/settings_file.h"

namespace halvorn {

class SettingsStore {
 public:
  // `values_to_save` gathers what a save writes (its owner knows where each value lives).
  SettingsStore(std::filesystem::path file, std::function<SettingsValues()> values_to_save);

  // The file's parsed content (an empty object when it is missing or unreadable). First removes
  // the temporary files that interrupted saves left beside it.
  SettingsJson load_settings() const;
  // Rewrites the file from the values of `values_to_save`. Never reports a failure: the old file
  // stays whole and the next save tries again.
  void save_settings();

 private:
  std::filesystem::path file_;
  std::function<SettingsValues()> values_to_save_;
};

}  // namespace halvorn
