// Craft profiles on the live settings: what applying a payload changes and what it leaves
// alone, the recommended profiles, and profile files written and read back (an unreadable file
// under the export's name kept aside first).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "run/craft_mode_selection.h"
#include "run/run_control.h"
#include "settings/settings_vars.h"
#include "support/temp_folder.h"
#include "profiles/craft_profiles.h"
#include "support/recording_dialogs.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

CraftTarget limited_target() {
  CraftTarget target;
  target.set_id("explicit.life");
  target.set_text("+# to maximum Life");
  target.set_generation("prefix");
  target.set_state("Fractured");
  target.set_min_value(60.5);
  target.set_max_value(std::nullopt);
  return target;
}

struct Workbench {
  SettingsVars vars;
  TargetList targets{{limited_target()}};
  RunControl run{targets.state_lock()};
  int saves = 0;
  CraftModeSelection modes{vars, [this] { ++saves; }};
  RecordingDialogs dialogs;
  CraftProfiles profiles{vars, targets, modes, run, dialogs};
  TempFolder folder;

  Workbench() { targets.set_save([this] { ++saves; }); }
  std::filesystem::path file(const char* name) const { return folder.path() / name; }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
};

TEST(ProfilesFile, ExportThenImportRestoresEveryMemberIncludingTargetLimits) {
  Workbench a;
  a.vars.craft_mode_var.set("Fracture Batch");
  a.vars.currency_var.set("Exalted Orb");
  a.vars.item_base_var.set("Ring");
  a.vars.match_rule_var.set("At least");
  a.vars.required_count_var.set("3");
  a.vars.affix_filter_var.set("Suffix");
  a.vars.target_state_var.set("Any");
  a.vars.auto_click_var.set(true);
  a.vars.auto_click_min_var.set("0.85");
  a.vars.auto_click_max_var.set("2.5");
  a.vars.hold_shift_var.set(false);
  a.vars.clipboard_verify_var.set(false);
  a.vars.poe_only_var.set(false);
  a.vars.interval_var.set("40");
  const ProfilePayload exported = a.profiles.profile_payload();
  ASSERT_EQ(exported.size(), 15u);
  export_profile(a.file("setup.halvornprofile.json"), exported);

  Workbench b;
  b.targets.replace_all({}, false);
  b.profiles.apply_profile_payload(import_profile(a.file("setup.halvornprofile.json")));
  EXPECT_EQ(b.profiles.profile_payload(), exported);
  ASSERT_EQ(b.targets.selected_targets().size(), 1u);
  EXPECT_EQ(b.targets.selected_targets()[0], limited_target());
  EXPECT_GT(b.saves, 0);

  // The file's own form: members in order, 2 spaces, shortest numbers.
  std::ifstream in(a.file("setup.halvornprofile.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("{\n  \"format\": \"halvorn-profile\",\n  \"version\": 1,\n  \"profile\": {", 0),
            0u);
  EXPECT_NE(text.find("\"auto_click_min_seconds\": 0.85,"), std::string::npos);
}

TEST(ProfilesApply, OnlyThePresentMembersChangeAndTheModeHandlingRuns) {
  Workbench s;
  s.vars.craft_mode_var.set("Prefix Focus");
  s.write("count.json", R"({"format": "halvorn-profile", "profile": {"required_count": 3}})");
  s.profiles.apply_profile_payload(import_profile(s.file("count.json")));
  EXPECT_EQ(s.vars.required_count_var.get(), "3");
  EXPECT_EQ(s.vars.affix_filter_var.get(), "Prefix");  // the mode's handling
  EXPECT_EQ(s.vars.match_rule_var.get(), "Any selected");
  EXPECT_EQ(s.targets.selected_targets().size(), 1u);

  for (const char* ignored : {R"("Life")", R"({"id": "x"})"}) {
    s.profiles.apply_profile_payload(
        ProfilePayload::parse(std::string(R"({"selected_targets": )") + ignored + "}"));
    EXPECT_EQ(s.targets.selected_targets().size(), 1u) << ignored;
  }
}

TEST(ProfilesApply, RecommendedProfilesAndTheirMode) {
  Workbench s;
  s.vars.target_state_var.set("Any");
  s.profiles.craft_profile_var.set("Careful Fractured Item");
  s.profiles.apply_selected_profile();
  EXPECT_EQ(s.vars.craft_mode_var.get(), "Fracture Scout");
  EXPECT_EQ(s.vars.match_rule_var.get(), "At least");
  EXPECT_EQ(s.vars.target_state_var.get(), "Fractured");
  EXPECT_EQ(s.run.last_stop_reason, "Profile applied: Careful Fractured Item");

  s.vars.craft_mode_var.set("Prefix Focus");
  s.run.last_stop_reason = "Stopped by F2";
  s.profiles.craft_profile_var.set("Fast Clipboard");
  s.profiles.reset_recommended();
  EXPECT_EQ(s.profiles.craft_profile_var.get(), "Recommended - Safe");
  EXPECT_EQ(s.vars.craft_mode_var.get(), "Prefix Focus");
  EXPECT_EQ(s.vars.affix_filter_var.get(), "Prefix");
  EXPECT_EQ(s.run.last_stop_reason, "Stopped by F2");

  s.profiles.craft_profile_var.set("Fast Clipboard");
  s.profiles.apply_selected_profile();
  EXPECT_EQ(s.run.last_stop_reason, "Profile applied: Fast Clipboard");
  EXPECT_EQ(s.vars.auto_click_min_var.get(), "0.35");
}

struct BadFile {
  const char* what;
  std::string bytes;
  const char* message;  // a part of the box's text
};

TEST(ProfilesImport, OutsideInputGivesTheImportBoxAndChangesNothing) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const BadFile cases[] = {
      {"not JSON", "{\"format\": ", "not valid JSON"},
      {"not UTF-8", "{\"format\": \"halvorn-profile\", \"profile\": {\"currency\": \"\xff\"}}",
       "not UTF-8"},
      {"huge", std::string(2 << 20, ' '), "too large"},
      {"deeply nested", deep, "Not a Halvorn profile file"},
      {"a settings file", R"({"interval_ms": 25, "dark_mode": true})",
       "Not a Halvorn profile file"},
      {"a profile that is no object",
       R"({"format": "halvorn-profile", "profile": [1]})", "Not a Halvorn profile file"},
      {"a count as text that is no number",
       R"({"format": "halvorn-profile", "profile": {"currency": "Regal Orb", "required_count": "three"}})",
       "\"required_count\""},
      {"a switch as a number",
       R"({"format": "halvorn-profile", "profile": {"hold_shift": 1}})", "true or false"},
      {"a target that is no object",
       R"({"format": "halvorn-profile", "profile": {"selected_targets": [{"id": "a"}, 5]}})",
       "a target object"},
  };
  for (const BadFile& c : cases) {
    Workbench s;
    s.write("bad.json", c.bytes);
    s.dialogs.files.push_back(s.file("bad.json"));
    const ProfilePayload before = s.profiles.profile_payload();
    s.profiles.import_profile_file();
    ASSERT_EQ(s.dialogs.boxes.size(), 2u) << c.what;  // the open dialog, then the box
    EXPECT_EQ(s.dialogs.boxes[1].title, "Import profile") << c.what;
    EXPECT_NE(s.dialogs.boxes[1].text.find(c.message), std::string::npos)
        << c.what << ": " << s.dialogs.boxes[1].text;
    EXPECT_EQ(s.profiles.profile_payload(), before) << c.what;
    EXPECT_EQ(s.saves, 0) << c.what;
  }
}

