#include "settings/settings_vars.h"

#include <type_traits>
#include <variant>

#include "settings/settings_table.h"

namespace halvorn {

namespace {

template <typename Value, typename Var>
constexpr bool binds = false;
template <>
constexpr bool binds<bool, Observable<bool>> = true;
template <>
constexpr bool binds<long long, IntegerVar> = true;
template <>
constexpr bool binds<double, RealVar> = true;
template <>
constexpr bool binds<std::string, Observable<std::string>> = true;
template <>
constexpr bool binds<SettingsJson, SettingsJson> = true;

// Calls `bound(field, var)` for every setting that binds a UI value.
template <typename Values, typename Vars, typename Bound>
void for_each_binding(Values& values, Vars& vars, Bound bound) {
  for (const SettingDescriptor& setting : settings_table()) {
    std::visit(
        [&](auto value_member, auto var_member) {
          if constexpr (!std::is_same_v<decltype(var_member), std::monostate>) {
            using Value = std::remove_cv_t<std::remove_reference_t<decltype(values.*value_member)>>;
            using Var = std::remove_cv_t<std::remove_reference_t<decltype(vars.*var_member)>>;
            if constexpr (binds<Value, Var>) bound(values.*value_member, vars.*var_member);
          }
        },
        setting.value, setting.var);
  }
}

template <typename Number>
Number number_or_last(const NumberVar<Number>& var) {
  return var.number().value_or(var.last_number());
}

}  // namespace

SettingsVars::SettingsVars() { apply_settings_values(SettingsValues{}, *this); }

void apply_settings_values(const SettingsValues& values, SettingsVars& vars) {
  for_each_binding(values, vars, [](const auto& field, auto& var) {
    using Var = std::remove_reference_t<decltype(var)>;
    if constexpr (std::is_same_v<Var, IntegerVar> || std::is_same_v<Var, RealVar>) {
      var.set_number(field);
    } else if constexpr (std::is_same_v<Var, SettingsJson>) {
      var = field;
    } else {
      var.set(field);
    }
  });
}

SettingsValues collect_settings_values(const SettingsVars& vars) {
  SettingsValues values;
  for_each_binding(values, vars, [](auto& field, const auto& var) {
    using Var = std::remove_cv_t<std::remove_reference_t<decltype(var)>>;
    if constexpr (std::is_same_v<Var, IntegerVar> || std::is_same_v<Var, RealVar>) {
      field = number_or_last(var);
    } else if constexpr (std::is_same_v<Var, SettingsJson>) {
      field = var;
    } else {
      field = var.get();
    }
  });
  return values;
}

void watch_settings_vars(SettingsVars& vars, std::function<void()> changed) {
  SettingsValues unused;
  for_each_binding(unused, vars, [&changed](const auto&, auto& var) {
    using Var = std::remove_reference_t<decltype(var)>;
    if constexpr (!std::is_same_v<Var, SettingsJson>) {
      var.subscribe([changed](const auto&) { changed(); });
    }
  });
}

}  // namespace halvorn
