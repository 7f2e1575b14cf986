#include "profiles/profile_file.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "settings/settings_file.h"
#include "common/text.h"

namespace halvorn {

namespace {

ProfilePayload recommended(bool auto_click, double low, double high, bool hold_shift,
                           long long interval, const char* rule, long long count) {
  ProfilePayload p = ProfilePayload::object();
  p["auto_click_enabled"] = auto_click;
  p["auto_click_min_seconds"] = low;
  p["auto_click_max_seconds"] = high;
  p["hold_shift"] = hold_shift;
  p["clipboard_verify"] = true;
  p["interval_ms"] = interval;
  p["match_rule"] = rule;
  p["required_count"] = count;
  p["affix_filter"] = "All";
  return p;
}

std::string shown(const ProfilePayload& value) {
  std::string text = value.dump(-1, ' ', false, ProfilePayload::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

[[noreturn]] void refuse(std::string_view member, const ProfilePayload& value,
                         std::string_view what) {
  throw ProfileError("The profile holds an unreadable value for \"" + std::string(member) +
                     "\": " + shown(value) + " is not " + std::string(what) + ".");
}

}  // namespace

const std::array<std::pair<std::string, ProfilePayload>, 5>& RECOMMENDED_PROFILES() {
  static const std::array<std::pair<std::string, ProfilePayload>, 5> profiles = [] {
    ProfilePayload fractured = recommended(true, 1.1, 1.5, true, 35, "At least", 1);
    fractured["craft_mode"] = "Fracture Scout";
    ProfilePayload batch = recommended(false, 0.85, 1.15, false, 25, "Any selected", 1);
    batch["target_state"] = "Any";
    batch["craft_mode"] = "Fracture Batch";
    batch["currency"] = "Chaos Orb";
    ProfilePayload profit = recommended(false, 0.85, 1.15, false, 25, "All selected", 2);
    profit["target_state"] = "Any";
    profit["craft_mode"] = "Profit Craft Planner";
    profit["currency"] = "Chaos Orb";
    return std::array<std::pair<std::string, ProfilePayload>, 5>{{
        {"Recommended - Safe", recommended(true, 0.85, 1.15, true, 25, "Any selected", 1)},
        {"Fast Clipboard", recommended(true, 0.35, 0.55, true, 15, "Any selected", 1)},
        {"Careful Fractured Item", fractured},
        {"Fracture Batch - Guarded", batch},
        {"Profit Craft - Conservative", profit},
    }};
  }();
  return profiles;
}

const ProfilePayload* recommended_profile(std::string_view name) {
  for (const auto& [profile_name, payload] : RECOMMENDED_PROFILES()) {
    if (profile_name == name) return &payload;
  }
  return nullptr;
}

long long profile_whole(const ProfilePayload& value) {
  if (value.is_number_float()) return static_cast<long long>(value.get<double>());
  return settings_whole_number(value).value_or(0);
}

double profile_number(const ProfilePayload& value) {
  return settings_real_number(value).value_or(0.0);
}

void check_profile_payload(const ProfilePayload& payload) {
  if (!payload.is_object()) throw ProfileError(NOT_A_PROFILE_FILE);
  for (const ProfileMember& member : PROFILE_MEMBERS) {
    auto it = payload.find(std::string(member.name));
    if (it == payload.end()) continue;
    const ProfilePayload& value = *it;
    switch (member.type) {
      case ProfileMemberType::text:
        if (!value.is_string()) refuse(member.name, value, "a text");
        break;
      case ProfileMemberType::whole: {
        bool whole = value.is_number_integer() || value.is_number_unsigned() ||
                     (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>() &&
                      std::fabs(value.get<double>()) < 9.0e18) ||
                     (value.is_string() && read_whole_number(value.get<std::string>()));
        if (!whole) refuse(member.name, value, "a whole number");
        break;
      }
      case ProfileMemberType::number:
        if (!settings_real_number(value)) refuse(member.name, value, "a number");
        break;
      case ProfileMemberType::truth:
        if (!value.is_boolean()) refuse(member.name, value, "true or false");
        break;
    }
  }
  auto targets = payload.find("selected_targets");
  if (targets != payload.end() && targets->is_array()) {
    for (const auto& target : *targets) {
      if (!target.is_object()) refuse("selected_targets", target, "a target object");
    }
  }
}

void export_profile(const std::filesystem::path& file, const ProfilePayload& payload) {
  ProfilePayload document = ProfilePayload::object();
  document["format"] = PROFILE_FORMAT;
  document["version"] = 1;
  document["profile"] = payload;
  const std::string text =
      document.dump(2, ' ', false, ProfilePayload::error_handler_t::replace) + "\n";
  if (!replace_file_atomically(file, text)) {
    throw ProfileError("The profile could not be written to " + file.string() + ".");
  }
}

ProfilePayload import_profile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw ProfileError("The profile file could not be read: " + error.message() + ".");
  if (size > MAX_PROFILE_FILE_BYTES) {
    throw ProfileError("The profile file is too large to be a Halvorn profile (" +
                       with_thousands(static_cast<long long>(size)) + " bytes).");
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) throw ProfileError("The profile file could not be read.");
  if (!is_valid_utf8(bytes)) throw ProfileError("The profile file is not UTF-8 text.");
  ProfilePayload document;
  try {
    document = ProfilePayload::parse(bytes);
  } catch (const nlohmann::json::exception& parse_error) {
    throw ProfileError(std::string("The profile file is not valid JSON: ") + parse_error.what());
  }
  if (!document.is_object()) throw ProfileError(NOT_A_PROFILE_FILE);
  auto format = document.find("format");
  auto profile = document.find("profile");
  if (format == document.end() || *format != PROFILE_FORMAT || profile == document.end() ||
      !profile->is_object()) {
    throw ProfileError(NOT_A_PROFILE_FILE);
  }
  return *profile;
}

}  // namespace halvorn
