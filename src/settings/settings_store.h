#pragma once
// The settings file of one program: reading it at start-up and rewriting it whole from the
// current values, at once after the changes that save at once and at close, and within a second
// of every other change (a burst of changes, such as a field being typed into, is written once).
//
// A file that is there but cannot be read is never replaced: before anything can write, it is
// moved aside under a name that says so ("settings.unreadable-2026-12-16-1030.json"), and
// load_problem() holds the message that tells the player. If it cannot be moved aside, nothing
// is saved in this session.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/coalesced_task.h"
#include "settings/settings_file.h"

namespace halvorn {

// The clocks a settings store reads (tests hand it their own).
struct SettingsStoreClocks {
  CoalescedTask::Clock steady = [] { return std::chrono::steady_clock::now(); };
  // The time in the name of a moved-aside file.
  std::function<std::chrono::system_clock::time_point()> wall = [] {
    return std::chrono::system_clock::now();
  };
};

class SettingsStore {
 public:
  // A change is written once changes have paused this long ...
  static constexpr std::chrono::milliseconds SAVE_PAUSE{300};
  // ... and never later than this after it was made.
  static constexpr std::chrono::milliseconds SAVE_AT_THE_LATEST{900};

  using Clocks = SettingsStoreClocks;

  // `values_to_save` gathers what a save writes (its owner knows where each value lives).
  // `schedule` runs the delayed saves of save_soon; without one, save_soon saves at once.
  SettingsStore(std::filesystem::path file, std::function<SettingsValues()> values_to_save,
                CoalescedTask::Schedule schedule = {}, Clocks clocks = {});

  // Reads the file (once, at start-up) and removes the temporary files that interrupted saves
  // left beside it. The parsed content; an empty object when the file is missing or cannot be
  // read, in which case the file was moved aside first.
  SettingsJson load_settings();
  // The message for the player when the file could not be read, else empty.
  const std::string& load_problem() const { return load_problem_; }

  // Rewrites the file from the values of `values_to_save` now. Never reports a failure: the old
  // file stays whole and the next save tries again.
  void save_settings();
  // Rewrites the file soon (see the class comment); a save at once covers it. Nothing is written
  // when the text would be the one the file already holds.
  void save_soon();
  bool save_pending() const { return delayed_save_.pending(); }

 private:
  void write(bool only_when_changed);

  std::filesystem::path file_;
  std::function<SettingsValues()> values_to_save_;
  Clocks clocks_;
  CoalescedTask delayed_save_;
  bool has_schedule_;
  std::optional<std::string> written_text_;  // what the file holds, as far as this store knows
  std::string load_problem_;
  bool saves_held_ = false;
};

}  // namespace halvorn
