// Which profile is in force, as the selector and the status line say it (the one applied or
// imported, "Custom" once a value it set changes), the folder the profile dialogs open in, and
// what a save right after applying a profile writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/player_file.h"
#include "profiles/craft_profiles.h"
#include "profiles/saved_settings.h"
#include "run/craft_mode_selection.h"
#include "run/run_control.h"
#include "settings/settings_store.h"
#include "settings/settings_vars.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "targets/target_list.h"
#include "support/file_bytes.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

CraftTarget target(const char* id) {
  CraftTarget t;
  t.set_id(id);
  t.set_text(std::string("# to ") + id);
  return t;
}

// The profiles over the values, the target list and a settings file that saves at once, wired
// as the program wires them.
struct InForceBench {
  TempFolder folder;
  SettingsVars vars;
  TargetList targets{{target("life")}};
  RunControl run{targets.state_lock()};
  SettingsStore store{folder.path() / "settings.json",
                      [this] { return saved_settings_values(vars, targets); }};
  CraftModeSelection modes{vars, [this] { store.save_settings(); }};
  RecordingDialogs dialogs;
  CraftProfiles profiles{vars, targets, modes, run, dialogs};

  InForceBench() {
    targets.set_save([this] { store.save_settings(); });
    profiles.track_changes();
  }
  const std::string& selector() const { return profiles.craft_profile_var.get(); }
  const std::string& status() const { return run.last_stop_reason; }
  fs::path file(const std::string& name) const { return folder.path() / name; }
  SettingsValues saved() const {
    return read_settings(SettingsJson::parse(read_file_bytes(folder.path() / "settings.json")));
  }
};

TEST(ProfileSaves, TheFileHoldsTheAppliedProfilesDelaysAtOnce) {
  InForceBench w;
  // The clicker's copy still holds the old delays until the next UI tick.
  w.profiles.craft_profile_var.set("Fast Clipboard");
  w.profiles.apply_selected_profile();
  EXPECT_EQ(w.saved().auto_click_min_seconds, 0.35);
  EXPECT_EQ(w.saved().auto_click_max_seconds, 0.55);
  EXPECT_EQ(w.saved().interval_ms, 15);

  // Typed in the wrong order, they are written as the clicker reads them.
  w.vars.auto_click_min_var.set("2");
  w.vars.auto_click_max_var.set("0.5");
  w.store.save_settings();
  EXPECT_EQ(w.saved().auto_click_min_seconds, 0.5);
  EXPECT_EQ(w.saved().auto_click_max_seconds, 2.0);
}

TEST(ProfileInForce, TheSelectorAndStatusTurnCustomOnceAValueTheProfileSetChanges) {
  InForceBench w;
  EXPECT_EQ(w.selector(), "Recommended - Safe");
  w.vars.item_base_var.set("Ring");  // no value of the profile's
  EXPECT_EQ(w.selector(), "Recommended - Safe");
  w.vars.interval_var.set("40");
  EXPECT_EQ(w.selector(), "Custom");
  EXPECT_EQ(w.status(), "");  // the status line shows no profile text of ours

  w.profiles.craft_profile_var.set("Fast Clipboard");
  w.profiles.apply_selected_profile();
  EXPECT_EQ(w.selector(), "Fast Clipboard");
  EXPECT_EQ(w.status(), "Profile applied: Fast Clipboard");

  w.vars.hold_shift_var.set(false);
  EXPECT_EQ(w.selector(), "Custom");
  EXPECT_EQ(w.status(), "Profile: Custom (changed since Fast Clipboard)");
  w.vars.hold_shift_var.set(true);  // back to the profile's own values
  EXPECT_EQ(w.selector(), "Fast Clipboard");
  EXPECT_EQ(w.status(), "Profile applied: Fast Clipboard");

  // A name picked but not applied stays picked; a status of another kind stays.
  w.profiles.craft_profile_var.set("Careful Fractured Item");
  w.run.last_stop_reason = "Stopped by F2";
  w.vars.match_rule_var.set("All selected");
  EXPECT_EQ(w.selector(), "Careful Fractured Item");
  EXPECT_EQ(w.status(), "Stopped by F2");
}

TEST(ProfileInForce, AnImportSaysWhatWasImportedAndCanBeAppliedAgain) {
  InForceBench w;
  w.profiles.craft_profile_var.set("Fast Clipboard");
  w.profiles.apply_selected_profile();
  const fs::path file = w.file("My setup.halvornprofile.json");
  write_file_bytes(file, R"({"format": "halvorn-profile", "version": 1, "profile": {
      "match_rule": "At least", "required_count": 2,
      "selected_targets": [{"id": "mana", "text": "# to mana"}, {"id": "life", "text": "# to life"}]}})");
  w.dialogs.files.push_back(file);
  w.profiles.import_profile_file();
  EXPECT_EQ(w.status(), "Profile imported: My setup from My setup.halvornprofile.json");
  EXPECT_EQ(w.selector(), "My setup");

  w.targets.remove_target({0});  // the list the profile brought
  EXPECT_EQ(w.selector(), "Custom");
  EXPECT_EQ(w.status(), "Profile: Custom (changed since My setup)");

  w.profiles.craft_profile_var.set("My setup");
  w.profiles.apply_selected_profile();
  EXPECT_EQ(w.targets.selected_targets().size(), 2u);
  EXPECT_EQ(w.status(), "Profile applied: My setup");
  EXPECT_EQ(w.selector(), "My setup");
}

TEST(ProfileDialogs, OpenWhereTheLastProfileWasSavedOrOpened) {
  InForceBench w;
  const fs::path exports = w.folder.path() / "exports";
  const fs::path shared = w.folder.path() / "shared";
  fs::create_directories(exports);
  fs::create_directories(shared);

  w.dialogs.files.push_back(exports / "a.halvornprofile.json");
  w.profiles.export_profile_file();
  w.profiles.import_profile_file();  // cancelled
  ASSERT_EQ(w.dialogs.start_folders.size(), 2u);
  EXPECT_EQ(w.dialogs.start_folders[0], fs::path());  // nowhere remembered yet
  EXPECT_EQ(w.dialogs.start_folders[1], exports);

  fs::copy_file(exports / "a.halvornprofile.json", shared / "b.halvornprofile.json");
  w.dialogs.files.push_back(shared / "b.halvornprofile.json");
  w.profiles.import_profile_file();
  w.profiles.export_profile_file();  // cancelled
  EXPECT_EQ(w.dialogs.start_folders.back(), shared);
  // The folder is a setting like any other: it is in the settings file.
  w.store.save_settings();
  EXPECT_EQ(path_from_text(w.saved().profile_folder), shared);

  fs::remove_all(shared);  // gone: the dialogs open where the system chooses
  w.profiles.import_profile_file();
  EXPECT_EQ(w.dialogs.start_folders.back(), fs::path());
}

TEST(ProfileExport, LeftoverTemporaryFilesInTheProfileFolderAreRemovedAtStart) {
  InForceBench w;
  w.vars.profile_folder_var.set(path_text(w.folder.path()));
  write_file_bytes(w.file("a.halvornprofile.json.0123456789abcdef.halvorn-tmp"), "{\"form");
  write_file_bytes(w.file("a.halvornprofile.json.tmp"), "not ours");
  w.profiles.remove_leftover_export_files();
  EXPECT_FALSE(fs::exists(w.file("a.halvornprofile.json.0123456789abcdef.halvorn-tmp")));
  EXPECT_TRUE(fs::exists(w.file("a.halvornprofile.json.tmp")));
}

}  // namespace
}  // namespace halvorn
