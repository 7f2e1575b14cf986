#include "settings/settings_store.h"

#include <exception>
#include <iostream>
#include <utility>

#include "common/atomic_file.h"
#include "settings/unreadable_file.h"

namespace halvorn {

SettingsStore::SettingsStore(std::filesystem::path file,
                             std::function<SettingsValues()> values_to_save,
                             CoalescedTask::Schedule schedule, Clocks clocks)
    : file_(std::move(file)),
      values_to_save_(std::move(values_to_save)),
      clocks_(std::move(clocks)),
      delayed_save_([this] { write(/*only_when_changed=*/true); }, schedule, clocks_.steady,
                    SAVE_PAUSE, SAVE_AT_THE_LATEST),
      has_schedule_(static_cast<bool>(schedule)) {}

SettingsJson SettingsStore::load_settings() {
  remove_leftover_temporary_files(file_.parent_path().empty() ? "." : file_.parent_path());
  PlayerJson stored = read_player_json(file_);
  if (stored.state == PlayerFileState::unreadable) {
    const UnreadableFile kept = keep_unreadable_file(file_, stored.problem, clocks_.wall());
    saves_held_ = !kept.moved.moved;
    load_problem_ = unreadable_file_message(
        "The settings file", kept,
        "Halvorn starts with the default settings and saves them to a new " +
            path_text(file_.filename()) + ".",
        "Halvorn starts with the default settings and saves nothing until it is restarted, so "
        "the file is not replaced.");
    return SettingsJson::object();
  }
  if (stored.state == PlayerFileState::read) {
    try {
      written_text_ = settings_text(read_settings(stored.json));
    } catch (const SettingsError&) {
      // The reader of the values reports it.
    }
    return stored.json;
  }
  written_text_ = settings_text(SettingsValues{});
  return SettingsJson::object();
}

void SettingsStore::save_settings() { write(/*only_when_changed=*/false); }

void SettingsStore::save_soon() {
  if (!has_schedule_) {
    save_settings();
    return;
  }
  delayed_save_.request();
}

void SettingsStore::write(bool only_when_changed) {
  // Whatever was waiting is in this save.
  delayed_save_.cancel();
  if (saves_held_) return;
  try {
    std::string text = settings_text(values_to_save_());
    if (only_when_changed && written_text_ == text) return;
    if (replace_file_atomically(file_, text)) written_text_ = std::move(text);
  } catch (const std::exception& error) {
    std::cerr << "Halvorn: saving the settings failed: " << error.what() << std::endl;
  }
}

}  // namespace halvorn
