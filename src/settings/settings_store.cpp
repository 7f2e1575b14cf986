#include "settings/settings_store.h"

#include <exception>
#include <iostream>
#include <utility>

namespace halvorn {

SettingsStore::SettingsStore(std::filesystem::path file,
                             std::function<SettingsValues()> values_to_save)
    : file_(std::move(file)), values_to_save_(std::move(values_to_save)) {}

SettingsJson SettingsStore::load_settings() const {
  remove_leftover_temporary_files(file_.parent_path().empty() ? "." : file_.parent_path());
  return load_settings_file(file_);
}

void SettingsStore::save_settings() {
  try {
    replace_file_atomically(file_, settings_text(values_to_save_()));
  } catch (const std::exception& error) {
    std::cerr << "Halvorn: saving the settings failed: " << error.what() << std::endl;
  }
}

}  // namespace halvorn
