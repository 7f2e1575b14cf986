#include "app/settings_store.h"

#include <exception>
#include <iostream>
#include <mutex>

#include "app/run_control.h"
#include "app/settings_vars.h"
#include "targets/target_list.h"

namespace halvorn {

SettingsStore::SettingsStore(std::filesystem::path file, const SettingsVars& vars,
                             RunControl& run, const TargetList& targets)
    : file_(std::move(file)), vars_(vars), run_(run), targets_(targets) {}

SettingsJson SettingsStore::load_settings() const { return _load_settings(file_); }

SettingsValues saved_settings_values(const SettingsVars& vars, RunControl& run,
                                     const TargetList& targets) {
  SettingsValues values = collect_settings_values(vars);
  std::lock_guard lock(run.state_lock);
  values.auto_click_min_seconds = run.auto_click_min_value;
  values.auto_click_max_seconds = run.auto_click_max_value;
  values.selected_targets = targets.selected_targets();
  return values;
}

void SettingsStore::save_settings() {
  try {
    replace_file_atomically(file_, settings_text(saved_settings_values(vars_, run_, targets_)));
  } catch (const std::exception& error) {
    std::cerr << "Halvorn: saving the settings failed: " << error.what() << std::endl;
  }
}

}  // namespace halvorn
