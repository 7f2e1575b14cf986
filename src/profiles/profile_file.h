#pragma once
// Craft profiles as data: the payload's members and their types, the five recommended
// profiles, the check a payload must pass before anything of it is applied, and the profile
// file ("format" "halvorn-profile", "version" 1, "profile" the payload).

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace halvorn {

using ProfilePayload = nlohmann::ordered_json;

// A profile that cannot be read or applied; the text is what the error box shows.
struct ProfileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class ProfileMemberType { text, whole, number, truth };

struct ProfileMember {
  std::string_view name;  // the settings-file key of the same name and meaning
  ProfileMemberType type;
};

// The 14 scalar members in the order in which a payload is written and applied; the target list
// "selected_targets" comes last.
inline constexpr std::array<ProfileMember, 14> PROFILE_MEMBERS = {{
    {"craft_mode", ProfileMemberType::text},
    {"currency", ProfileMemberType::text},
    {"item_base", ProfileMemberType::text},
    {"match_rule", ProfileMemberType::text},
    {"required_count", ProfileMemberType::whole},
    {"affix_filter", ProfileMemberType::text},
    {"target_state", ProfileMemberType::text},
    {"auto_click_enabled", ProfileMemberType::truth},
    {"auto_click_min_seconds", ProfileMemberType::number},
    {"auto_click_max_seconds", ProfileMemberType::number},
    {"hold_shift", ProfileMemberType::truth},
    {"clipboard_verify", ProfileMemberType::truth},
    {"poe_only", ProfileMemberType::truth},
    {"interval_ms", ProfileMemberType::whole},
}};

inline constexpr const char* PROFILE_FORMAT = "halvorn-profile";
inline constexpr const char* PROFILE_FILE_SUFFIX = ".halvornprofile.json";
inline constexpr const char* NOT_A_PROFILE_FILE = "Not a Halvorn profile file";
inline constexpr const char* DEFAULT_PROFILE = "Recommended - Safe";
// A profile file is small; anything larger is refused before it is read.
inline constexpr std::uintmax_t MAX_PROFILE_FILE_BYTES = 1 << 20;

// The five recommended profiles by name, in the order of the profile selector.
const std::array<std::pair<std::string, ProfilePayload>, 5>& RECOMMENDED_PROFILES();
// The payload of a recommended profile, or null.
const ProfilePayload* recommended_profile(std::string_view name);

// Throws ProfileError when the payload is no object, when a present scalar member does not
// convert to its type (a text; a whole number, also as a number without fraction or a text
// holding one; a number, also as text; true or false), or when "selected_targets" is a list
// holding anything but objects. Another kind of "selected_targets" is ignored, not refused.
void check_profile_payload(const ProfilePayload& payload);

// The member's value converted to its type, for a payload that passed the check.
long long profile_whole(const ProfilePayload& value);
double profile_number(const ProfilePayload& value);

// Writes the profile file (indent 2, non-ASCII as itself, shortest round-trip numbers),
// replacing an existing file whole. Throws ProfileError with a readable text when it cannot.
void export_profile(const std::filesystem::path& file, const ProfilePayload& payload);

// The payload of a profile file. Throws ProfileError: with the reading or parsing problem, or
// with "Not a Halvorn profile file" for JSON that is not a profile file. The payload is not
// checked here.
ProfilePayload import_profile(const std::filesystem::path& file);

}  // namespace halvorn
