#include "profiles/craft_profiles.h"

#include <cctype>
#include <chrono>
#include <exception>
#include <vector>

#include "common/atomic_file.h"
#include "common/dialogs.h"
#include "common/player_file.h"
#include "run/craft_mode_selection.h"
#include "run/run_control.h"
#include "settings/settings_vars.h"
#include "settings/unreadable_file.h"
#include "targets/target_list.h"

namespace halvorn {

namespace fs = std::filesystem;

namespace {

const std::vector<FileType> PROFILE_FILE_TYPES = {{"Halvorn profile", "*.halvornprofile.json"},
                                                  {"JSON", "*.json"}};

template <typename Number>
ProfilePayload number_or_null(const NumberVar<Number>& var) {
  auto number = var.number();
  return number ? ProfilePayload(*number) : ProfilePayload(nullptr);
}

void require_number(const ProfilePayload& payload, const NumberVar<long long>& count,
                    const NumberVar<double>& low, const NumberVar<double>& high,
                    const NumberVar<long long>& interval) {
  auto check = [&payload](const char* member, const std::string& text) {
    if (payload[member].is_null()) {
      throw ProfileError("The current value of \"" + std::string(member) +
                         "\" is not a number: \"" + text + "\".");
    }
  };
  check("required_count", count.get());
  check("auto_click_min_seconds", low.get());
  check("auto_click_max_seconds", high.get());
  check("interval_ms", interval.get());
}

// "setup" for "setup.halvornprofile.json" (and for "setup.json").
std::string profile_name_of(const fs::path& file) {
  std::string name = path_text(file.filename());
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view suffix :
       {std::string_view(PROFILE_FILE_SUFFIX), std::string_view(".json")}) {
    if (lower.size() > suffix.size() &&
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return name.substr(0, name.size() - suffix.size());
    }
  }
  return name;
}

}  // namespace

CraftProfiles::CraftProfiles(SettingsVars& vars, TargetList& targets, CraftModeSelection& modes,
                             RunControl& run, Dialogs& dialogs)
    : vars_(vars), targets_(targets), modes_(modes), run_(run), dialogs_(dialogs) {}

ProfilePayload CraftProfiles::current_values() const {
  ProfilePayload p = ProfilePayload::object();
  p["craft_mode"] = vars_.craft_mode_var.get();
  p["currency"] = vars_.currency_var.get();
  p["item_base"] = vars_.item_base_var.get();
  p["match_rule"] = vars_.match_rule_var.get();
  p["required_count"] = number_or_null(vars_.required_count_var);
  p["affix_filter"] = vars_.affix_filter_var.get();
  p["target_state"] = vars_.target_state_var.get();
  p["auto_click_enabled"] = vars_.auto_click_var.get();
  p["auto_click_min_seconds"] = number_or_null(vars_.auto_click_min_var);
  p["auto_click_max_seconds"] = number_or_null(vars_.auto_click_max_var);
  p["hold_shift"] = vars_.hold_shift_var.get();
  p["clipboard_verify"] = vars_.clipboard_verify_var.get();
  p["poe_only"] = vars_.poe_only_var.get();
  p["interval_ms"] = number_or_null(vars_.interval_var);
  ProfilePayload& list = p["selected_targets"] = ProfilePayload::array();
  for (const CraftTarget& target : targets_.selected_targets()) list.push_back(target.json());
  return p;
}

ProfilePayload CraftProfiles::profile_payload() const {
  ProfilePayload p = current_values();
  require_number(p, vars_.required_count_var, vars_.auto_click_min_var, vars_.auto_click_max_var,
                 vars_.interval_var);
  return p;
}

