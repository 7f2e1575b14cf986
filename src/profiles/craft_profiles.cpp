#include "profiles/craft_profiles.h"

#include <chrono>
#include <exception>
#include <optional>
#include <vector>

#include "run/craft_mode_selection.h"
#include "common/dialogs.h"
#include "common/player_file.h"
#include "run/run_control.h"
#include "settings/settings_vars.h"
#include "settings/unreadable_file.h"
#include "targets/target_list.h"

namespace halvorn {

namespace {

const std::vector<FileType> PROFILE_FILE_TYPES = {{"Halvorn profile", "*.halvornprofile.json"},
                                                  {"JSON", "*.json"}};

template <typename Number>
Number readable(const NumberVar<Number>& var, const char* member) {
  auto number = var.number();
  if (!number) {
    throw ProfileError("The current value of \"" + std::string(member) + "\" is not a number: " +
                       "\"" + var.get() + "\".");
  }
  return *number;
}

}  // namespace

CraftProfiles::CraftProfiles(SettingsVars& vars, TargetList& targets, CraftModeSelection& modes,
                             RunControl& run, Dialogs& dialogs)
    : vars_(vars), targets_(targets), modes_(modes), run_(run), dialogs_(dialogs) {}

ProfilePayload CraftProfiles::profile_payload() const {
  ProfilePayload p = ProfilePayload::object();
  p["craft_mode"] = vars_.craft_mode_var.get();
  p["currency"] = vars_.currency_var.get();
  p["item_base"] = vars_.item_base_var.get();
  p["match_rule"] = vars_.match_rule_var.get();
  p["required_count"] = readable(vars_.required_count_var, "required_count");
  p["affix_filter"] = vars_.affix_filter_var.get();
  p["target_state"] = vars_.target_state_var.get();
  p["auto_click_enabled"] = vars_.auto_click_var.get();
  p["auto_click_min_seconds"] = readable(vars_.auto_click_min_var, "auto_click_min_seconds");
  p["auto_click_max_seconds"] = readable(vars_.auto_click_max_var, "auto_click_max_seconds");
  p["hold_shift"] = vars_.hold_shift_var.get();
  p["clipboard_verify"] = vars_.clipboard_verify_var.get();
  p["poe_only"] = vars_.poe_only_var.get();
  p["interval_ms"] = readable(vars_.interval_var, "interval_ms");
  ProfilePayload& list = p["selected_targets"] = ProfilePayload::array();
  for (const CraftTarget& target : targets_.selected_targets()) list.push_back(target.json());
  return p;
}

void CraftProfiles::apply_profile_payload(const ProfilePayload& payload) {
  check_profile_payload(payload);
  for (const ProfileMember& member : PROFILE_MEMBERS) {
    auto it = payload.find(std::string(member.name));
    if (it == payload.end()) continue;
    const ProfilePayload& value = *it;
    const std::string_view name = member.name;
    if (name == "craft_mode") vars_.craft_mode_var.set(value.get<std::string>());
    if (name == "currency") vars_.currency_var.set(value.get<std::string>());
    if (name == "item_base") vars_.item_base_var.set(value.get<std::string>());
    if (name == "match_rule") vars_.match_rule_var.set(value.get<std::string>());
    if (name == "required_count") vars_.required_count_var.set_number(profile_whole(value));
    if (name == "affix_filter") vars_.affix_filter_var.set(value.get<std::string>());
    if (name == "target_state") vars_.target_state_var.set(value.get<std::string>());
    if (name == "auto_click_enabled") vars_.auto_click_var.set(value.get<bool>());
    if (name == "auto_click_min_seconds") vars_.auto_click_min_var.set_number(profile_number(value));
    if (name == "auto_click_max_seconds") vars_.auto_click_max_var.set_number(profile_number(value));
    if (name == "hold_shift") vars_.hold_shift_var.set(value.get<bool>());
    if (name == "clipboard_verify") vars_.clipboard_verify_var.set(value.get<bool>());
    if (name == "poe_only") vars_.poe_only_var.set(value.get<bool>());
    if (name == "interval_ms") vars_.interval_var.set_number(profile_whole(value));
  }
  auto targets = payload.find("selected_targets");
  if (targets != payload.end() && targets->is_array()) {
    std::vector<CraftTarget> list;
    for (const auto& target : *targets) list.emplace_back(target);
    targets_.replace_all(std::move(list), /*follow_up=*/false);
  }
  modes_.craft_mode_changed();
  // The target table, the library search and the save.
  targets_.notify_changed();
}

void CraftProfiles::apply_selected_profile() {
  const std::string name = craft_profile_var.get();
  const ProfilePayload* payload = recommended_profile(name);
  if (!payload) return;
  apply_profile_payload(*payload);
  run_.last_stop_reason = "Profile applied: " + name;
}

void CraftProfiles::reset_recommended() {
  craft_profile_var.set(DEFAULT_PROFILE);
  apply_profile_payload(*recommended_profile(DEFAULT_PROFILE));
}

void CraftProfiles::export_profile_file() {
  auto file = dialogs_.ask_save_file("Export Halvorn profile", PROFILE_FILE_SUFFIX,
                                     PROFILE_FILE_TYPES);
  if (!file) return;
  try {
    const ProfilePayload payload = profile_payload();
    // A file under the name that cannot be read may be the player's work: it is kept aside.
    std::optional<UnreadableFile> kept;
    if (PlayerJson existing = read_player_json(*file);
        existing.state == PlayerFileState::unreadable) {
      kept = keep_unreadable_file(*file, existing.problem, std::chrono::system_clock::now());
    }
    const std::string name = path_text(file->filename());
    if (kept && !kept->moved.moved) {
      dialogs_.show_error("Export profile",
                          unreadable_file_message("The profile file", *kept, "",
                                                  "Nothing was exported; choose another name."));
      return;
    }
    export_profile(*file, payload);
    if (kept) {
      dialogs_.show_info("Export profile",
                         unreadable_file_message("The profile file", *kept,
                                                 "The profile was exported to a new " + name + ".",
                                                 ""));
    }
  } catch (const std::exception& error) {
    dialogs_.show_error("Export profile", error.what());
  }
}

void CraftProfiles::import_profile_file() {
  auto file = dialogs_.ask_open_file("Import Halvorn profile", PROFILE_FILE_TYPES);
  if (!file) return;
  try {
    apply_profile_payload(import_profile(*file));
  } catch (const std::exception& error) {
    dialogs_.show_error("Import profile", error.what());
  }
}

}  // namespace halvorn