TEST(ProfilesExport, AFailedWriteOrAnUnreadableValueSaysSoAndWritesNothing) {
  Workbench s;
  s.dialogs.files.push_back(s.folder.path() / "missing" / "x.halvornprofile.json");
  s.profiles.export_profile_file();
  ASSERT_EQ(s.dialogs.boxes.size(), 2u);
  EXPECT_EQ(s.dialogs.boxes[0].kind, "save file");
  EXPECT_EQ(s.dialogs.boxes[0].text, ".halvornprofile.json");
  EXPECT_EQ(s.dialogs.boxes[1].title, "Export profile");

  s.vars.required_count_var.set("");  // an emptied count box
  s.dialogs.files.push_back(s.file("empty.halvornprofile.json"));
  s.profiles.export_profile_file();
  EXPECT_EQ(s.dialogs.boxes.back().title, "Export profile");
  EXPECT_FALSE(std::filesystem::exists(s.file("empty.halvornprofile.json")));

  s.profiles.export_profile_file();  // cancelled: nothing happens
  EXPECT_EQ(s.dialogs.boxes.back().kind, "save file");
}

TEST(ProfilesExport, AnUnreadableFileUnderTheNameIsKeptAsideAndAReadableOneReplaced) {
  Workbench s;
  const std::filesystem::path cut = s.file("setup.halvornprofile.json");
  s.write("setup.halvornprofile.json", R"({"format": "halvorn-profile", "prof)");
  s.dialogs.files.push_back(cut);
  s.profiles.export_profile_file();

  ASSERT_EQ(s.dialogs.boxes.size(), 2u);  // the save dialog, then one box
  EXPECT_EQ(s.dialogs.boxes[1].kind, "info");
  EXPECT_EQ(s.dialogs.boxes[1].title, "Export profile");
  const std::string& message = s.dialogs.boxes[1].text;
  EXPECT_EQ(
      message.rfind(
          "The profile file could not be read:\n" + cut.string() + "\nJSON error at line 1", 0),
      0u)
      << message;
  std::filesystem::path kept;
  for (const auto& entry : std::filesystem::directory_iterator(s.folder.path())) {
    if (entry.path().filename().string().rfind("setup.halvornprofile.unreadable-", 0) == 0) {
      kept = entry.path();
    }
  }
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(message.find("It was kept, unchanged, as\n" + kept.string() + "\n"), std::string::npos)
      << message;
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            R"({"format": "halvorn-profile", "prof)");
  EXPECT_NO_THROW(import_profile(cut));

  // A readable file, even one that is no profile, is replaced as the player asked.
  s.write("notes.json", R"({"mine": true})");
  s.dialogs.files.push_back(s.file("notes.json"));
  s.profiles.export_profile_file();
  EXPECT_EQ(s.dialogs.boxes.size(), 3u);  // the save dialog only
  EXPECT_NO_THROW(import_profile(s.file("notes.json")));
}

}  // namespace
}  // namespace halvorn
