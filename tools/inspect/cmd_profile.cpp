// halvorn-inspect profile FILE [--settings SETTINGS.json]: what importing FILE would do. Prints
// the payload as read, whether it passes the check, and the settings file's values after
// applying it (the members and order of `halvorn-inspect settings`), starting from SETTINGS or
// from the defaults. A failed check, or a file that is no profile file, exits with status 2.
#include <iostream>
#include <optional>
#include <string>

#include "run/craft_mode_selection.h"
#include "common/dialogs.h"
#include "run/run_control.h"
#include "settings/settings_file.h"
#include "profiles/saved_settings.h"
#include "settings/settings_vars.h"
#include "command.h"
#include "profiles/craft_profiles.h"
#include "targets/target_list.h"

namespace halvorn::inspect {
namespace {

// Applying a payload shows no box; the command prints what would have been shown.
class NoDialogs final : public Dialogs {
 public:
  void show_info(const std::string&, const std::string&) override {}
  void show_warning(const std::string&, const std::string&) override {}
  void show_error(const std::string&, const std::string&) override {}
};

void print(const ProfilePayload& out) {
  std::cout << out.dump(2, ' ', false, ProfilePayload::error_handler_t::replace) << "\n";
}

// The settings file's values after applying `payload` to the setup of `stored`.
SettingsJson applied(const SettingsValues& stored, const ProfilePayload& payload) {
  SettingsVars vars;
  apply_settings_values(stored, vars);
  TargetList targets(stored.selected_targets);
  RunControl run(targets.state_lock());
  run.seed_snapshot_values(stored);
  CraftModeSelection modes(vars, {});
  NoDialogs dialogs;
  CraftProfiles profiles(vars, targets, modes, run, dialogs);
  profiles.apply_profile_payload(payload);
  // As the program saves: the click delays of the two fields, normalised.
  return settings_object(saved_settings_values(vars, targets));
}

int run_profile(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  std::optional<std::string> settings;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--settings" && i + 1 < args.size()) {
      settings = args[++i];
    } else if (!file && args[i].rfind("--", 0) != 0) {
      file = args[i];
    } else {
      throw UsageError("usage: profile FILE [--settings SETTINGS.json]");
    }
  }
  if (!file) throw UsageError("usage: profile FILE [--settings SETTINGS.json]");

  SettingsValues stored;
  if (settings) {
    try {
      stored = read_settings(load_settings_file(*settings));
    } catch (const SettingsError& error) {
      print({{"error", "settings"}, {"message", error.what()}});
      return 2;
    }
  }
  ProfilePayload payload;
  try {
    payload = import_profile(*file);
  } catch (const ProfileError& error) {
    print({{"error", "profile"}, {"message", error.what()}});
    return 2;
  }
  ProfilePayload out = ProfilePayload::object();
  out["payload"] = payload;
  try {
    check_profile_payload(payload);
  } catch (const ProfileError& error) {
    out["check"] = "failed";
    out["message"] = error.what();
    print(out);
    return 2;
  }
  out["check"] = "ok";
  out["applied"] = applied(stored, payload);
  print(out);
  return 0;
}

const Register registration{{"profile", "profile FILE [--settings SETTINGS.json]", run_profile}};

}  // namespace
}  // namespace halvorn::inspect