void CraftProfiles::apply_profile_payload(const ProfilePayload& payload) {
  check_profile_payload(payload);
  // The values change one by one: what is in force is judged once they all have.
  applying_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{applying_};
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

// ---- what is in force -------------------------------------------------------------------------

void CraftProfiles::track_changes() {
  if (tracking_) return;
  tracking_ = true;
  put_in_force(in_force_, *recommended_profile(DEFAULT_PROFILE));
  watch_settings_vars(vars_, [this] { show_what_is_in_force(); });
  targets_.add_change_listener([this] { show_what_is_in_force(); });
}

void CraftProfiles::put_in_force(const std::string& name, const ProfilePayload& payload) {
  in_force_ = name;
  in_force_values_ = ProfilePayload::object();
  const ProfilePayload now = current_values();
  for (const auto& [member, value] : payload.items()) {
    // A target list that is no list was not applied, so it is no part of the profile.
    if (member == "selected_targets" && !value.is_array()) continue;
    if (now.contains(member)) in_force_values_[member] = now[member];
  }
  craft_profile_var.set(name);
}

void CraftProfiles::show_what_is_in_force() {
  if (!tracking_ || applying_) return;
  const ProfilePayload now = current_values();
  bool same = true;
  for (const auto& [member, value] : in_force_values_.items()) same = same && now[member] == value;
  const std::string shown = same ? in_force_ : std::string(CUSTOM_PROFILE);
  // A name the player picked and has not applied yet stays picked.
  const std::string& selected = craft_profile_var.get();
  if (selected != shown && (selected == in_force_ || selected == CUSTOM_PROFILE)) {
    craft_profile_var.set(shown);
  }
  // The status line changes only while it still shows what this object wrote.
  if (shown_status_.empty() || run_.last_stop_reason != shown_status_) return;
  const std::string status =
      same ? in_force_status_
           : "Profile: " + std::string(CUSTOM_PROFILE) + " (changed since " + in_force_ + ")";
  if (status.empty()) return;
  run_.last_stop_reason = status;
  shown_status_ = status;
}

// ---- the four buttons -------------------------------------------------------------------------

void CraftProfiles::apply_selected_profile() {
  const std::string name = craft_profile_var.get();
  const ProfilePayload* payload = recommended_profile(name);
  if (!payload && imported_ && imported_->first == name) payload = &imported_->second;
  if (!payload) return;
  const ProfilePayload chosen = *payload;
  apply_profile_payload(chosen);
  put_in_force(name, chosen);
  run_.last_stop_reason = "Profile applied: " + name;
  in_force_status_ = shown_status_ = run_.last_stop_reason;
}

void CraftProfiles::reset_recommended() {
  craft_profile_var.set(DEFAULT_PROFILE);
  apply_profile_payload(*recommended_profile(DEFAULT_PROFILE));
  put_in_force(DEFAULT_PROFILE, *recommended_profile(DEFAULT_PROFILE));
  // The status line stays as it is, and so becomes the profile's as long as nothing changes.
  in_force_status_ = run_.last_stop_reason == shown_status_ ? shown_status_ : std::string();
}

fs::path CraftProfiles::dialog_folder() const {
  const std::string& stored = vars_.profile_folder_var.get();
  if (stored.empty()) return {};
  const fs::path folder = path_from_text(stored);
  std::error_code error;
  return fs::is_directory(folder, error) ? folder : fs::path();
}

void CraftProfiles::remember_folder(const fs::path& file) {
  const fs::path folder = file.parent_path();
  if (!folder.empty()) vars_.profile_folder_var.set(path_text(folder));
}

void CraftProfiles::remove_leftover_export_files() const {
  const fs::path folder = dialog_folder();
  if (!folder.empty()) remove_leftover_temporary_files(folder);
}

void CraftProfiles::export_profile_file() {
  auto file = dialogs_.ask_save_file("Export Halvorn profile", PROFILE_FILE_SUFFIX,
                                     PROFILE_FILE_TYPES, dialog_folder());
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
    remember_folder(*file);
    if (kept) {
      dialogs_.show_info(
          "Export profile",
          unreadable_file_message("The profile file", *kept,
                                  "The profile was exported to a new " + name + ".", ""));
    }
  } catch (const std::exception& error) {
    dialogs_.show_error("Export profile", error.what());
  }
}

void CraftProfiles::import_profile_file() {
  auto file = dialogs_.ask_open_file("Import Halvorn profile", PROFILE_FILE_TYPES, dialog_folder());
  if (!file) return;
  remember_folder(*file);
  try {
    const ProfilePayload payload = import_profile(*file);
    apply_profile_payload(payload);
    const std::string name = profile_name_of(*file);
    imported_.emplace(name, payload);
    put_in_force(name, payload);
    run_.last_stop_reason = "Profile imported: " + name + " from " + path_text(file->filename());
    in_force_status_ = shown_status_ = run_.last_stop_reason;
  } catch (const std::exception& error) {
    dialogs_.show_error("Import profile", error.what());
  }
}

}  // namespace halvorn
