#pragma once
// Every setting declared once: its key in the settings file, its default, how it is read and
// written, and the two members it binds (the file's value in SettingsValues and the UI value in
// SettingsVars). Loading, normalisation, saving, the defaults of both structs and the run
// snapshot's initial values all go through this table.

#include <array>
#include <climits>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace halvorn {

struct SettingsValues;
struct SettingsVars;
class CraftTarget;
template <typename T>
class Observable;
template <typename Number>
class NumberVar;

// What reading (and writing) does beyond converting the stored value to the member's type.
enum class SettingRule {
  plain,
  click_delay,     // read with its pair: clamped into [0.1, 3600] and ordered; never fails
  craft_mode,      // one of the craft modes, else "Explicit Spam"
  mode_currency,   // a file without it takes the craft mode's default currency
  at_least_one,    // read as at least 1
  league,          // one of the market leagues, else the default league
  item_slots,      // must be a list
  currency_cells,  // must be a map
  targets,         // a list of target objects; entries that are no object are left out
};

using SettingValueMember =
    std::variant<bool SettingsValues::*, long long SettingsValues::*, double SettingsValues::*,
                 std::string SettingsValues::*, nlohmann::ordered_json SettingsValues::*,
                 std::vector<CraftTarget> SettingsValues::*>;

// The UI value bound to a setting; none for the target list, which the target list owns.
using SettingVarMember =
    std::variant<std::monostate, Observable<bool> SettingsVars::*,
                 NumberVar<long long> SettingsVars::*, NumberVar<double> SettingsVars::*,
                 Observable<std::string> SettingsVars::*, nlohmann::ordered_json SettingsVars::*>;

// The value of a missing key; the lists have fixed empty defaults (and the one default target).
using SettingDefault = std::variant<std::monostate, bool, long long, double, std::string_view>;

struct SettingDescriptor {
  std::string_view key;
  SettingValueMember value;
  SettingVarMember var;
  SettingDefault fallback;
  SettingRule rule = SettingRule::plain;
  long long write_minimum = LLONG_MIN;  // whole numbers are written as at least this
};

inline constexpr std::size_t SETTINGS_COUNT = 30;

// The settings in the order in which the file is read and written.
const std::array<SettingDescriptor, SETTINGS_COUNT>& settings_table();

// The descriptor of `key`, or null.
const SettingDescriptor* find_setting(std::string_view key);

}  // namespace halvorn
